#include "loading/reportfile.h"

#include "platform/logging.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vantrel {

QString reportIssueLine(const QString &path)
{
    return QFileInfo(path).fileName() + QStringLiteral(" ISSUE: File could not be loaded from designated location: ")
           + path;
}

ReportReadResult readReportFile(const QString &path)
{
    ReportReadResult result;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        result.status = ReportReadResult::Status::Unreadable;
        result.issue = reportIssueLine(path);
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = ReportReadResult::Status::Unreadable;
        result.issue = reportIssueLine(path);
        return result;
    }
    file.close();
    XmlParseResult parsed = XmlDocument::parse(bytes);
    if (!parsed.ok()) {
        result.status = ReportReadResult::Status::Unparsable;
        result.parseError = parsed.error;
        return result;
    }
    result.status = ReportReadResult::Status::Loaded;
    result.document = std::move(parsed.document);
    return result;
}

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
