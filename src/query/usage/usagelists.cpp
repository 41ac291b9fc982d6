/*
 * Usage lists are gathered per file into UsageMaps, filled concurrently and joined in input order,
 * then turned into items and ordered by a stable code-point sort. Items can be tagged with their
 * file name along the way.
 */
#include "query/usage/usagelists.h"

#include "model/xpathhelpers.h"
#include "platform/dispatch.h"

#include <algorithm>
#include <vector>

namespace vantrel {

void sortByCodePointName(BrowserItemList &items, bool lowerCase)
{
    QList<std::pair<QString, BrowserItemPtr>> keyed;
    keyed.reserve(items.size());
    for (const BrowserItemPtr &item : std::as_const(items))
        keyed.append(
            { (lowerCase ? item->name.toLower() : item->name).normalized(QString::NormalizationForm_C), item });
    // Each key is lowered and composed once per item rather than in every comparison, and
    // stable_sort keeps equal keys in their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        items[i] = keyed.at(i).second;
}

QString usageFileName(const XmlNode &node) { return xpathFirstStringValue(node, "/FMPReport/File/@name"); }

void addAggregateFileName(BrowserItem &item, const QString &fileName)
{
    DetailData data = item.detailData;
    data.insert(QStringLiteral("AGGREGATE_FileName"), fileName);
    item.setDetailData(std::move(data));
}

BrowserItemList &UsageMap::usesOf(const QString &key)
{
    auto found = uses.find(key);
    if (found == uses.end()) {
        keys.append(key);
        found = uses.insert(key, {});
    }
    return *found;
}

void UsageMap::append(UsageMap &&later)
{
    // Keys come in later's own first-met order, and new keys go after the existing ones: this {a}
    // and later {b, a} give keys a, b, with later's uses of a after this map's.
    for (const QString &key : std::as_const(later.keys))
        usesOf(key).append(later.uses.value(key));
}

UsageMap collectUsagePerFile(
    const XmlNodeList &fileNodes, const std::function<void(const XmlNode &fileNode, UsageMap &map)> &task)
{
    // One slot per input node, so a null node leaves an empty map in place and the merge still
    // follows input order.
    std::vector<UsageMap> perFile(std::size_t(fileNodes.size()));
    Dispatch::concurrentForEach(perFile.size(), [&](std::size_t i) {
        if (!fileNodes.at(qsizetype(i)).isNull())
            task(fileNodes.at(qsizetype(i)), perFile[i]);
    });
    UsageMap merged;
    for (UsageMap &slot : perFile)
        merged.append(std::move(slot));
    return merged;
}

} // namespace vantrel
