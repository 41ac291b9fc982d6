/*
 * Walks the subtree below an index depth first, asking a lazily filled model to fetch each
 * parent's rows before counting them, so the final expandRecursively finds every row already
 * loaded.
 */
#include "window/common/outlineexpansion.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QTreeView>

namespace vantrel {

void expandAllBelow(QTreeView *view, const QModelIndex &index)
{
    if (!view || !index.isValid() || !view->model())
        return;
    QAbstractItemModel *model = view->model();
    const QModelIndex top = index.siblingAtColumn(0);
    // Persistent indexes, because fetchMore can insert rows and shift plain indexes taken before
    // it.
    QList<QPersistentModelIndex> pending { top };
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        if (!parent.isValid())
            continue;
        if (model->canFetchMore(parent))
            model->fetchMore(parent);
        const int rows = model->rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex child = model->index(row, 0, parent);
            if (model->hasChildren(child))
                pending.append(child);
        }
    }
    view->expandRecursively(top);
}

} // namespace vantrel
