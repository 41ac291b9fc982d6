/*
 * Registers two commands over the TopCallStats log. tcs prints what the headless import made of
 * the log beside a summary, read from the provider the controller owns. That output covers the
 * parsed lines, each target map entry with its dictionary and resolved elements, the groupings
 * listed under the log's aggregate node, and the element index. tcs-bench builds a separate
 * provider over the controller's loaded files and runs the import steps one at a time. It times
 * each step with one restarted timer and compares resident memory before and after. Both commands
 * print a single JSON object.
 */
#include "probe.h"

#include "headlessimport.h"
#include "platform/systeminfo.h"
#include "query/querycontroller.h"
#include "topcallstats/topcallstatsparse.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

// Each line becomes an object holding the keys and values of its detail data unchanged.
QJsonObject lineJson(const TopCallStatsLine &line)
{
    QJsonObject json;
    const DetailData data = topCallStatsLineDetailData(line);
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// A line's idx is turned into a double because that is how JSON numbers are held.
QJsonArray idxList(const TopCallStatsLineList &lines)
{
    QJsonArray list;
    for (const TopCallStatsLine *line : lines)
        list.append(double(line->idx));
    return list;
}

// The groups of one grouping as name, line count and the sums' detail data.
QJsonArray groupsJson(const BrowserItemList &items)
{
    QJsonArray list;
    for (const BrowserItemPtr &item : items) {
        list.append(
            QJsonObject { { QStringLiteral("name"), item->name }, { QStringLiteral("lines"), item->children.size() },
                { QStringLiteral("totalElapsedSum"), item->detailData.value(QStringLiteral("TCS_TotalElapsedSum")) } });
    }
    return list;
}

// tcs SUMMARY: the TopCallStats.log beside the summary as the import reads
// it: the import's issue lines (the log's own among them), its lines, its
// target map, every grouping and the element index.
int tcsCommand(const QStringList &args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage: tcs SUMMARY"));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    QueryController &controller = *ddr->state->myQueryController;
    TopCallStatsProvider &provider = controller.topCallStatsProvider();

    QJsonArray lines;
    for (const TopCallStatsLine *line : std::as_const(provider.topCallStatsLines))
        lines.append(lineJson(*line));

    QJsonArray targets;
    // Each target map entry: its raw and remapped target text, its dictionary, and each resolved
    // node as "key -> element name".
    for (const auto &entry : std::as_const(provider.targetMapLines)) {
        QJsonObject dictionary;
        for (auto it = entry->targetElementDictionary.cbegin(); it != entry->targetElementDictionary.cend(); ++it)
            dictionary.insert(it.key(), it.value());
        QJsonArray elements;
        for (auto it = entry->targetNodes.cbegin(); it != entry->targetNodes.cend(); ++it)
            elements.append(QString(it.key() + QStringLiteral(" -> ") + it.value().name()));
        targets.append(QJsonObject { { QStringLiteral("targetRaw"), entry->targetRaw },
            { QStringLiteral("targetRemapped"), entry->targetRemapped }, { QStringLiteral("dictionary"), dictionary },
            { QStringLiteral("elements"), elements } });
    }

    QJsonObject groups;
    // The aggregate node lists the log's views. The flat and by-element collections are skipped,
    // and each other view is a grouping. Its groups come from asking the controller for the
    // children of that view's own node and kind.
    const BrowserItemList views = controller.childrenForBrowserItem(XmlNode(), XMLQueryType::topCallStatsLog_AGGREGATE);
    for (const BrowserItemPtr &view : views) {
        if (view->code == XMLQueryType::topCallStatsLogCollection_Flat
            || view->code == XMLQueryType::topCallStatsLogCollection_Element)
            continue;
        groups.insert(view->name, groupsJson(controller.childrenForBrowserItem(view->xmlNode, view->code)));
    }

    QJsonArray elementIndex;
    // Each element item with its file from the aggregate file-name detail and the idx of every
    // line the provider maps to its node.
    for (const BrowserItemPtr &item : controller.topCallStatsElementItems()) {
        elementIndex.append(QJsonObject { { QStringLiteral("element"), item->name },
            { QStringLiteral("code"), queryTypeName(item->code) },
            { QStringLiteral("file"), item->detailData.value(QStringLiteral("AGGREGATE_FileName")) },
            { QStringLiteral("lines"), idxList(provider.linesForElement(item->xmlNode)) } });
    }

    // ddr->issues already holds the log's issue lines after the DDR's, as importIssueLines builds
    // them.
    printJson(QJsonObject { { QStringLiteral("issues"), QJsonArray::fromStringList(ddr->issues) },
        { QStringLiteral("lines"), lines }, { QStringLiteral("targetMap"), targets },
        { QStringLiteral("groups"), groups }, { QStringLiteral("elementIndex"), elementIndex } });
    return 0;
}

// The process's resident size: the allocator that replaces malloc keeps its
// own books, so the heap statistics of the C library see nothing.
qint64 residentBytes() { return qint64(SystemInfo::residentSize().bytes.value_or(0)); }

// tcs-bench SUMMARY LOG: loads the DDR, then times each step of importing LOG
// onto it (read and parse, clients, target map, base lines, element index)
// and measures the memory the lines and their indexes keep.
int tcsBenchCommand(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: tcs-bench SUMMARY LOG"));
    QString error;
    std::optional<HeadlessDDR> ddr = importHeadless(args.at(0), error);
    if (!ddr)
        return fail(QStringLiteral("refused: ") + error);
    QueryController &controller = *ddr->state->myQueryController;
    // A fresh provider over the already loaded files, separate from the controller's own, so each
    // step runs here on its own.
    auto provider = std::make_unique<TopCallStatsProvider>(controller.loadedFiles());

    // Taken before the log is read, so the difference after the index step counts everything
    // allocated while reading and processing it.
    const qint64 residentBefore = residentBytes();
    QElapsedTimer timer;
    timer.start();
    std::optional<TopCallStatsLog> log = readTopCallStatsLog(args.at(1), &error);
    if (!log)
        return fail(QStringLiteral("unreadable log: ") + error);
    provider->setLog(std::move(*log));
    // restart() returns the elapsed milliseconds and starts again, so each value is one step alone
    // and totalMs is their sum.
    const qint64 readMs = timer.restart();
    provider->parseClientNames();
    const qint64 clientsMs = timer.restart();
    provider->buildTargetMap();
    const qint64 targetMapMs = timer.restart();
    provider->parseBaseLines();
    const qint64 baseMs = timer.restart();
    provider->buildElementMapForLines();
    const qint64 indexMs = timer.restart();
    const qint64 residentAfter = residentBytes();

    const qint64 lineCount = provider->topCallStatsLines.size();
    const qint64 logBytes = QFileInfo(args.at(1)).size();
    // With zero lines every per-line figure is 0 instead of a division by zero. With 2,000 lines
    // and 1,000,000 log bytes, logBytesPerLine is 500.
    const double perLine = lineCount ? 1.0 / double(lineCount) : 0.0;
    printJson(QJsonObject {
        { QStringLiteral("lines"), double(lineCount) },
        { QStringLiteral("logBytes"), double(logBytes) },
        { QStringLiteral("distinctTargets"), provider->targetMapLines.size() },
        { QStringLiteral("elements"), provider->elementMapForLines.size() },
        { QStringLiteral("readMs"), double(readMs) },
        { QStringLiteral("clientsMs"), double(clientsMs) },
        { QStringLiteral("targetMapMs"), double(targetMapMs) },
        { QStringLiteral("baseLinesMs"), double(baseMs) },
        { QStringLiteral("elementIndexMs"), double(indexMs) },
        { QStringLiteral("totalMs"), double(readMs + clientsMs + targetMapMs + baseMs + indexMs) },
        { QStringLiteral("residentBytesPerLine"), double(residentAfter - residentBefore) * perLine },
        { QStringLiteral("logBytesPerLine"), double(logBytes) * perLine },
        { QStringLiteral("overheadBytesPerLine"), double(provider->overheadBytes()) * perLine },
        { QStringLiteral("issues"), provider->importIssues.size() },
        { QStringLiteral("controllerFiles"), controller.xmlFileDataArray().size() },
    });
    return 0;
}

const CommandRegistration registration("tcs", "SUMMARY", tcsCommand);
const CommandRegistration benchRegistration("tcs-bench", "SUMMARY LOG", tcsBenchCommand);

} // namespace

} // namespace vantrel::probe
