/*
 * Paints table number cells through the standard styled delegate with the cell's rectangle
 * narrowed on its right. A cell whose display text is empty gets only its background and
 * selection.
 */
#include "window/browser/numbercelldelegate.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace vantrel {

QRect QelNumberCellDelegate::titleRectForBounds(const QRect &bounds, bool empty)
{
    if (empty)
        return QRect(bounds.topLeft(), QSize(0, 0));
    // For example, a width of 60 becomes 50; a width under 10 becomes 0.
    return QRect(bounds.topLeft(), QSize(std::max(0, bounds.width() - 10), bounds.height()));
}

void QelNumberCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem shifted = option;
    // Only empty text counts: a cell showing "0" is still drawn.
    const bool empty = index.data(Qt::DisplayRole).toString().isEmpty();
    if (empty) {
        // Selection and background only.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        // The invalid index leaves the base paint no model data, so the cleared text stays
        // cleared.
        QStyledItemDelegate::paint(painter, background, QModelIndex());
        return;
    }
    shifted.rect = titleRectForBounds(option.rect, false);
    QStyledItemDelegate::paint(painter, shifted, index);
}

} // namespace vantrel
