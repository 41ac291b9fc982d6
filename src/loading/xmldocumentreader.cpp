#include "loading/xmldocumentreader.h"

#include "loading/reportfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vantrel {

namespace {

QString parseIssueLine(const QString &path, const QString &problem, const XmlParseResult &parsed)
{
    QString line = QFileInfo(path).fileName() + QStringLiteral(" ISSUE: ") + problem + path;
    if (!parsed.error.isEmpty()) {
        line += QStringLiteral(" (");
        if (parsed.errorLine > 0)
            line += QStringLiteral("line ") + QString::number(parsed.errorLine) + QStringLiteral(": ");
        line += parsed.error + QLatin1Char(')');
    }
    return line;
}

} // namespace

XMLDocumentReadResult readXMLDocument(const QString &path)
{
    XMLDocumentReadResult result;
    // Reading the bytes stands for the UTF-16 readability test: the parser
    // decodes them itself (byte-order mark, declaration), so the text is
    // never converted whole.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.issue = reportIssueLine(path);
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.issue = reportIssueLine(path);
        return result;
    }
    file.close();

    XmlParseResult parsed = XmlDocument::parse(bytes);
    if (!parsed.ok()) {
        result.issue = parseIssueLine(path, QStringLiteral("File could not be parsed as XML: "), parsed);
        return result;
    }
    if (parsed.recovered)
        result.issue = parseIssueLine(path, QStringLiteral("File is not well-formed XML and was read in recovery mode: "),
                                      parsed);
    result.document = std::move(parsed.document);
    result.byteSize = bytes.size();
    return result;
}

QString linkOutsideFolderIssueLine(const QString &fileName, const QString &link)
{
    return fileName + QStringLiteral(" ISSUE: File link leaves the summary's folder and was not read: ") + link;
}

} // namespace vantrel
