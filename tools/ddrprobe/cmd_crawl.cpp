/*
 * Registers a "crawl" command that runs the relationship crawler on one file of a DDR. It reads
 * the summary only to find that file's entry, and loads that one report with a batch importer. It
 * then asks the crawler for a route between two table occurrences and prints the result, together
 * with the file's relationship and occurrence counts. The import has to finish before the crawl,
 * because the crawler is handed the same file object that the import fills in.
 */
#include "probe.h"

#include "loading/ddrbatchimporter.h"
#include "graph/relationshipcrawler.h"
#include "loading/reportfile.h"
#include "model/xmlfiledata.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

// crawl SUMMARY FILE TO_A TO_B: loads the named file of the DDR and prints the
// route the relationship crawler finds between two of its table occurrences.
int crawlCommand(const QStringList &args)
{
    if (args.size() != 4)
        return fail(QStringLiteral("usage: crawl SUMMARY FILE TO_A TO_B"));
    const QString &summaryPath = args[0];
    const QString &fileName = args[1];

    const ReportReadResult summary = readReportFile(summaryPath);
    if (!summary.ok())
        return fail(QStringLiteral("cannot read the summary ") + summaryPath);

    XMLFileDataPtr file;
    // The first entry whose name matches exactly, with case counted, is taken. Any later entry
    // with the same name is ignored.
    for (const XMLFileDataPtr &candidate : xmlFileDataListFromSummary(summary.document->node())) {
        if (candidate->fileName == fileName) {
            file = candidate;
            break;
        }
    }
    if (!file)
        return fail(QStringLiteral("the summary lists no file named ") + fileName);

    auto importer = DDRBatchImporter::create();
    importer->fileFolderTargetPath = summaryPath;
    // Only this one file is handed to the importer, so the other files of the DDR are never
    // loaded.
    importer->xmlFileDataArrayToImport = {file};
    // runAndWait blocks until the import ends. The xmlDocument checked next is on the shared file
    // object and is still null when the load failed.
    importer->runAndWait();
    if (!file->xmlDocument)
        return fail(QStringLiteral("cannot load the report of ") + fileName + QStringLiteral(": ")
                    + (importer->importXMLIssueLog().isEmpty() ? QStringLiteral("poorly formed") : importer->importXMLIssueLog()));

    auto crawler = RelationshipCrawler::create();
    crawler->xmlFileDataArray = {file};
    // The crawl is asked by file name, then start occurrence (TO_A), then target occurrence
    // (TO_B).
    const RelationshipPathResult result = crawler->crawl(fileName, args[2], args[3]);

    printJson(QJsonObject{
        {QStringLiteral("file"), fileName},
        {QStringLiteral("start"), args[2]},
        {QStringLiteral("target"), args[3]},
        {QStringLiteral("success"), result.success},
        {QStringLiteral("budgetExhausted"), result.budgetExhausted},
        {QStringLiteral("stepDepth"), result.stepDepth},
        {QStringLiteral("predicateDepth"), result.predicateDepth},
        {QStringLiteral("sortCount"), result.sortCount},
        {QStringLiteral("toNames"), QJsonArray::fromStringList(result.toNames)},
        {QStringLiteral("relationships"), file->tableOccurrenceRelationshipMap->relationshipMapArray.size()},
        {QStringLiteral("tableOccurrences"), file->tableOccurrenceRelationshipMap->tableOccurrenceMapArray.size()},
    });
    // The exit status is 0 even when no route is found. Success is reported only in the JSON
    // "success" field.
    return 0;
}

const CommandRegistration registration("crawl", "SUMMARY FILE TO_A TO_B", crawlCommand);

} // namespace

} // namespace vantrel::probe
