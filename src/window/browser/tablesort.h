#pragma once

#include "model/browseritem.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vantrel {

// One sort of the table: a key path evaluated on each row's item ("name", or
// "detailData." and a key) and a direction. Values compare with the
// localized standard comparison (case-insensitive, digit runs by value).
struct SortDescriptor {
    QString key;
    bool ascending = true;

    bool operator==(const SortDescriptor &other) const = default;
};

using SortDescriptorList = QList<SortDescriptor>;

// The text a key path reads from an item: its name for "name", a detailData
// value for "detailData.<key>" (empty when absent), empty for anything else.
QString sortValue(const BrowserItem &item, const QString &keyPath);

// Sorts the items by the descriptor, keeping equal items in their order.
void sortBrowserItems(BrowserItemList &items, const SortDescriptor &descriptor);

} // namespace vantrel
