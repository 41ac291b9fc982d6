/*
 * Carries a choice in the window from a browser click, a walked path or an outline selection
 * through to the table, the detail page, the path and the title. Each choice sets m_selectionPath
 * and runs clickedABrowserRow, which supersedes every stream the previous choice still waited for
 * and empties the table. It then either shows the list at once or asks ListPull for the item's
 * children, with showChosenList as the callback. showChosenList fills the table, then
 * awaitChosenPage keeps the loading text and a cover over the detail page until revealChoice shows
 * everything together. holdDisplay and releaseDisplay nest, so the count is brought up to date
 * only on the outermost release. m_settingBrowserFromCode and m_outlineBlockUpdates keep index
 * changes made by code from being handled as a user's choice.
 */
#include "window/browser/document.h"

#include "loading/importprocess.h"
#include "loading/importprogress.h"
#include "model/htmlescape.h"
#include "model/textsearchcontroller.h"
#include "model/texthelpers.h"
#include "platform/logging.h"
#include "query/pullchildren.h"
#include "query/querycontroller.h"
#include "window/browser/browseritemmodel.h"
#include "window/browser/browsertableview.h"
#include "window/browser/columnbrowser.h"
#include "window/browser/documenttexts.h"
#include "window/browser/listpull.h"
#include "window/browser/outlineview.h"
#include "window/browser/pathcontrol.h"
#include "window/browser/tableitemmodel.h"
#include "window/common/documentwebview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>

