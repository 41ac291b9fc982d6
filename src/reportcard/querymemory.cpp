// The 31 basic lists of every file, asked of the query engine once per report
// card and shared by the summary and every block.
#include "detail/detaildatagenerator.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QElapsedTimer>

#include <iterator>
#include <vector>

namespace vantrel {

namespace {

// Lists at least this long get their detail data in parallel, so one huge
// file does not keep a single thread busy while the others wait.
constexpr qsizetype kParallelDetailThreshold = 256;

} // namespace

BrowserItemList ReportCardAggregator::QueryMemory::resultsForQuery(XMLQueryType query, const XmlNode &file) const
{
    const auto found = m_index.constFind({ file.documentIdentity(), int(query) });
    if (found == m_index.cend())
        return {};
    return withoutPlaceholder(m_memory.at(*found).results);
}

void ReportCardAggregator::QueryMemory::clear()
{
    m_memory.clear();
    m_index.clear();
}

void ReportCardAggregator::QueryMemory::append(QueryMemoryNode node)
{
    // A file given twice keeps its first lists.
    const std::pair<const void *, int> key { node.file.documentIdentity(), int(node.query) };
    if (!m_index.contains(key))
        m_index.insert(key, m_memory.size());
    m_memory.append(std::move(node));
}

ReportCardAggregator::QueryMemoryNode ReportCardAggregator::generateBasicCountStat(
    const XmlNode &node, const QString &fileName, const BasicCountStatNode &stat)
{
    QElapsedTimer timer;
    timer.start();
    BrowserItemList results;
    if (myQueryController && !cancelled()) {
        results = myQueryController->childrenForBrowserItem(node, stat.query);
        // The layout-object list carries its LAYOUTOBJECT_ facts already.
        if (stat.query != XMLQueryType::layoutObjectsFlat) {
            const DetailDataGenerator &generator = myQueryController->detailDataGenerator();
            const auto fill = [&](size_t index) {
                const BrowserItemPtr &item = results.at(qsizetype(index));
                if (item->detailsPulled)
                    return;
                // What the list builder set stays unless the generator
                // says otherwise.
                DetailData data = generator.detailDataForBrowserItem(*item);
                for (auto it = item->detailData.cbegin(); it != item->detailData.cend(); ++it) {
                    if (!data.contains(it.key()))
                        data.insert(it.key(), it.value());
                }
                item->detailData = std::move(data);
            };
            if (results.size() >= kParallelDetailThreshold)
                Dispatch::concurrentForEach(size_t(results.size()), fill);
            else
                for (qsizetype i = 0; i < results.size(); ++i)
                    fill(size_t(i));
        }
    }
    qCDebug(lcReportCard).noquote() << fileName << stat.label << results.size() << timer.elapsed() << "ms";
    return { fileName, node, stat.query, std::move(results) };
}

QList<ReportCardAggregator::QueryMemoryNode> ReportCardAggregator::generateBasicCountStats(const XmlNode &node)
{
    const QString fileName = fileNameOfNode(node);
    QList<QueryMemoryNode> stored;
    stored.reserve(basicCountStatsNodes.size());
    for (const BasicCountStatNode &stat : basicCountStatsNodes)
        stored.append(generateBasicCountStat(node, fileName, stat));
    return stored;
}

namespace {

// The all-files lists the blocks read, in the order they are asked for.
constexpr XMLQueryType kAllFilesKinds[] = { XMLQueryType::globalVariables, XMLQueryType::pluginFunctions_AGGREGATE,
    XMLQueryType::pluginScriptSteps_AGGREGATE };

BrowserItemList makeAllFilesList(QueryController &controller, XMLQueryType kind, const XmlNodeList &nodes)
{
    if (kind == XMLQueryType::globalVariables)
        return controller.usage().buildBrowserItemListForGlobalVariables(nodes);
    return controller.buildAggregateBrowserItemList(kind);
}

} // namespace

BrowserItemList ReportCardAggregator::allFilesList(XMLQueryType kind, const XmlNodeList &nodes) const
{
    const auto found = m_allFilesLists.constFind(int(kind));
    if (found != m_allFilesLists.cend())
        return *found;
    return myQueryController ? makeAllFilesList(*myQueryController, kind, nodes) : BrowserItemList();
}

// Every list of every file is a task of its own: the lists of one large file
// would otherwise keep one thread busy long after the other files are done.
// The slowest kinds start first; each task writes only its own slot, and the
// memory is filled in file order and list order as before.
void ReportCardAggregator::generateAllBasicCountStats(const XmlNodeList &nodes)
{
    const qsizetype statCount = basicCountStatsNodes.size();
    QStringList fileNames;
    for (const XmlNode &node : nodes)
        fileNames.append(fileNameOfNode(node));

    static const QList<XMLQueryType> kSlowFirst { XMLQueryType::globalVariables, XMLQueryType::layoutObjectsFlat,
        XMLQueryType::relationships, XMLQueryType::customFunctions, XMLQueryType::pluginFunctions,
        XMLQueryType::pluginScriptSteps, XMLQueryType::unreferencedObjects_CustomFunctions, XMLQueryType::fieldsFlat,
        XMLQueryType::stepsFlat, XMLQueryType::brokenReferences, XMLQueryType::indirectionSources };
    QList<qsizetype> statOrder;
    for (XMLQueryType query : kSlowFirst) {
        for (qsizetype s = 0; s < statCount; ++s) {
            if (basicCountStatsNodes.at(s).query == query)
                statOrder.append(s);
        }
    }
    for (qsizetype s = 0; s < statCount; ++s) {
        if (!statOrder.contains(s))
            statOrder.append(s);
    }

    // With several files the all-files lists go first: each is one long task.
    m_allFilesLists.clear();
    const qsizetype allFilesTasks = nodes.size() > 1 && myQueryController ? qsizetype(std::size(kAllFilesKinds)) : 0;
    std::vector<BrowserItemList> allFilesSlots(static_cast<size_t>(allFilesTasks));
    QList<QueryMemoryNode> slots(nodes.size() * statCount);
    Dispatch::concurrentForEach(size_t(allFilesTasks + slots.size()), [&](size_t task) {
        if (qsizetype(task) < allFilesTasks) {
            if (!cancelled())
                allFilesSlots[task] = makeAllFilesList(*myQueryController, kAllFilesKinds[task], nodes);
            return;
        }
        const qsizetype basic = qsizetype(task) - allFilesTasks;
        const qsizetype file = basic % nodes.size();
        const qsizetype stat = statOrder.at(basic / nodes.size());
        slots[file * statCount + stat]
            = generateBasicCountStat(nodes.at(file), fileNames.at(file), basicCountStatsNodes.at(stat));
    });
    for (qsizetype i = 0; i < allFilesTasks; ++i)
        m_allFilesLists.insert(int(kAllFilesKinds[i]), std::move(allFilesSlots[size_t(i)]));
    for (QueryMemoryNode &node : slots)
        currentQueryMemory.append(std::move(node));
}

} // namespace vantrel
