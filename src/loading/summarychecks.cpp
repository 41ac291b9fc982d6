/*
 * Checks a DDR summary document before its files are loaded, builds the summary's own detail data,
 * and totals the counts across the database files.
 */
#include "loading/summarychecks.h"

#include "loading/fileload.h"
#include "loading/reportfile.h"
#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"

namespace vantrel {

QString summaryListsNoFilesIssueLine(const QString &summaryPath)
{
    return issueFileName(summaryPath) + QStringLiteral(" ISSUE: The summary lists no database files: ")
        + issueQuote(summaryPath);
}

bool isValidSummaryFile(const XmlNode &summary)
{
    // A missing attribute gives an empty type, which fails and leaves a trace line.
    const XmlNode typeNode = xpathFirstNode(summary, "/FMPReport/@type");
    const QString type = typeNode ? typeNode.stringValue() : QString();
    if (type == QLatin1String("Summary"))
        return true;
    qCDebug(lcImport).noquote() << QStringLiteral("ERROR - isValidSummaryFile says '") + type
                                << QStringLiteral("' is not a valid Summary file");
    return false;
}

bool isXMLv2File(const XmlNode &summary)
{
    const XmlNode versionNode = xpathFirstNode(summary, "/FMDynamicTemplate/@version");
    // A present, non-empty version marks the newer grammar, so true here means the document is not
    // a usable summary.
    if (!versionNode || versionNode.stringValue().isEmpty())
        return false;
    qCDebug(lcImport) << "ERROR - isXMLv2File says this is a FMDynamicTemplate, and not a valid Summary file";
    return true;
}

bool isVersionBefore12(const QString &version)
{
    // Only the text before the first dot is read. For example, "11.0v3" gives 11, which is true;
    // "12.0" gives false; text that does not parse gives no value and false.
    const std::optional<qint64> major = parseStrictInteger(version.section(QLatin1Char('.'), 0, 0));
    return major && *major < 12;
}

DetailData summaryDetailData(const XmlNode &summary)
{
    DetailData data;
    data.insert(QStringLiteral("SUMMARY_CreationDate"), xpathFirstStringValue(summary, "/FMPReport/@creationDate"));
    data.insert(QStringLiteral("SUMMARY_CreationTime"), xpathFirstStringValue(summary, "/FMPReport/@creationTime"));
    data.insert(QStringLiteral("SUMMARY_Type"), xpathFirstStringValue(summary, "/FMPReport/@type"));
    data.insert(QStringLiteral("SUMMARY_Version"), xpathFirstStringValue(summary, "/FMPReport/@version"));
    // FileCount is the number of File elements in the summary.
    data.insert(QStringLiteral("SUMMARY_FileCount"), QString::number(xpathNodes(summary, "/FMPReport/File").size()));
    return data;
}

DetailData grandTotalsDetailData(const XMLFileDataList &records)
{
    XMLFileDataList files;
    for (const XMLFileDataPtr &record : records) {
        // Grand-totals entries are left out first, so their numbers are not counted twice.
        if (!isGrandTotalsEntry(*record))
            files.append(record);
    }
    DetailData totals;
    if (files.isEmpty())
        return totals;
    // Keys come from the first remaining file only; a key held only by other files is not
    // totalled. No files gives an empty result.
    for (auto it = files.first()->detailData.cbegin(); it != files.first()->detailData.cend(); ++it)
        totals.insert(it.key(), QString::number(detailDataTotal(files, it.key())));
    return totals;
}

} // namespace vantrel