namespace vantrel {

namespace {

// Name column width for a query type that has no width remembered in m_nameColumnWidthMemory.
constexpr int kDefaultNameColumnWidth = 200;

// An item whose children are still to be computed.
bool needsPull(const BrowserItem &item) { return !item.detailsPulled && !isAlwaysPulledKind(item.code); }

} // namespace

// Takes one row index per level, starting at browserContent; an empty path or any row out of range
// gives a null item, e.g. {2,0} is the first child of the third root item.
BrowserItemPtr Document::itemAtPath(const QList<int> &path) const
{
    BrowserItemList list = m_state.browserContent;
    BrowserItemPtr item;
    for (const int row : path) {
        if (row < 0 || row >= list.size())
            return {};
        item = list.at(row);
        list = item->children;
    }
    return item;
}

// The previous flag values are restored rather than cleared, so a call made inside another
// code-driven change leaves that change's flags set.
void Document::refreshChildrenInViews(const BrowserItem *item)
{
    // Rows going away can move the views' current index; that is not a
    // user's choice, so neither view acts on it, and the browser keeps its
    // path.
    const bool wasSetting = m_settingBrowserFromCode;
    const bool wasBlocked = m_outlineBlockUpdates;
    m_settingBrowserFromCode = true;
    m_outlineBlockUpdates = true;
    m_browserModel->refreshChildrenOf(item);
    m_outlineModel->refreshChildrenOf(item);
    // Refreshed rows can reset the view's current index, so it is put back on the stored path when
    // it differs, and the highlight is rebuilt over the new indexes.
    const QModelIndex current = m_browserModel->indexForPath(m_selectionPath);
    if (current.isValid() && m_browserView->currentIndex() != current)
        m_browserView->setCurrentIndex(current);
    highlightBrowserPath();
    m_settingBrowserFromCode = wasSetting;
    m_outlineBlockUpdates = wasBlocked;
}

// One index per prefix of the selection path: {1,4,0} gives {1}, {1,4} and {1,4,0}, so each column
// marks the row that leads to the choice.
void Document::highlightBrowserPath()
{
    QList<QModelIndex> indexes;
    for (qsizetype level = 1; level <= m_selectionPath.size(); ++level)
        indexes.append(m_browserModel->indexForPath(m_selectionPath.mid(0, level)));
    m_browserView->setHighlightedPath(indexes);
}

// Index changes made while m_settingBrowserFromCode is set, and invalid indexes, never reach the
// click handling.
void Document::browserCurrentChanged(const QModelIndex &current)
{
    if (m_settingBrowserFromCode || !current.isValid())
        return;
    // A click is the user's own choice: a path being walked stops here.
    m_pendingPath.clear();
    m_selectionPath = m_browserModel->pathForIndex(current);
    clickedABrowserRow();
}

// The column is the browser level: column 0 chooses among the roots, column n among the children
// of the item at the first n entries of the current path. With path {3,1}, column 2 row 0 gives
// {3,1,0}, and column 1 row 5 gives {3,5}, dropping the deeper level.
void Document::selectBrowserRow(int row, int column)
{
    qCDebug(lcApp) << "Browser - Selecting Row:" << row << " and column:" << column;
    if (!m_browserView)
        return;
    m_pendingPath.clear();
    // Only rows that exist in the tree as shown can be selected.
    if (column < 0 || column > m_selectionPath.size())
        return;
    QList<int> path = m_selectionPath.mid(0, column);
    const BrowserItemList list = column == 0 ? m_state.browserContent : [&] {
        const BrowserItemPtr parent = itemAtPath(path);
        return parent ? parent->children : BrowserItemList();
    }();
    if (row < 0 || row >= list.size())
        return;
    path.append(row);
    m_selectionPath = path;
    const QModelIndex index = m_browserModel->indexForPath(path);
    if (index.isValid()) {
        // The flag stops browserCurrentChanged from running the choice a second time; when the
        // model has no index for the path yet, the path is still stored and the choice still runs.
        m_settingBrowserFromCode = true;
        m_browserView->setCurrentIndex(index);
        m_settingBrowserFromCode = false;
    }
    clickedABrowserRow();
}

// A level is skipped only when it matches the current selection and is neither the current path's
// last level nor the target's last level. From {2,3,1} to {2,3,4}, levels 0 and 1 are skipped and
// level 2 is selected; to {2,3}, level 1 is reselected because it is the target's last.
void Document::selectBrowserIndexPath(const QList<int> &path)
{
    QList<int> current = firstBrowserSelectionIndexPath();
    for (int level = 0; level < path.size(); ++level) {
        const bool alreadySelected
            = level < current.size() - 1 && path.at(level) == current.at(level) && level != path.size() - 1;
        if (alreadySelected)
            continue;
        selectBrowserRow(path.at(level), level);
        // Once one level is chosen anew, the deeper levels no longer match anything shown, so
        // every later level is selected.
        current.clear();
        // The next level's rows are still being computed: the walk goes on
        // once they stand, unless the user chooses something else first.
        if (level + 1 < path.size() && isListLoading()) {
            // The whole path and the level to resume from are kept; showChosenList calls
            // continuePendingPath once the list stands.
            m_pendingPath = path;
            m_pendingPathLevel = level + 1;
            return;
        }
    }
}

// The pending path is taken out before the walk goes on, and stored again only if another level
// has to wait. It resumes only if the selection still equals the prefix it stopped at: pending
// {2,3,4} from level 2 needs the selection to be {2,3}.
void Document::continuePendingPath()
{
    if (m_pendingPath.isEmpty())
        return;
    const QList<int> path = std::exchange(m_pendingPath, {});
    const int from = m_pendingPathLevel;
    // The walk only goes on from where it stopped.
    if (m_selectionPath != path.mid(0, from))
        return;
    for (int level = from; level < path.size(); ++level) {
        selectBrowserRow(path.at(level), level);
        if (level + 1 < path.size() && isListLoading()) {
            m_pendingPath = path;
            m_pendingPathLevel = level + 1;
            return;
        }
    }
}

// Follows m_selectionPath through browserContent; a row out of range, an empty selection path or a
// placeholder-kind item leaves lastSelectedRealObject as it was instead of clearing it.
void Document::updateLastSelectedRealObject()
{
    if (m_state.browserContent.isEmpty()) {
        qCDebug(lcApp) << "     currently no content to display";
        return;
    }
    BrowserItemList list = m_state.browserContent;
    BrowserItemPtr found;
    for (int level = 0; level < m_selectionPath.size(); ++level) {
        const int row = m_selectionPath.at(level);
        if (list.isEmpty() || row < 0 || row >= list.size()) {
            found.reset();
            break;
        }
        found = list.at(row);
        list = found->children;
    }
    if (!found || isPlaceholderKind(found->code)) {
        qCDebug(lcApp) << "     currently no rows selected";
        return;
    }
    m_state.lastSelectedRealObject = found;
}

// The outline's stream is not counted, so expanding the outline never holds back pullFinished; a
// pending reveal is counted.
bool Document::isPulling() const
{
    return m_listPull->isPending(ListPull::Stream::List) || m_listPull->isPending(ListPull::Stream::Selection)
        || m_listPull->isPending(ListPull::Stream::Sort) || m_revealPending;
}

bool Document::isListLoading() const { return m_listPull->isPending(ListPull::Stream::List); }

// The scope guard releases the hold on every return, and its release comes after showChosenList's
// own when the list is shown without a pull.
void Document::clickedABrowserRow()
{
    QElapsedTimer started;
    started.start();
    // The count and the title change once the table, the path and the page
    // show the choice, never a step ahead of them.
    holdDisplay();
    const auto release = qScopeGuard([this] { releaseDisplay(); });
    updateLastSelectedRealObject();
    const BrowserItemPtr current = m_state.lastSelectedRealObject;
    if (current)
        qCDebug(lcApp).noquote() << queryTypeName(current->code) << current->identifier();

    // Whatever the previous choice was still waiting for is not shown now.
    m_listPull->supersede(ListPull::Stream::List);
    m_listPull->supersede(ListPull::Stream::Selection);
    m_listPull->supersede(ListPull::Stream::Sort);
    cancelReveal();

    // Both flags stay off while the table is cleared and refilled; showChosenList turns them back
    // on at its end.
    m_detailTableViewSelectionOn = false;
    m_flagRememberSortDescriptorChanges = false;
    m_table->clearSelection();
    // Nothing of the previous list stays behind to be filtered or counted.
    m_tableControl->setTableContent({});
    m_state.selectedDetailBrowserItemArray.clear();

    m_search->showFreeformField(current);

    // A null choice, or an item that needs no pull, is shown within this call; the item's detail
    // text is built first so showDetailTextOfSelection finds it.
    if (!current || !needsPull(*current)) {
        if (current)
            prepareDetailsForSelection({ current });
        showChosenList(current, started);
        return;
    }

    // Until the new list stands with its columns and sort, its place says
    // what is coming, and the previous item's page goes; the window takes
    // every click meanwhile.
    showPullProgress();
    // The previous item's page is replaced by an empty one and covered, so it is not seen while
    // the new list is computed.
    loadDetailPage(QStringLiteral("<html></html>"));
    coverDetailPage(true);
    m_search->showItemFilter(current);
    updateBrowserPath();
    highlightBrowserPath();
    syncOutlineToBrowser();
    startPullProgress();
    // A report card takes a while: its steps move the bar.
    m_reportingPullProgress = isResultPageKind(current->code) && current->code != XMLQueryType::scriptCallChainVisual;
    // While files are still arriving the engine's file list grows on the
    // main thread, so a pull then stays here.
    m_listPull->request(ListPull::Stream::List, { current }, m_state.myQueryController, !m_import->isLoading(),
        [this, current, started] {
            // The callback ends the bar before showing the list, and captures the item chosen here
            // and the clock started at the click.
            m_reportingPullProgress = false;
            finishPullProgress();
            showChosenList(current, started);
        });
}

// Three cases: a files root still waiting for the import keeps the loading text and uncovers an
// empty page; an item fills the table with its children except comments, restores the sort and
// name width remembered for its query type and waits for its page; no choice shows the table and
// uncovers the page.
void Document::showChosenList(const BrowserItemPtr &current, const QElapsedTimer &started)
{
    holdDisplay();
    showDetailTextOfSelection();
    if (current && isAwaitingFiles(*current)) {
        m_tableControl->setTableContent({});
        showPullProgress();
        coverDetailPage(false);
    } else if (current) {
        if (isResultPageKind(current->code)) {
            loadResultsTemplate(resultsTemplateForKind(current->code));
            loadResultsPage(current->resultsJSONContent);
        }
        BrowserItemList rows;
        for (const BrowserItemPtr &child : std::as_const(current->children)) {
            if (child->code != XMLQueryType::comment)
                rows.append(child);
        }
        m_tableControl->setTableContent(rows);
        m_tableControl->setTableSortDescriptors(m_sortDescriptorMemory.value(current->code));
        m_tableControl->updateVisibleTableColumns();
        // Called after the table is filled, so the loading text stands over the new rows until the
        // page has loaded.
        awaitChosenPage(isResultPageKind(current->code));
        m_tableControl->setNameColumnWidth(m_nameColumnWidthMemory.value(current->code, kDefaultNameColumnWidth));
        m_search->applyItemFilter(current);
    } else {
        showResultsView(false);
        coverDetailPage(false);
    }

    m_table->clearSelection();
    m_state.selectedDetailBrowserItemArray.clear();
    m_detailTableViewSelectionOn = true;
    m_flagRememberSortDescriptorChanges = true;
    m_tableControl->updateSelectedCountDisplay();

    updateBrowserPath();
    highlightBrowserPath();
    syncOutlineToBrowser();
    // Balances the hold taken on entry; when called from clickedABrowserRow directly, the count is
    // updated by that method's guard instead.
    releaseDisplay();
    qCInfo(lcApp).noquote() << QStringLiteral("clickedABrowserRow - DONE (")
            + QString::number(started.elapsed() / 1000.0) + QLatin1Char(')');
    // May select the next level of a walked path, which starts another choice.
    continuePendingPath();
    if (!isPulling())
        Q_EMIT pullFinished();
}

// The bar is started and set indeterminate; pullProgressed replaces it with real counts only for
// report cards.
void Document::startPullProgress()
{
    ImportProgress &progress = m_import->progress();
    progress.startProgress(0, 6, 1);
    progress.setProgressIndeterminate();
}

void Document::finishPullProgress() { m_import->progress().finishProgress(); }

// The first call after a start passes because the clock is not yet valid; after that at most one
// move per 100 ms is shown, and none unless m_reportingPullProgress is set.
void Document::pullProgressed(int done, int total)
{
    // Each move of the bar repaints the window; a few a second are enough.
    if (!m_reportingPullProgress || (m_pullProgressClock.isValid() && m_pullProgressClock.elapsed() < 100))
        return;
    m_pullProgressClock.start();
    m_import->progress().startProgress(0, total, done);
}

// Null items and items still to be pulled are skipped; text already built is kept, and without a
// query controller nothing is built.
void Document::prepareDetailsForSelection(const BrowserItemList &items)
{
    const QueryControllerPtr controller = m_state.myQueryController;
    for (const BrowserItemPtr &item : items) {
        if (!item || needsPull(*item))
            continue;
        if (item->detailText.isEmpty() && controller)
            item->detailText = controller->sidebarHTMLForBrowserItem(*item);
    }
}

// When the pull sorted by name, that sort is remembered for the item's query type, so
// showChosenList applies it to the next item of that kind.
void Document::itemPulled(const BrowserItemPtr &item, bool sortedByName)
{
    // The item keeps its children whether or not it is still the one shown;
    // the views that hold it take them in.
    refreshChildrenInViews(item.get());
    if (sortedByName)
        m_sortDescriptorMemory.insert(item->code, { { QStringLiteral("name"), true } });
}
// Without a choice the page is left as it is; an empty detail text loads an empty page.
void Document::showDetailTextOfSelection()
{
    const BrowserItemPtr current = m_state.lastSelectedRealObject;
    if (!current)
        return;
    loadDetailPage(current->detailText.isEmpty() ? QStringLiteral("<html></html>") : current->detailText);
}

// The text is stored even when there is no web view, so detailPageHTML always reports the last
// page asked for.
void Document::loadDetailPage(const QString &html)
{
    m_detailPageHTML = html;
    if (m_detailWebView)
        m_detailWebView->loadHTML(html);
}

// The pages of the selected rows are joined in selection order, each followed by the same gap
// span.
void Document::showDetailPagesOfTableSelection()
{
    if (m_state.selectedDetailBrowserItemArray.isEmpty()) {
        loadDetailPage(QStringLiteral("<html></html>"));
        return;
    }
    QString html;
    const QString gap = QStringLiteral("<span class=\"normal\">") + escapeForHTML(QStringLiteral("\r\r\r"))
        + QStringLiteral("</span>");
    for (const BrowserItemPtr &item : std::as_const(m_state.selectedDetailBrowserItemArray))
        html += item->detailText + gap;
    loadDetailPage(html);
}

// Focus goes back to the table only if it had it when the loading text was put up and the table,
// not the results pane, is shown now; the flag is cleared either way.
void Document::showResultsView(bool results)
{
    const bool refocus = std::exchange(m_tableHadFocus, false);
    m_tableStack->setCurrentWidget(results ? m_resultsPane : static_cast<QWidget *>(m_table));
    if (refocus && !results)
        m_table->setFocus();
    m_tableControl->updateTotalCountDisplay();
}

// Focus in the table or any widget inside it is recorded so showResultsView can return it.
void Document::showPullProgress()
{
    // Keys typed into the table (Enter, Back) go on there once it is back.
    const QWidget *focused = focusWidget();
    if (focused && (focused == m_table || m_table->isAncestorOf(focused)))
        m_tableHadFocus = true;
    m_pullPane->setText(kLoadingText);
    m_tableStack->setCurrentWidget(m_pullPane);
    // The count and the title say so too; the count comes back with the rows.
    m_tableControl->updateTotalCountDisplay();
}

bool Document::isAwaitingFiles(const BrowserItem &item) const
{
    // The root that lists the files has them only once the import completes.
    return m_import->isLoading() && item.code == XMLQueryType::files && item.children.isEmpty();
}

// Remembers which pane the reveal shows, and starts the cap timer alongside the wait for the page.
void Document::awaitChosenPage(bool results)
{
    m_revealResults = results;
    m_revealPending = true;
    showPullProgress();
    coverDetailPage(true);
    m_revealCap->start();
}

void Document::detailPageLoaded(bool ok)
{
    // A load that a later one replaced ends without success; the last one
    // asked for shows the choice.
    if (ok && m_revealPending && m_detailWebView->loadsDone() == m_detailWebView->loadsRequested())
        revealChoice();
}

// Does nothing unless a reveal is pending, so a page load after a newer choice has cancelled the
// reveal changes nothing; the reveal is cancelled first so isPulling no longer counts it.
void Document::revealChoice()
{
    if (!m_revealPending)
        return;
    cancelReveal();
    holdDisplay();
    coverDetailPage(false);
    showResultsView(m_revealResults);
    releaseDisplay();
    if (!isPulling())
        Q_EMIT pullFinished();
}

void Document::cancelReveal()
{
    m_revealPending = false;
    m_revealCap->stop();
}

void Document::coverDetailPage(bool covered)
{
    m_detailStack->setCurrentWidget(covered ? m_detailCover : static_cast<QWidget *>(m_detailWebView));
}

void Document::holdDisplay() { ++m_displayHeld; }

// Holds must be balanced; only the release that brings the count back to zero updates the count
// display.
void Document::releaseDisplay()
{
    if (--m_displayHeld == 0)
        m_tableControl->updateTotalCountDisplay();
}

bool Document::isPullProgressShown() const { return m_tableStack->currentWidget() == m_pullPane; }

QString Document::pullProgressText() const { return isPullProgressShown() ? m_pullPane->text() : QString(); }

bool Document::isResultsViewShown() const { return m_tableStack->currentWidget() == m_resultsPane; }

// A page that is empty or holds only a single carriage return has nothing to export.
bool Document::canExportResultsPage() const
{
    if (!isResultsViewShown())
        return false;
    const QString page = resultsPageHTML();
    return !page.isEmpty() && page != QStringLiteral("\r");
}

void Document::updateBrowserPath()
{
    m_browserPath = browserPathText(m_state.browserContent, m_selectionPath);
    m_pathControl->setPath(m_browserPath);
}

// Does nothing while the display is held; the suffix shows the loading text while the table's
// place does, otherwise the count of listed elements, and an empty title becomes "Untitled".
void Document::updateWindowTitle()
{
    if (m_displayHeld > 0)
        return;
    const BrowserItem *current = m_state.lastSelectedRealObject.get();
    QString suffix;
    // The title says what the table's place says.
    if (current && isPullProgressShown())
        suffix = windowTitleSuffix(current->name, kLoadingText);
    else if (current)
        suffix = windowTitleSuffix(current->name, listedElementCount(m_state.tableViewContentArray));
    const QString title = windowTitleBase(m_state.sourceSummaryImportPath) + suffix;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Untitled") : title);
}

// Cells that are not enabled, and clicks on no cell, get no menu; the path's last entry is the row
// and its length less one is the column, e.g. {2,5} gives row 5 in column 1.
void Document::showBrowserContextMenu(const QPoint &position)
{
    const QModelIndex index = m_browserView->indexAt(position);
    if (!index.isValid() || !(m_browserModel->flags(index) & Qt::ItemIsEnabled))
        return;
    const QList<int> path = m_browserModel->pathForIndex(index);
    const int row = path.constLast();
    const int column = int(path.size()) - 1;
    // The menu is rebuilt for each click so its actions capture this cell's row and column.
    m_browserMenu->clear();
    connect(
        m_browserMenu->addAction(QStringLiteral("Copy for FileMaker")), &QAction::triggered, this, [this, row, column] {
            if (const BrowserItemPtr item = chooseBrowserCell(row, column))
                Q_EMIT copyForFileMakerRequested({ item });
        });
    connect(m_browserMenu->addAction(QStringLiteral("Copy XML Text")), &QAction::triggered, this, [this, row, column] {
        if (const BrowserItemPtr item = chooseBrowserCell(row, column))
            Q_EMIT copyXMLTextRequested({ item });
    });
    m_browserMenu->addSeparator();
    connect(
        m_browserMenu->addAction(QStringLiteral("Copy Element Link")), &QAction::triggered, this, [this, row, column] {
            // The link names the cell, not rows of its table.
            if (chooseBrowserCell(row, column))
                copyElementLink(false);
        });
    m_browserMenu->popup(m_browserView->viewport()->mapToGlobal(position));
}

// Reselects only when the cell differs from the choice: with selection {2,5,1}, column 1 row 5
// gives {2,5}, which differs, so the deeper level is dropped. The result may be an earlier choice
// when the cell is a placeholder.
BrowserItemPtr Document::chooseBrowserCell(int row, int column)
{
    QList<int> cell = m_selectionPath.mid(0, column);
    cell.append(row);
    if (cell != m_selectionPath)
        selectBrowserRow(row, column);
    return m_state.lastSelectedRealObject;
}

// ---- outline ---------------------------------------------------------------

void Document::syncOutlineToBrowser()
{
    // The block flag keeps outlineSelectionDidChange from acting on this selection; a path with no
    // outline row clears the outline's selection.
    if (!m_outlineView)
        return;
    const QModelIndex index = m_outlineModel->indexForPath(m_selectionPath);
    m_outlineBlockUpdates = true;
    if (index.isValid()) {
        m_outlineView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_outlineView->scrollTo(index);
    } else {
        m_outlineView->selectionModel()->clearSelection();
    }
    m_outlineBlockUpdates = false;
}

// A top-level outline row only sets lastSelectedRealObject; deeper rows walk the browser to the
// same path, with the outline blocked so the walk's own outline sync is not handled again.
void Document::outlineSelectionDidChange()
{
    if (m_outlineBlockUpdates)
        return;
    const QModelIndexList selected = m_outlineView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const BrowserItemPtr item = m_outlineModel->itemAt(selected.first());
    if (!item)
        return;
    m_state.lastSelectedRealObject = item;
    const QList<int> path = m_outlineModel->pathForIndex(selected.first());
    m_outlineBlockUpdates = true;
    if (path.size() > 1)
        selectBrowserIndexPath(path);
    m_outlineBlockUpdates = false;
}

// Items that need no pull only get their detail text; others are pulled on the Outline stream,
// which isPulling does not count, with a callback that does nothing.
void Document::outlineItemWillExpand(const QModelIndex &index)
{
    const BrowserItemPtr item = m_outlineModel->itemAt(index);
    if (!item)
        return;
    qCDebug(lcApp).noquote() << QStringLiteral("outlineViewItemWillExpand -> ") + item->name;
    if (!needsPull(*item)) {
        prepareDetailsForSelection({ item });
        return;
    }
    // The outline takes the rows in once they are attached (itemPulled).
    m_listPull->request(
        ListPull::Stream::Outline, { item }, m_state.myQueryController, !m_import->isLoading(), [] { });
}

} // namespace vantrel
