#include "platform/dispatch.h"
#include "platform/logging.h"
#include "topcallstats/topcallstatsprovider.h"

#include <cmath>
#include <unordered_map>

namespace vantrel {

// Two passes over stripes of the lines, without locks: the first counts each
// element's lines per stripe, the second writes every line into its place
// in lists sized from those counts. A stripe's lines come after those of the
// stripes before it, so every element's lines are in log order whatever
// order the stripes run in, and no list is ever grown or merged.
void TopCallStatsProvider::buildElementMapForLines()
{
    elementMapForLines.clear();
    const qsizetype lineCount = topCallStatsLines.size();
    const qsizetype stripes = 4 * qsizetype(Dispatch::processorCount());
    const qsizetype stripeLength = qsizetype(std::ceil(double(lineCount) / double(stripes)));
    qCDebug(lcTopCallStats).noquote() << QStringLiteral("•••••• Stripes = ") + QString::number(stripes)
            + QStringLiteral("       lineCount = ") + QString::number(lineCount);

    // The elements of each target-map entry as numbers, made once; an
    // element named twice by one target counts twice.
    std::vector<XmlNode> elements;
    std::unordered_map<_xmlNode *, quint32> numberOf;
    std::vector<std::vector<quint32>> elementsOfEntry(size_t(targetMapLines.size()));
    for (qsizetype i = 0; i < targetMapLines.size(); ++i) {
        for (const TargetPart &part : std::as_const(targetMapLines.at(i)->parts)) {
            if (part.node.isNull())
                continue;
            const auto [it, added] = numberOf.try_emplace(part.node.raw(), quint32(elements.size()));
            if (added)
                elements.push_back(part.node);
            elementsOfEntry[size_t(i)].push_back(it->second);
        }
    }
    const auto forEachElementOfLine = [&](const TopCallStatsLine *line, auto fn) {
        if (line->targetId >= m_targetMapByTargetId.size())
            return;
        const qint32 entry = m_targetMapByTargetId[line->targetId];
        if (entry < 0)
            return;
        for (const quint32 element : elementsOfEntry[size_t(entry)])
            fn(element);
    };
    const auto stripeRange = [&](size_t k) {
        const qsizetype begin = std::min(lineCount, qsizetype(k) * stripeLength);
        return std::pair { begin, std::min(lineCount, begin + stripeLength) };
    };

    const size_t elementCount = elements.size();
    // counts[k * elementCount + e]: the lines of element e in stripe k, then
    // where stripe k starts writing them.
    std::vector<qsizetype> counts(size_t(stripes) * elementCount, 0);
    Dispatch::concurrentForEach(size_t(stripes), [&](size_t k) {
        qsizetype *own = counts.data() + k * elementCount;
        const auto [begin, end] = stripeRange(k);
        for (qsizetype i = begin; i < end; ++i)
            forEachElementOfLine(topCallStatsLines.at(i), [own](quint32 element) { ++own[element]; });
    });
    std::vector<TopCallStatsLineList> lists(elementCount);
    for (size_t e = 0; e < elementCount; ++e) {
        qsizetype total = 0;
        for (size_t k = 0; k < size_t(stripes); ++k) {
            const qsizetype count = counts[k * elementCount + e];
            counts[k * elementCount + e] = total;
            total += count;
        }
        lists[e].resize(total);
    }
    std::vector<TopCallStatsLine **> starts(elementCount);
    for (size_t e = 0; e < elementCount; ++e)
        starts[e] = lists[e].data();
    Dispatch::concurrentForEach(size_t(stripes), [&](size_t k) {
        qsizetype *next = counts.data() + k * elementCount;
        const auto [begin, end] = stripeRange(k);
        for (qsizetype i = begin; i < end; ++i) {
            TopCallStatsLine *line = topCallStatsLines.at(i);
            forEachElementOfLine(line, [&](quint32 element) { starts[element][next[element]++] = line; });
        }
    });
    elementMapForLines.reserve(qsizetype(elementCount));
    for (size_t e = 0; e < elementCount; ++e) {
        if (!lists[e].isEmpty())
            elementMapForLines.insert(elements[e], std::move(lists[e]));
    }
    qCDebug(lcTopCallStats) << "All Done";
}

TopCallStatsLineList TopCallStatsProvider::linesForElement(const XmlNode &element) const
{
    return elementMapForLines.value(element);
}

} // namespace vantrel
