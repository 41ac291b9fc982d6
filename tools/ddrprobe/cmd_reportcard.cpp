/*
 * Registers the reportcard command. It imports a DDR headlessly and collects the document node of
 * one named file, or of every loaded file in the controller's largest-first order. It then has the
 * controller's report card aggregator build the card from those nodes. A progress callback books
 * the time of each stage when the next one is announced. Without --timing the card's JSON text is
 * parsed back and printed; with it only counts and times are printed.
 */
#include "probe.h"

#include "headlessimport.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

// Fractional milliseconds from nanoseconds, so a short stage keeps its fraction: 2,500,000 ns
// gives 2.5.
double msSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// reportcard SUMMARY [FILE] [--timing]: the report card JSON document of one
// file (by name) or of all loaded files, largest first, as the window builds
// it. --timing prints the load time, the whole card's time and each stage's
// instead (stages: preparation, basic counts, summary, each block, header).
int reportCardCommand(const QStringList &arguments)
{
    QStringList args = arguments;
    // --timing may stand anywhere; removing every copy leaves SUMMARY and the optional FILE for
    // the size check below.
    const bool timing = args.removeAll(QStringLiteral("--timing")) > 0;
    if (args.size() != 1 && args.size() != 2)
        return fail(QStringLiteral("usage: reportcard SUMMARY [FILE] [--timing]"));
    QElapsedTimer loadTimer;
    loadTimer.start();
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    const double loadMs = msSince(loadTimer);
    const QueryControllerPtr &controller = ddr->state->myQueryController;

    XmlNodeList nodes;
    if (args.size() == 2) {
        const XMLFileDataPtr file = controller->fileDataForName(args.at(1));
        if (!file || !file->xmlDocument || file->xmlDocument->isNull())
            return fail(QStringLiteral("no loaded file named ") + args.at(1));
        nodes.append(file->xmlDocument->node());
    } else {
        // Files with a missing or null document are skipped, so "files" in the timing output
        // counts the nodes actually passed.
        for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
            if (file->xmlDocument && !file->xmlDocument->isNull())
                nodes.append(file->xmlDocument->node());
        }
    }

    QJsonObject stages;
    QElapsedTimer stageTimer;
    QString stage;
    // Each call books the time since the previous call under the previous stage's name. The first
    // call books nothing because stage starts empty. The two integer arguments are ignored.
    const auto progress = [&](int, int, const QString &next) {
        if (!stage.isEmpty())
            stages.insert(stage, msSince(stageTimer));
        stage = next;
        stageTimer.start();
    };
    QElapsedTimer total;
    total.start();
    ReportCardAggregator &aggregator = controller->reportCardAggregator();
    auto [items, document] = aggregator.generateReportCardData(nodes, progress);
    const QString json = reportCardJSONText(document);
    // This total includes turning the document into text, not only the aggregation.
    const double reportCardMs = msSince(total);

    if (timing) {
        printJson(QJsonObject { { QStringLiteral("files"), int(nodes.size()) },
            { QStringLiteral("loadTimeMs"), loadMs }, { QStringLiteral("reportCardMs"), reportCardMs },
            { QStringLiteral("items"), int(items.size()) }, { QStringLiteral("stagesMs"), stages } });
        return 0;
    }
    printJson(QJsonDocument::fromJson(json.toUtf8()).object());
    return 0;
}

const CommandRegistration registration("reportcard", "SUMMARY [FILE] [--timing]", reportCardCommand);

} // namespace

} // namespace vantrel::probe
