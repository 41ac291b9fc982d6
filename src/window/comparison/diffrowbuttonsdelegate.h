#pragma once

#include "diff/diffbrowseritem.h"

#include <QtWidgets/QStyledItemDelegate>

#include <functional>

namespace vantrel {

class DiffOutlineItemModel;

// Draws a row's "Copy Object" / "Organization Diff" and "Copy Contents"
// buttons in the actions column and reports a click on one of them.
class DiffRowButtonsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Button { CopyObject, CopyContents };
    using Clicked = std::function<void(const DiffBrowserItemPtr &, Button)>;

    DiffRowButtonsDelegate(DiffOutlineItemModel *model, Clicked clicked, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

    // Where the buttons of a row sit within its cell.
    struct Placed {
        Button button;
        QString title;
        QRect rect;
    };
    QList<Placed> buttonsOf(const DiffBrowserItem &row, const QStyleOptionViewItem &option) const;

private:
    DiffOutlineItemModel *m_model;
    Clicked m_clicked;
};

} // namespace vantrel
