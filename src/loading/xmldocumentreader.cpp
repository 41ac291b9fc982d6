/*
 * Reads DDR files into documents and describes each failure as an issue line plus a short reason.
 * readXMLDocument opens, parses and refuses content. readLinkedReport adds the confinement of the
 * link to the summary's folder and the check that the document is a database file's report. error
 * stays missingFile for open or read failures and becomes corruptFile when the content is refused.
 */
#include "loading/xmldocumentreader.h"

#include "loading/reportfile.h"
#include "loading/reportpath.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <new>

namespace vantrel {

namespace {

// A problem text as it opens an issue line, without its closing ": ".
QString reasonOf(const QString &problem)
{
    // For example, "File could not be parsed as XML: " becomes "File could not be parsed as XML".
    return problem.endsWith(QStringLiteral(": ")) ? problem.chopped(2) : problem;
}

// Adds the parser's message in parentheses when there is one, with "line N: " only when errorLine
// is positive.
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
    // cutShort means the recovering parser stopped at the error instead of reading on.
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
    // error is left at its default, missingFile.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.issue = reportIssueLine(path);
        result.reason = reportUnreadableReason();
        return result;
    }
    // The size is read before parsing and stored only when a document is returned.
    const qint64 byteSize = file.size();
    XmlParseResult parsed;
    try {
        parsed = XmlDocument::parse(file);
    } catch (const std::bad_alloc &) {
        // Running out of memory counts as corruptFile, not as a missing file.
        result.error = XMLDocumentLoadError::corruptFile;
        const QString problem = QStringLiteral("File is too large for the memory available and was not read: ");
        result.issue = issueFileName(path) + QStringLiteral(" ISSUE: ") + problem + issueQuote(path);
        result.reason = reasonOf(problem);
        return result;
    }
    // The read error is checked before any content check, so an I/O failure is never worded as bad
    // XML.
    if (file.error() != QFileDevice::NoError) {
        result.issue = reportIssueLine(path);
        result.reason = reportUnreadableReason();
        return result;
    }
    // The lambda fills `result` by reference and returns a copy of it, ending the read at each
    // call site.
    const auto refuse = [&](const QString &problem) {
        result.error = XMLDocumentLoadError::corruptFile;
        result.issue = parseIssueLine(path, problem, parsed);
        result.reason = reasonOf(problem);
        return result;
    };
    // Declared entities are refused before the ok() test, so such a file is refused even when it
    // parsed.
    if (parsed.entitiesDeclared)
        return refuse(QStringLiteral("File declares XML entities, which a DDR never does, and was not read: "));
    if (!parsed.ok())
        return refuse(QStringLiteral("File could not be parsed as XML: "));
    // A recovered document is kept; only an issue line is set, and reason stays empty.
    if (parsed.recovered)
        result.issue = parseIssueLine(path, recoveredProblem(parsed), parsed);
    result.document = std::move(parsed.document);
    result.byteSize = byteSize;
    return result;
}

namespace {

// Shared by the issue line and the reason so that both use the same wording.
const QString kLinkOutsideFolder = QStringLiteral("File link leaves the summary's folder and was not read: ");

} // namespace

QString linkOutsideFolderIssueLine(const QString &fileName, const QString &link)
{
    return issueQuote(fileName) + QStringLiteral(" ISSUE: ") + kLinkOutsideFolder + issueQuote(link);
}

XMLDocumentReadResult readLinkedReport(const QString &summaryFolder, const QString &fileName, const QString &link)
{
    const std::optional<QString> path = resolveReportPath(summaryFolder, link);
    // A refused link keeps the default missingFile error.
    if (!path) {
        XMLDocumentReadResult result;
        result.issue = linkOutsideFolderIssueLine(fileName, link);
        result.reason = reasonOf(kLinkOutsideFolder);
        return result;
    }
    XMLDocumentReadResult read = readXMLDocument(*path);
    // The shape check runs only when there is a document. A refusal replaces the whole result,
    // including any recovery issue line.
    if (read.document) {
        const QString problem = reportShapeProblem(*read.document);
        if (!problem.isEmpty()) {
            XMLDocumentReadResult result;
            result.error = XMLDocumentLoadError::corruptFile;
            // The issue line names the resolved path, not the link as the summary wrote it.
            result.issue = reportShapeIssueLine(*path, problem);
            result.reason = reasonOf(problem);
            return result;
        }
    }
    return read;
}

} // namespace vantrel
