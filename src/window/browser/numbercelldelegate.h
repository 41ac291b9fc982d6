#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace vantrel {

// Numbers drawn 10 points clear of the cell's right edge; an empty cell
// draws nothing.
class QelNumberCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QRect titleRectForBounds(const QRect &bounds, bool empty);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vantrel
