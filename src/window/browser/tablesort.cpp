#include "window/browser/tablesort.h"

#include "model/textcompare.h"
#include "platform/stopping.h"

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

const QString kDetailDataPrefix = QStringLiteral("detailData.");

} // namespace

QString sortValue(const BrowserItem &item, const QString &keyPath)
{
    if (keyPath == QLatin1String("name"))
        return item.name;
    if (keyPath.startsWith(kDetailDataPrefix))
        return item.detailData.value(keyPath.mid(kDetailDataPrefix.size()));
    return {};
}

void sortBrowserItems(BrowserItemList &items, const SortDescriptor &descriptor)
{
    if (items.size() < 2)
        return;
    // Collation keys once per row: a header click on a list of thousands
    // compares each pair many times. A sort on a worker that the window no
    // longer wants stops between rows and comparisons (WorkStopped), leaving
    // `items` as they were.
    Stopping::Sampler stop;
    const QCollator &collator = localizedStandardCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(items.size()));
    for (const BrowserItemPtr &item : std::as_const(items)) {
        stop.check();
        keys.push_back(collator.sortKey(sortValue(*item, descriptor.key)));
    }
    std::vector<qsizetype> order(size_t(items.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        stop.check();
        const int compared = keys[size_t(a)].compare(keys[size_t(b)]);
        return descriptor.ascending ? compared < 0 : compared > 0;
    });
    BrowserItemList sorted;
    sorted.reserve(items.size());
    for (const qsizetype index : order)
        sorted.append(items.at(index));
    items = std::move(sorted);
}

} // namespace vantrel
