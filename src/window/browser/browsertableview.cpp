/*
 * Turns table keys, clicks and type-select into what the browser window needs. Drill and back keys
 * become the enterPressed and backPressed signals instead of moving the cursor. Every press,
 * double-click and context click stores the row under the pointer in m_clickedRow. Type-select
 * walks only the column set by setNameColumn.
 */
#include "window/browser/browsertableview.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace vantrel {

BrowserTableView::BrowserTableView(QWidget *parent)
    : QTableView(parent)
{ }

void BrowserTableView::keyPressEvent(QKeyEvent *event)
{
    // The six drill and back keys are swallowed here, so Left and Right never move the current
    // cell; every other key keeps the table's default handling.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        Q_EMIT enterPressed();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
        Q_EMIT backPressed();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void BrowserTableView::mousePressEvent(QMouseEvent *event)
{
    // Stored before the base class handles the press, so handlers of the selection change that the
    // press causes already see this row; a press below the last row stores -1.
    m_clickedRow = rowAt(event->position().toPoint().y());
    QTableView::mousePressEvent(event);
}

void BrowserTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_clickedRow = rowAt(event->position().toPoint().y());
    // The view announces a double-click on a row itself.
    QTableView::mouseDoubleClickEvent(event);
}

void BrowserTableView::contextMenuEvent(QContextMenuEvent *event)
{
    const int row = rowAt(event->pos().y());
    // Stored even when it is -1, so clickedRow never keeps the row of an earlier click.
    m_clickedRow = row;
    if (row < 0)
        return;
    // A control-click keeps the selection as it is.
    const bool controlClick
        = event->modifiers().testFlag(Qt::ControlModifier) && event->reason() == QContextMenuEvent::Mouse;
    if (!controlClick && !selectionModel()->isRowSelected(row, QModelIndex()))
        selectRow(row);
    Q_EMIT contextMenuRequestedAtRow(row, event->globalPos());
}

void BrowserTableView::keyboardSearch(const QString &search)
{
    if (m_nameColumn < 0 || !model() || search.isEmpty())
        return;
    const int rows = model()->rowCount();
    // The search starts at the current row itself, so typing more letters of a name that already
    // matches keeps that row. It wraps around once: with 5 rows and current row 3 it checks 3, 4,
    // 0, 1, 2. With no rows the loop never runs, so the modulo never divides by zero.
    const int start = currentIndex().isValid() ? currentIndex().row() : 0;
    for (int offset = 0; offset < rows; ++offset) {
        const int row = (start + offset) % rows;
        const QString name = model()->index(row, m_nameColumn).data(Qt::DisplayRole).toString();
        if (name.startsWith(search, Qt::CaseInsensitive)) {
            selectRow(row);
            scrollTo(model()->index(row, m_nameColumn));
            return;
        }
    }
}

} // namespace vantrel
