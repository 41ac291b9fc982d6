#pragma once

#include <QtCore/QModelIndex>

class QTreeView;

namespace vantrel {

// Opens `index` and every row below it, at every depth. A model that fills a
// row only when the row is opened (fetchMore) is asked for each row on the
// way, so the rows it fills open too; the tree's own expand-all sees only the
// rows that exist already.
void expandAllBelow(QTreeView *view, const QModelIndex &index);

} // namespace vantrel
