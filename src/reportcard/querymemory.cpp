// The 31 basic lists of every file, asked of the query engine once per report
// card and shared by the summary and every block.
#include "detail/detaildatagenerator.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QElapsedTimer>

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

QList<ReportCardAggregator::QueryMemoryNode> ReportCardAggregator::generateBasicCountStats(const XmlNode &node)
{
    const QString fileName = fileNameOfNode(node);
    QList<QueryMemoryNode> stored;
    stored.reserve(basicCountStatsNodes.size());
    for (const BasicCountStatNode &stat : basicCountStatsNodes) {
        QElapsedTimer timer;
        timer.start();
        BrowserItemList results;
        if (myQueryController && !cancelled()) {
            results = myQueryController->childrenForBrowserItem(node, stat.query);
            // The layout-object list carries its LAYOUTOBJECT_ facts already.
            if (stat.query != XMLQueryType::layoutObjectsFlat) {
                const DetailDataGenerator &generator = *myQueryController->detailDataGenerator;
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
        stored.append({ fileName, node, stat.query, std::move(results) });
    }
    return stored;
}

} // namespace vantrel
