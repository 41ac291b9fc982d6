#include "probe.h"

#include "benchtiming.h"

#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonObject>

#include <algorithm>

namespace vantrel::probe {

namespace {

// bench-step-pages SUMMARY [--repeat N]: loads the DDR through the window's
// import road, takes the script with the most steps in any file, and builds
// the detail page of each of its steps, as choosing them one after the other
// in the window would. Prints the load time, the time of all those pages
// (the fastest of N runs) and the ratio of the two.
int benchStepPagesCommand(const QStringList &args)
{
    const QString usage = QStringLiteral("usage: bench-step-pages SUMMARY [--repeat N]");
    QString summary;
    int repeat = 3;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args.at(++i).toInt());
        else if (summary.isEmpty() && !args.at(i).startsWith(QLatin1String("--")))
            summary = args.at(i);
        else
            return fail(usage);
    }
    if (summary.isEmpty())
        return fail(usage);

    QString error;
    const TimedImport load = importTimed(summary, error);
    if (!load.ddr)
        return fail(QStringLiteral("refused: ") + error);
    const QueryControllerPtr controller = load.ddr->state->myQueryController;
    const double loadMs = load.ms;

    XmlNode largest;
    qsizetype mostSteps = -1;
    QString fileName;
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        if (!file->xmlDocument || file->xmlDocument->isNull())
            continue;
        for (const XmlNode &script :
            xpathNodes(file->xmlDocument->rootElement(), "/FMPReport/File/ScriptCatalog//Script")) {
            const qsizetype steps = xpathNodes(script, "./StepList/Step").size();
            if (steps > mostSteps) {
                mostSteps = steps;
                largest = script;
                fileName = file->fileName;
            }
        }
    }
    if (largest.isNull())
        return fail(QStringLiteral("the DDR has no script"));

    QElapsedTimer timer;
    timer.start();
    const BrowserItemList steps = controller->childrenForBrowserItem(largest, XMLQueryType::steps);
    const double listMs = msSince(timer);

    double pagesMs = 0;
    qint64 pageChars = 0;
    for (int run = 0; run < repeat; ++run) {
        qint64 chars = 0;
        timer.restart();
        for (const BrowserItemPtr &step : steps)
            chars += controller->sidebarHTMLForBrowserItem(*step).size();
        const double ms = msSince(timer);
        pagesMs = run == 0 ? ms : std::min(pagesMs, ms);
        pageChars = chars;
    }

    printJson(QJsonObject { { QStringLiteral("summary"), summary }, { QStringLiteral("loadMs"), rounded(loadMs) },
        { QStringLiteral("file"), fileName }, { QStringLiteral("script"), attributeValue(largest, "name") },
        { QStringLiteral("steps"), int(steps.size()) }, { QStringLiteral("stepListMs"), rounded(listMs) },
        { QStringLiteral("pagesMs"), rounded(pagesMs) }, { QStringLiteral("pageChars"), pageChars },
        { QStringLiteral("pagesRatio"), loadMs > 0 ? rounded(pagesMs / loadMs, 5) : 0.0 } });
    return 0;
}

const CommandRegistration registration("bench-step-pages",
    "SUMMARY [--repeat N]   time the detail pages of every step of the largest script", benchStepPagesCommand);

} // namespace

} // namespace vantrel::probe
