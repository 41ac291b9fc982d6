#pragma once

#include "diff/diffbrowseritem.h"

#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class QAbstractItemView;
class QKeyEvent;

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

    // The keyboard reaches the buttons too: Tab walks the current row's
    // buttons before it leaves the outline, Shift+Tab walks back, Space or
    // Return presses the button that has the focus. Returns true when the
    // key was used.
    bool handleKey(QAbstractItemView *view, const QKeyEvent *event);
    // The button of `row` that has the keyboard focus, -1 for none.
    int focusedButton(const QModelIndex &row) const;
    // Another row became current: no button keeps the focus.
    void clearFocusedButton() { m_focusButton = -1; }

private:
    DiffOutlineItemModel *m_model;
    Clicked m_clicked;
    QPersistentModelIndex m_focusRow;
    int m_focusButton = -1;
};

} // namespace vantrel
