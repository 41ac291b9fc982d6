#include "loading/xmldocumentreader.h"

#include "loading/reportfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <new>

namespace vantrel {

namespace {

QString parseIssueLine(const QString &path, const QString &problem, const XmlParseResult &parsed)
{
    QString line = issueFileName(path) + QStringLiteral(" ISSUE: ") + problem + issueQuote(path);
    if (!parsed.error.isEmpty()) {
        line += QStringLiteral(" (");
        if (parsed.errorLine > 0)
            line += QStringLiteral("line ") + QString::number(parsed.errorLine) + QStringLiteral(": ");
        line += issueQuote(parsed.error) + QLatin1Char(')');
    }
    return line;
}

QString recoveredProblem(const XmlParseResult &parsed)
{
    if (parsed.cutShort)
        return QStringLiteral("File is not well-formed XML and was read in recovery mode up to the error; the rest of "
                              "the file after that point was not read: ");
    return QStringLiteral("File is not well-formed XML and was read in recovery mode: ");
}

} // namespace

XMLDocumentReadResult readXMLDocument(const QString &path)
{
    XMLDocumentReadResult result;
    // Opening the file stands for the UTF-16 readability test: the parser
    // decodes the bytes itself (byte-order mark, declaration) as it reads
    // them, so neither the bytes nor the text are ever held whole.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.issue = reportIssueLine(path);
        return result;
    }
    const qint64 byteSize = file.size();
    XmlParseResult parsed;
    try {
        parsed = XmlDocument::parse(file);
    } catch (const std::bad_alloc &) {
        result.error = XMLDocumentLoadError::corruptFile;
        result.issue = issueFileName(path)
            + QStringLiteral(" ISSUE: File is too large for the memory available and was not read: ")
            + issueQuote(path);
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.issue = reportIssueLine(path);
        return result;
    }
    if (parsed.entitiesDeclared) {
        result.error = XMLDocumentLoadError::corruptFile;
        result.issue = parseIssueLine(
            path, QStringLiteral("File declares XML entities, which a DDR never does, and was not read: "), parsed);
        return result;
    }
    if (!parsed.ok()) {
        result.error = XMLDocumentLoadError::corruptFile;
        result.issue = parseIssueLine(path, QStringLiteral("File could not be parsed as XML: "), parsed);
        return result;
    }
    if (parsed.recovered)
        result.issue = parseIssueLine(path, recoveredProblem(parsed), parsed);
    result.document = std::move(parsed.document);
    result.byteSize = byteSize;
    return result;
}

QString linkOutsideFolderIssueLine(const QString &fileName, const QString &link)
{
    return issueQuote(fileName) + QStringLiteral(" ISSUE: File link leaves the summary's folder and was not read: ")
        + issueQuote(link);
}

} // namespace vantrel
