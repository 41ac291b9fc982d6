#include "loading/reportpath.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vantrel {

namespace {

QString strippedLink(const QString &link)
{
    QString rest = link;
    rest.remove(QStringLiteral(".//"));
    return rest;
}

} // namespace

QString summaryFolderOf(const QString &summaryPath)
{
    return QFileInfo(summaryPath).path();
}

QString joinedReportPath(const QString &summaryFolder, const QString &link)
{
    const QString rest = strippedLink(link);
    if (summaryFolder.endsWith(QLatin1Char('/')))
        return summaryFolder + rest;
    return summaryFolder + QLatin1Char('/') + rest;
}

std::optional<QString> resolveReportPath(const QString &summaryFolder, const QString &link)
{
    const QString rest = strippedLink(link);
    if (rest.isEmpty() || QDir::isAbsolutePath(rest))
        return std::nullopt;
    const QString folder = QDir::cleanPath(summaryFolder.isEmpty() ? QStringLiteral(".") : summaryFolder);
    const QString resolved = QDir::cleanPath(folder + QLatin1Char('/') + rest);
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // A relative folder of "." cleans away: "a/../b" of "." is just "b".
    if (folder == QLatin1String(".")) {
        if (resolved == QLatin1String(".") || resolved == QLatin1String("..")
            || resolved.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(resolved))
            return std::nullopt;
        return resolved;
    }
    if (!resolved.startsWith(prefix) || resolved.size() == prefix.size())
        return std::nullopt;
    return resolved;
}

} // namespace vantrel
