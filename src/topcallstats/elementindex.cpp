#include "platform/dispatch.h"
#include "platform/logging.h"
#include "topcallstats/topcallstatsprovider.h"

#include <cmath>
#include <unordered_map>

namespace vantrel {

// Lines are cut into stripes; each stripe indexes its own lines without
// locks (a hash look-up of the line's target-map entry, then its elements),
// and the stripes are merged in stripe order, so every element's lines stay
// in log order whatever order the stripes finish in.
void TopCallStatsProvider::buildElementMapForLines()
{
    elementMapForLines.clear();
    const qsizetype lineCount = topCallStatsLines.size();
    const qsizetype stripes = 4 * qsizetype(Dispatch::processorCount());
    const qsizetype stripeLength = qsizetype(std::ceil(double(lineCount) / double(stripes)));
    qCDebug(lcTopCallStats).noquote() << QStringLiteral("•••••• Stripes = ") + QString::number(stripes)
            + QStringLiteral("       lineCount = ") + QString::number(lineCount);

    // The elements of each target-map entry, made once.
    std::vector<XmlNodeList> nodesOfEntry(size_t(targetMapLines.size()));
    for (qsizetype i = 0; i < targetMapLines.size(); ++i) {
        for (const TargetPart &part : std::as_const(targetMapLines.at(i)->parts)) {
            if (!part.node.isNull())
                nodesOfEntry[size_t(i)].append(part.node);
        }
    }

    struct Stripe {
        std::vector<_xmlNode *> order; // first-seen order of the stripe's elements
        std::unordered_map<_xmlNode *, std::pair<XmlNode, TopCallStatsLineList>> lines;
    };
    std::vector<Stripe> results(static_cast<size_t>(stripes));
    Dispatch::concurrentForEach(size_t(stripes), [&](size_t k) {
        const qsizetype begin = qsizetype(k) * stripeLength;
        const qsizetype end = std::min(lineCount, begin + stripeLength);
        Stripe &stripe = results[k];
        for (qsizetype i = begin; i < end; ++i) {
            TopCallStatsLine *line = topCallStatsLines.at(i);
            if (line->targetId >= m_targetMapByTargetId.size())
                continue;
            const qint32 entry = m_targetMapByTargetId[line->targetId];
            if (entry < 0)
                continue;
            for (const XmlNode &node : nodesOfEntry[size_t(entry)]) {
                auto [it, added] = stripe.lines.try_emplace(node.raw());
                if (added) {
                    it->second.first = node;
                    stripe.order.push_back(node.raw());
                }
                it->second.second.append(line);
            }
        }
    });
    for (Stripe &stripe : results) {
        for (_xmlNode *raw : stripe.order) {
            auto &[node, lines] = stripe.lines[raw];
            TopCallStatsLineList &merged = elementMapForLines[node];
            if (merged.isEmpty())
                merged = std::move(lines);
            else
                merged.append(lines);
        }
    }
    qCDebug(lcTopCallStats) << "All Done";
}

TopCallStatsLineList TopCallStatsProvider::linesForElement(const XmlNode &element) const
{
    return elementMapForLines.value(element);
}

} // namespace vantrel
