/*
 * Registers an "export-text" command that runs the diffable-text export on a headlessly imported
 * DDR. The export gets the query controller's file data and table columns. Only the exporter's run
 * is timed. The printed object combines the result's counts and problems with the text of the
 * alert the window would show.
 */
#include "probe.h"

#include "headlessimport.h"
#include "export/difftextexporter.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

// export-text SUMMARY OUTDIR: the diffable-text export of the DDR into
// OUTDIR (which must exist), as the window runs it; prints the counts and
// the export's own time (loading excluded). Exit 1 when a page was not written.
int exportTextCommand(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: export-text SUMMARY OUTDIR"));
    // The folder is checked before the import, so a bad OUTDIR fails without the cost of loading
    // the DDR.
    if (!QDir(args.at(1)).exists())
        return fail(QStringLiteral("no such folder: ") + args.at(1));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);

    DiffTextExporter exporter;
    exporter.targetFolder = args.at(1);
    // The exporter gets its files and columns from the loaded state's query controller, as in the
    // window.
    exporter.xmlFileDataArray = ddr->state->myQueryController->xmlFileDataArray();
    exporter.tableColumns = ddr->state->myQueryController->tableColumns();
    QElapsedTimer timer;
    // The timer starts only after the import, so the reported time is that of run() alone.
    timer.start();
    const DiffTextExportResult result = exporter.run();
    const qint64 elapsed = timer.elapsed();

    QJsonArray problems;
    for (const QString &problem : result.problems)
        problems.append(problem);
    // The alert's title and its detail text are joined with ": " into one string for the JSON.
    const DiffTextExportAlert alert = diffTextExportAlert(result);
    printJson(QJsonObject { { QStringLiteral("root"), result.rootPath },
        { QStringLiteral("complete"), result.complete() }, { QStringLiteral("pagesTotal"), result.pagesTotal },
        { QStringLiteral("pagesWritten"), result.pagesWritten }, { QStringLiteral("pagesFailed"), result.pagesFailed },
        { QStringLiteral("foldersFailed"), result.foldersFailed }, { QStringLiteral("problems"), problems },
        { QStringLiteral("alert"), QString(alert.message + QStringLiteral(": ") + alert.informative) },
        { QStringLiteral("exportMilliseconds"), double(elapsed) } });
    // The exit status follows complete(): 0 only when the result counts the export as complete.
    return result.complete() ? 0 : 1;
}

const CommandRegistration registration(
    "export-text", "SUMMARY OUTDIR   the diffable-text export of the DDR", exportTextCommand);

} // namespace

} // namespace vantrel::probe
