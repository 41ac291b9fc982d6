/*
 * Turns summary links into report paths confined to the summary's folder, and drops records that
 * lead to a report already listed. resolveReportPath first checks the path text
 * (resolvedInsideByText), then checks real paths through symbolic links (staysInsideFolder).
 * withoutRepeatedReports resolves each record's link and keys the records by canonical path.
 */
#include "loading/reportpath.h"

#include "model/texthelpers.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

namespace vantrel {

namespace {

// Every occurrence is removed, not just a leading one: "a.//b" becomes "ab".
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
    // This avoids a doubled slash when the folder already ends in one.
    if (summaryFolder.endsWith(QLatin1Char('/')))
        return summaryFolder + rest;
    return summaryFolder + QLatin1Char('/') + rest;
}

namespace {

std::optional<QString> resolvedInsideByText(const QString &summaryFolder, const QString &link)
{
    const QString rest = strippedLink(link);
    if (rest.isEmpty() || QDir::isAbsolutePath(rest))
        return std::nullopt;
    // An empty folder is taken as the current folder.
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
    // For example, with folder "/data/sum" and rest "../other/r.xml", the result
    // "/data/other/r.xml" lacks the prefix "/data/sum/" and is refused. Something must also follow
    // the prefix.
    if (!resolved.startsWith(prefix) || resolved.size() == prefix.size())
        return std::nullopt;
    return resolved;
}

bool staysInsideFolder(const QString &folder, const QString &resolved)
{
    // The text of the path stays inside; a symbolic link on the way (the
    // report itself or a folder) may still lead out, so the real paths decide.
    // A path that does not exist is left to the reader to report as missing.
    const QString real = QFileInfo(resolved).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist.
    if (real.isEmpty())
        return true;
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    // If the folder's real path cannot be found, an existing report is refused.
    if (realFolder.isEmpty())
        return false;
    const QString prefix = realFolder.endsWith(QLatin1Char('/')) ? realFolder : realFolder + QLatin1Char('/');
    // The trailing slash stops "/data/sum2/r.xml" from passing as inside "/data/sum".
    return real.startsWith(prefix) && real.size() > prefix.size();
}

} // namespace

std::optional<QString> resolveReportPath(const QString &summaryFolder, const QString &link)
{
    std::optional<QString> resolved = resolvedInsideByText(summaryFolder, link);
    if (resolved && !staysInsideFolder(summaryFolder.isEmpty() ? QStringLiteral(".") : summaryFolder, *resolved))
        return std::nullopt;
    return resolved;
}

bool isSameFile(const QString &first, const QString &second)
{
    const QFileInfo one(first);
    const QFileInfo other(second);
    const QString oneCanonical = one.canonicalFilePath();
    // When the first path exists but the second does not, the second's canonical path is empty and
    // the result is false.
    if (!oneCanonical.isEmpty())
        return oneCanonical == other.canonicalFilePath();
    return one.absoluteFilePath() == other.absoluteFilePath();
}

XMLFileDataList withoutRepeatedReports(
    const XMLFileDataList &records, const QString &summaryFolder, QStringList *issues)
{
    XMLFileDataList kept;
    QHash<QString, XMLFileDataPtr> byReport;
    for (const XMLFileDataPtr &record : records) {
        // Records without a link, or whose link is refused, are kept without a duplicate check, so
        // the loader can report them.
        const std::optional<QString> path
            = record->fileLink.isEmpty() ? std::nullopt : resolveReportPath(summaryFolder, record->fileLink);
        if (!path) {
            kept.append(record);
            continue;
        }
        const QString real = QFileInfo(*path).canonicalFilePath();
        // A report that does not exist is keyed by its resolved path text.
        const QString key = real.isEmpty() ? *path : real;
        // The earliest record keeps its place and every later one with the same key is dropped, so
        // input order is preserved.
        if (const XMLFileDataPtr first = byReport.value(key)) {
            // A null `issues` still drops the repeated record; only the issue line is skipped.
            if (issues)
                issues->append(issueQuote(record->fileName)
                    + QStringLiteral(" ISSUE: The summary lists the report of file '") + issueQuote(first->fileName)
                    + QStringLiteral("' a second time, as file '") + issueQuote(record->fileName)
                    + QStringLiteral("'; the report is loaded once: ") + issueQuote(*path));
            continue;
        }
        byReport.insert(key, record);
        kept.append(record);
    }
    return kept;
}

} // namespace vantrel
