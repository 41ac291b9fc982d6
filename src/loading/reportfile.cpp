#include "loading/reportfile.h"

#include "model/xpathhelpers.h"
#include "platform/logging.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <new>

namespace vantrel {

QString issueFileName(const QString &path) { return issueQuote(QFileInfo(path).fileName()); }

QString reportUnreadableReason() { return QStringLiteral("File could not be loaded from designated location"); }

QString reportIssueLine(const QString &path)
{
    return issueFileName(path) + QStringLiteral(" ISSUE: ") + reportUnreadableReason() + QStringLiteral(": ")
        + issueQuote(path);
}

QString reportShapeProblem(const XmlDocument &document)
{
    const XmlNode root = document.rootElement();
    // The checks run in this order and only the first failing one is returned, so a non-FMPReport
    // root is never also reported as lacking a File element.
    if (!root.hasName("FMPReport"))
        return QStringLiteral("File is not a DDR report: its root element is not FMPReport: ");
    if (attributeValue(root, "type") == QLatin1String("Summary"))
        return QStringLiteral("File is a DDR summary, not a report of a database file: ");
    if (!xpathFirstNode(root, "./File"))
        return QStringLiteral("File is not a DDR report: it holds no File element: ");
    return {};
}

QString reportShapeIssueLine(const QString &path, const QString &problem)
{
    return issueFileName(path) + QStringLiteral(" ISSUE: ") + problem + issueQuote(path);
}

ReportReadResult readReportFile(const QString &path)
{
    ReportReadResult result;
    QFile file(path);
    const QFileInfo info(path);
    // isFile rejects folders and missing paths before open is tried.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        result.status = ReportReadResult::Status::Unreadable;
        result.issue = reportIssueLine(path);
        return result;
    }
    XmlParseResult parsed;
    try {
        // Only bad_alloc is caught here; any other exception leaves this function.
        parsed = XmlDocument::parse(file);
    } catch (const std::bad_alloc &) {
        result.status = ReportReadResult::Status::Unparsable;
        result.parseError = QStringLiteral("Out of memory");
        return result;
    }
    // A read error during parsing is checked before the parse result, so an I/O failure is
    // reported as Unreadable rather than as a parse error.
    if (file.error() != QFileDevice::NoError) {
        result.status = ReportReadResult::Status::Unreadable;
        result.issue = reportIssueLine(path);
        return result;
    }
    if (!parsed.ok()) {
        result.status = ReportReadResult::Status::Unparsable;
        result.parseError = parsed.error;
        return result;
    }
    result.status = ReportReadResult::Status::Loaded;
    result.document = std::move(parsed.document);
    return result;
}

// A missing file and an empty file both give 0; only the missing case writes a trace line.
quint64 fileSizeAtPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        qCInfo(lcImport).noquote() << QStringLiteral("Error: no file at ") + path;
        return 0;
    }
    return static_cast<quint64>(info.size());
}

} // namespace vantrel
