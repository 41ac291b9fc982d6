/*
 * Carries out Copy, Select All and the keyboard context menu for the widget that has focus. It
 * tries line edits, rich and plain text edits, web views and item views, in that order. Each
 * command returns whether it was handled, so false lets the caller fall back to something else.
 * Item views are copied as tab-separated rows built from the selection, with hidden columns left
 * out and cells in header order.
 */
#include "app/focuscommands.h"

#include <QtCore/QMap>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeView>

#include <algorithm>

namespace vantrel::FocusCommands {

namespace {

// The focus of a web view sits on a widget of the engine inside it.
QWebEngineView *webViewOf(QWidget *focus)
{
    // This climbs the parent chain, starting with the focus widget itself, and gives null when no
    // web view holds it.
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        if (auto *view = qobject_cast<QWebEngineView *>(widget))
            return view;
    }
    return nullptr;
}

bool isColumnShown(const QAbstractItemView *view, int column)
{
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return !table->isColumnHidden(column);
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return !tree->isColumnHidden(column);
    // Views other than tables and trees have no hidden columns to check.
    return true;
}

QString selectedRowsText(const QAbstractItemView *view)
{
    if (!view->selectionModel())
        return {};
    // Rows in view order; cells left to right as the header shows them.
    QMap<int, QMap<int, QString>> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes()) {
        if (!isColumnShown(view, index.column()))
            continue;
        int visual = index.column();
        if (const auto *table = qobject_cast<const QTableView *>(view))
            visual = table->horizontalHeader()->visualIndex(index.column());
        else if (const auto *tree = qobject_cast<const QTreeView *>(view))
            visual = tree->header()->visualIndex(index.column());
        const int row = view->visualRect(index).isValid() ? view->visualRect(index).top() : index.row();
        rows[row][visual] = index.data(Qt::DisplayRole).toString();
    }
    QStringList lines;
    for (const QMap<int, QString> &cells : std::as_const(rows))
        lines.append(QStringList(cells.values()).join(QLatin1Char('\t')));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool copy(QWidget *focus)
{
    if (!focus)
        return false;
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        line->copy();
        // The result is whether there was a selection, since copy() with none leaves the clipboard
        // as it was.
        return line->hasSelectedText();
    }
    if (auto *text = qobject_cast<QTextEdit *>(focus)) {
        // Text edits report success even when nothing is selected.
        text->copy();
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
        plain->copy();
        return true;
    }
    if (QWebEngineView *web = webViewOf(focus)) {
        web->triggerPageAction(QWebEnginePage::Copy);
        // The result is the page's selection state, as with the line edit.
        return web->hasSelection();
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(focus)) {
        const QString text = selectedRowsText(view);
        if (text.isEmpty())
            return false;
        QGuiApplication::clipboard()->setText(text);
        return true;
    }
    return false;
}

bool selectAll(QWidget *focus)
{
    if (!focus)
        return false;
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        line->selectAll();
        return true;
    }
    if (auto *text = qobject_cast<QTextEdit *>(focus)) {
        text->selectAll();
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
        plain->selectAll();
        return true;
    }
    if (QWebEngineView *web = webViewOf(focus)) {
        web->triggerPageAction(QWebEnginePage::SelectAll);
        return true;
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(focus)) {
        // A view with single or no selection cannot select all its rows, so the command is left
        // unhandled.
        if (view->selectionMode() != QAbstractItemView::ExtendedSelection
            && view->selectionMode() != QAbstractItemView::MultiSelection)
            return false;
        view->selectAll();
        return true;
    }
    return false;
}

bool openContextMenu(QWidget *focus)
{
    if (!focus)
        return false;
    QWidget *target = focus;
    // Without a current or selected row, the menu opens at 4,4 of the widget.
    QPoint position(4, 4);
    if (auto *view = qobject_cast<QAbstractItemView *>(focus)) {
        target = view->viewport();
        QModelIndex row = view->currentIndex();
        if (!row.isValid() && view->selectionModel() && !view->selectionModel()->selectedIndexes().isEmpty())
            row = view->selectionModel()->selectedIndexes().constFirst();
        if (row.isValid()) {
            view->scrollTo(row);
            const QRect rect = view->visualRect(row);
            // The point lies on the row's vertical centre, at most 40 pixels in from its left
            // edge. For a 200-wide cell that is left + 40; for a 60-wide cell it is left + 30.
            position = QPoint(rect.left() + std::min(rect.width() / 2, 40), rect.center().y());
        }
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, position, target->mapToGlobal(position));
    QApplication::sendEvent(target, &event);
    // A widget that ignores the event makes the result false.
    return event.isAccepted();
}

} // namespace vantrel::FocusCommands
