#pragma once

#include "platform/stopping.h"

#include <QtCore/QCollator>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace vantrel {

// The order of a file browser: letters without regard to case, runs of digits
// by their numeric value ("file2" before "File10"). Texts that differ only in
// case compare equal. Negative, zero or positive like QString::compare.
int localizedStandardCompare(const QString &a, const QString &b);

// The collator behind localizedStandardCompare, one per thread (a QCollator
// must not be shared between threads).
const QCollator &localizedStandardCollator();

// Lists at least this long are sorted through precomputed collation keys.
inline constexpr qsizetype kSortKeyThreshold = 32;

// Sorts list ascending by the text nameOf(element) gives, with
// localizedStandardCompare; elements that compare equal keep their order.
// A long sort in work whose stop was asked for stops (WorkStopped) and leaves
// the list as it was.
template<typename T, typename NameOf>
void stableSortByLocalizedName(QList<T> &list, NameOf nameOf)
{
    if (list.size() < 2)
        return;
    if (list.size() < kSortKeyThreshold) {
        std::stable_sort(list.begin(), list.end(), [&](const T &a, const T &b) {
            return localizedStandardCompare(nameOf(a), nameOf(b)) < 0;
        });
        return;
    }
    Stopping::Sampler stop;
    const QCollator &collator = localizedStandardCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(list.size()));
    for (const T &element : std::as_const(list)) {
        stop.check();
        keys.push_back(collator.sortKey(nameOf(element)));
    }
    std::vector<qsizetype> order(size_t(list.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        stop.check();
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    QList<T> sorted;
    sorted.reserve(list.size());
    for (qsizetype index : order)
        sorted.append(std::move(list[index]));
    list = std::move(sorted);
}

// Sorts texts with localizedStandardCompare, keeping equal texts in order.
void stableSortLocalized(QStringList &texts);

// An optional "+" or "-" followed by ASCII digits only: no spaces, no other
// characters, nothing outside the range of qint64.
std::optional<qint64> parseStrictInteger(const QString &text);

} // namespace vantrel
