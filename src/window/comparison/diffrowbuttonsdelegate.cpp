/*
 * Draws push buttons into the actions cell of outline rows and turns a mouse release or a key on
 * one of them into a call to the stored click callback. buttonsOf lays out the buttons from a row
 * and a cell rectangle. paint, editorEvent and handleKey each call it again with matching inputs,
 * so drawn and hit-tested positions agree. Keyboard focus on a button is state the delegate holds,
 * a persistent row index plus a button position. handleKey changes that state and repaints the
 * viewport, and paint reads it through focusedButton.
 */
#include "window/comparison/diffrowbuttonsdelegate.h"

#include "window/comparison/diffoutlineitemmodel.h"
#include "window/comparison/diffrowcopy.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace vantrel {

// The model resolves an index to its row item; the callback gets that row and which button was
// pressed.
DiffRowButtonsDelegate::DiffRowButtonsDelegate(DiffOutlineItemModel *model, Clicked clicked, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_clicked(std::move(clicked))
{ }

// Buttons are laid out left to right from two pixels inside the cell, one pixel in from top and
// bottom. Each is as wide as its title plus 18 pixels, with 4 pixels between buttons. Example:
// with the cell's left edge at 100 and a title 60 pixels wide, the first button starts at x 102
// and is 78 wide, and the next starts at 184.
QList<DiffRowButtonsDelegate::Placed> DiffRowButtonsDelegate::buttonsOf(
    const DiffBrowserItem &row, const QStyleOptionViewItem &option) const
{
    QList<Placed> placed;
    int left = option.rect.left() + 2;
    const auto add = [&](Button button, const QString &title) {
        const int width = option.fontMetrics.horizontalAdvance(title) + 18;
        placed.append({ button, title, QRect(left, option.rect.top() + 1, width, option.rect.height() - 2) });
        left += width + 4;
    };
    // A copy button shows only where the kind has a clipboard form and the
    // side the row shows has something to copy.
    const bool copyObject = row.copyObjectButtonTitle() == QLatin1String("Copy Object");
    if (!row.isHiddenCopyObjectButton() && (!copyObject || diffRowCanCopy(row, DiffRowCopy::Object)))
        add(Button::CopyObject, row.copyObjectButtonTitle());
    if (!row.isHiddenCopyContentsButton() && diffRowCanCopy(row, DiffRowCopy::Contents))
        add(Button::CopyContents, QStringLiteral("Copy Contents"));
    return placed;
}

void DiffRowButtonsDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The base paint draws the cell's background and selection first, so the buttons land on top
    // of it.
    QStyledItemDelegate::paint(painter, option, index);
    const DiffBrowserItemPtr row = m_model->itemAt(index);
    // An index with no row item keeps just the plain cell.
    if (!row)
        return;
    // Without a widget in the option, the application style draws the buttons.
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // position counts buttons in layout order, the same order in which focusedButton and handleKey
    // number them.
    const int focused = focusedButton(index);
    int position = 0;
    for (const Placed &button : buttonsOf(*row, option)) {
        QStyleOptionButton buttonOption;
        buttonOption.rect = button.rect;
        buttonOption.text = button.title;
        buttonOption.state = QStyle::State_Enabled | QStyle::State_Raised;
        const bool hasFocus = position++ == focused;
        if (hasFocus)
            buttonOption.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        buttonOption.fontMetrics = option.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &buttonOption, painter, option.widget);
        if (hasFocus) {
            // A ring that shows on a selected row as on any other.
            const bool selected = option.state & QStyle::State_Selected;
            // Pen and brush are saved and restored so the ring's settings do not leak into later
            // painting. The ring is 2 pixels wide and inset a pixel to stay inside the button. On
            // a selected row it takes the highlighted-text colour, since the highlight colour
            // would match the selection behind it.
            painter->save();
            painter->setPen(QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(button.rect).adjusted(1, 1, -1, -1), 3, 3);
            painter->restore();
        }
    }
}

QSize DiffRowButtonsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The row is at least one line of text plus 8 pixels tall, so buttons inset a pixel at top and
    // bottom still have room around their title.
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 8));
    return size;
}

int DiffRowButtonsDelegate::focusedButton(const QModelIndex &row) const
{
    // Focus counts only on the row where it was set: row number and parent must match and the
    // column is ignored, so any cell of that row answers. A persistent index that has become
    // invalid, as after its row is removed, gives -1.
    if (m_focusButton < 0 || !m_focusRow.isValid() || row.row() != m_focusRow.row()
        || row.parent() != m_focusRow.parent())
        return -1;
    return m_focusButton;
}

bool DiffRowButtonsDelegate::handleKey(QAbstractItemView *view, const QKeyEvent *event)
{
    // Keys act on the actions cell of the current row, whichever column is current.
    const QModelIndex current = view->currentIndex();
    const QModelIndex cell
        = current.isValid() ? current.siblingAtColumn(DiffOutlineItemModel::ActionsColumn) : QModelIndex();
    const DiffBrowserItemPtr row = m_model->itemAt(cell);
    // Without a row item any held focus is dropped and the key goes on to the view.
    if (!row) {
        m_focusButton = -1;
        return false;
    }
    // An option built from the view's cell rectangle and font reproduces the layout paint used, so
    // the button count and positions agree.
    QStyleOptionViewItem option;
    option.rect = view->visualRect(cell);
    option.fontMetrics = view->fontMetrics();
    const QList<Placed> buttons = buttonsOf(*row, option);
    // -1 when focus sits on another row, so a Tab there starts again at the first button.
    int focused = focusedButton(cell);
    // Records the focus and repaints the viewport, because the ring is drawn by paint.
    const auto focusOn = [&](int button) {
        m_focusRow = cell;
        m_focusButton = button;
        view->viewport()->update();
        return true;
    };
    // Combinations with Ctrl, Alt or Meta are left to the view; Shift passes, since Shift+Tab
    // arrives as Backtab.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
        // Example with two buttons: focus goes -1, 0, 1. The next Tab clears it and returns false,
        // so the view moves focus out of the outline.
        if (focused + 1 < buttons.size())
            return focusOn(focused + 1);
        focusOn(-1);
        return false;
    case Qt::Key_Backtab:
        // From button 0 this moves to -1 and still uses the key; only with no focus does Shift+Tab
        // leave.
        if (focused >= 0)
            return focusOn(focused - 1);
        return false;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A stored focus can point past the buttons if the row's buttons changed since it was set;
        // the key is then not used.
        if (focused < 0 || focused >= buttons.size())
            return false;
        m_clicked(row, buttons.at(focused).button);
        return true;
    default:
        return false;
    }
}

bool DiffRowButtonsDelegate::editorEvent(
    QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Presses, other events and releases outside every button fall through to the base
    // implementation.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (const DiffBrowserItemPtr row = m_model->itemAt(index)) {
            for (const Placed &button : buttonsOf(*row, option)) {
                // Button rectangles and the mouse position share the coordinates of option.rect.
                if (button.rect.contains(mouse->position().toPoint())) {
                    m_clicked(row, button.button);
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace vantrel
