/*
 * Drives the browser columns, the table of child rows, the outline and the detail pane from one
 * selection path, m_selectionPath, a list of row numbers from the top level down. A browser click
 * or a code-driven selectBrowserRow sets the path; clickedABrowserRow then resolves it to the last
 * real item, pulls that item's children when needed, fills the table, restores the kind's
 * remembered sort, name column width and filter, and syncs the path control, outline and title.
 * Pulls and long sorts go through runInBackground unless an import is still loading. The flags
 * m_settingBrowserFromCode, m_outlineBlockUpdates and m_flagRememberSortDescriptorChanges mark
 * code-driven changes so the views' handlers do not treat them as user actions.
 */
#include "window/browser/document.h"

#include "loading/importprocess.h"
#include "loading/importprogress.h"
#include "model/htmlescape.h"
#include "model/textsearchcontroller.h"
#include "model/texthelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "query/pullchildren.h"
#include "query/querycontroller.h"
#include "window/browser/browseritemmodel.h"
#include "window/browser/browsertableview.h"
#include "window/browser/columnbrowser.h"
#include "window/browser/documenttexts.h"
#include "window/browser/outlineview.h"
#include "window/browser/pathcontrol.h"
#include "window/browser/tableitemmodel.h"
#include "window/browser/tablemenuvisibility.h"
#include "window/common/documentwebview.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>

namespace vantrel {

namespace {

// Name column width for a kind that has no remembered width.
constexpr int kDefaultNameColumnWidth = 200;
// From this many rows on, a sort leaves the main thread.
constexpr qsizetype kBackgroundSortRows = 2000;

} // namespace

// Walks the path from browserContent down through children; an out-of-range row at any level gives
// null, and an empty path gives null because no row is visited. Example: path {2,0} takes top item
// 2, then its first child.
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

void Document::refreshChildrenInViews(const BrowserItem *item)
{
    // Rows going away can move the views' current index; that is not a
    // user's choice, so neither view acts on it, and the browser keeps its
    // path.
    const bool wasSetting = m_settingBrowserFromCode;
    // The earlier flag values are saved and put back, so a call made inside another code-driven
    // change does not clear that caller's flags.
    const bool wasBlocked = m_outlineBlockUpdates;
    m_settingBrowserFromCode = true;
    m_outlineBlockUpdates = true;
    m_browserModel->refreshChildrenOf(item);
    m_outlineModel->refreshChildrenOf(item);
    // After the refresh the path may point at a different index, so the current index is moved
    // back to it while the flags are still set.
    const QModelIndex current = m_browserModel->indexForPath(m_selectionPath);
    if (current.isValid() && m_browserView->currentIndex() != current)
        m_browserView->setCurrentIndex(current);
    highlightBrowserPath();
    m_settingBrowserFromCode = wasSetting;
    m_outlineBlockUpdates = wasBlocked;
}

void Document::highlightBrowserPath()
{
    QList<QModelIndex> indexes;
    // One index per level: path {1,4,0} highlights {1}, {1,4} and {1,4,0}.
    for (qsizetype level = 1; level <= m_selectionPath.size(); ++level)
        indexes.append(m_browserModel->indexForPath(m_selectionPath.mid(0, level)));
    m_browserView->setHighlightedPath(indexes);
}

void Document::browserCurrentChanged(const QModelIndex &current)
{
    // Changes made while m_settingBrowserFromCode is set are ignored, so code that moves the
    // current index does not run clickedABrowserRow a second time.
    if (m_settingBrowserFromCode || !current.isValid())
        return;
    m_selectionPath = m_browserModel->pathForIndex(current);
    clickedABrowserRow();
}

void Document::selectBrowserRow(int row, int column)
{
    qCDebug(lcApp) << "Browser - Selecting Row:" << row << " and column:" << column;
    if (!m_browserView)
        return;
    // Only rows that exist in the tree as shown can be selected.
    if (column < 0 || column > m_selectionPath.size())
        return;
    // column is the depth: 0 picks among the top rows, and a column equal to the path length picks
    // a child of the deepest selected row. Example: path {1,4,0} with column 1 keeps {1}, and the
    // row is sought among item 1's children.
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
        // The flag stops browserCurrentChanged from acting; clickedABrowserRow runs once below
        // instead. If the index is not valid, the path is still set.
        m_settingBrowserFromCode = true;
        m_browserView->setCurrentIndex(index);
        m_settingBrowserFromCode = false;
    }
    clickedABrowserRow();
}

void Document::selectBrowserIndexPath(const QList<int> &path)
{
    // Levels already on the current path are skipped, except the last level of the target, and
    // once one level is selected current is cleared so every deeper level is selected too.
    // Example: current {1,4,0} and path {1,4,2}: levels 0 and 1 are skipped, and level 2 selects
    // row 2.
    QList<int> current = firstBrowserSelectionIndexPath();
    for (int level = 0; level < path.size(); ++level) {
        const bool alreadySelected
            = level < current.size() - 1 && path.at(level) == current.at(level) && level != path.size() - 1;
        if (alreadySelected)
            continue;
        selectBrowserRow(path.at(level), level);
        current.clear();
    }
}

void Document::updateLastSelectedRealObject()
{
    // With no content the last real object stays as it was.
    if (m_state.browserContent.isEmpty()) {
        qCDebug(lcApp) << "     currently no content to display";
        return;
    }
    BrowserItemList list = m_state.browserContent;
    BrowserItemPtr found;
    for (int level = 0; level < m_selectionPath.size(); ++level) {
        const int row = m_selectionPath.at(level);
        // A path that no longer fits the content finds no item, so the last real object is left
        // unchanged.
        if (list.isEmpty() || row < 0 || row >= list.size()) {
            found.reset();
            break;
        }
        found = list.at(row);
        list = found->children;
    }
    // Placeholder rows also leave lastSelectedRealObject unchanged, so the previous real item
    // stays current.
    if (!found || isPlaceholderKind(found->code)) {
        qCDebug(lcApp) << "     currently no rows selected";
        return;
    }
    m_state.lastSelectedRealObject = found;
}

void Document::clickedABrowserRow()
{
    QElapsedTimer started;
    started.start();
    updateLastSelectedRealObject();
    const BrowserItemPtr current = m_state.lastSelectedRealObject;
    if (current)
        qCDebug(lcApp).noquote() << queryTypeName(current->code) << current->identifier();

    // Both flags are off while the table is rebuilt, so selection, sort and width changes made by
    // code are neither handled nor remembered; they come back on near the end.
    m_detailTableViewSelectionOn = false;
    m_flagRememberSortDescriptorChanges = false;
    m_table->clearSelection();
    // Empties the table before any pull, so no rows from the previous item remain.
    setShownRows({});

    if (current) {
        // Until the new list stands with its columns and sort, its place says
        // what is coming; a list still to be computed blanks the previous
        // item's page too.
        showPullProgress(current->name);
        if (!current->detailsPulled && !isAlwaysPulledKind(current->code)) {
            loadDetailPage(QStringLiteral("<html></html>"));
            // The path and title name the item being loaded, not the last.
            updateBrowserPath();
            updateWindowTitle();
        }
        // May pull the item's children; the table below is filled from the children this leaves on
        // the item.
        prepareDetailsForSelection({ current });
    }

    // The freeform field shows only for kinds that take freeform search, filled with the criteria
    // last used on that item.
    m_searchFieldFreeformHidden = !(current && isFreeformSearchKind(current->code));
    m_freeformFieldAction->setVisible(!m_searchFieldFreeformHidden);
    if (!m_searchFieldFreeformHidden)
        m_freeformField->setText(
            current->textSearchController ? current->textSearchController->previousSearchCriteria : QString());

    showDetailTextOfSelection();

    if (current) {
        BrowserItemList rows;
        for (const BrowserItemPtr &child : std::as_const(current->children)) {
            // Comment children are left out of the table rows.
            if (child->code != XMLQueryType::comment)
                rows.append(child);
        }
        setTableContent(rows);
        // A kind with no entry gives an empty list, which keeps the rows in their pulled order and
        // only restores the selection.
        setTableSortDescriptors(m_sortDescriptorMemory.value(current->code));
        updateVisibleTableColumns();
        showResultsView(isResultPageKind(current->code));
        setNameColumnWidth(m_nameColumnWidthMemory.value(current->code, kDefaultNameColumnWidth));
        applyItemFilter(current);
    } else {
        showResultsView(false);
    }

    m_table->clearSelection();
    // The selection is emptied while the table flag is still off, so this clearing is not handled
    // as a user's change.
    m_state.selectedDetailBrowserItemArray.clear();
    m_detailTableViewSelectionOn = true;
    m_flagRememberSortDescriptorChanges = true;
    updateSelectedCountDisplay();

    updateBrowserPath();
    highlightBrowserPath();
    syncOutlineToBrowser();
    updateWindowTitle();
    // elapsed() is in milliseconds; dividing by 1000.0 logs seconds, for example 1234 becomes
    // 1.234.
    qCInfo(lcApp).noquote() << QStringLiteral("clickedABrowserRow - DONE (")
            + QString::number(started.elapsed() / 1000.0) + QLatin1Char(')');
}

void Document::applyItemFilter(const BrowserItemPtr &item)
{
    // The menu choice re-filters with an empty field and so would clear the
    // item's text; keep it to put it back afterwards.
    const QString text = item->filterText;
    m_searchField->clear();
    // Only a filter setting that names a search target changes the search menu choice.
    if (searchTargetForTitle(item->filterSetting) != SearchTarget::None)
        menuSelectedSearch(item->filterSetting);
    m_searchField->setText(text);
    searchUpdated();
}

void Document::startPullProgress()
{
    ImportProgress &progress = m_import->progress();
    // A bar from 0 to 6 starting at 1; each applyPull adds 2, 1 and 1 to it.
    progress.startProgress(0, 6, 1);
    progress.setProgressIndeterminate();
}

void Document::finishPullProgress() { m_import->progress().finishProgress(); }

void Document::prepareDetailsForSelection(const BrowserItemList &items)
{
    const QueryControllerPtr controller = m_state.myQueryController;
    BrowserItemList toPull;
    for (const BrowserItemPtr &item : items) {
        if (!item)
            continue;
        // Items already pulled are not pulled again; they only get their sidebar HTML when it is
        // empty.
        if (item->detailsPulled || isAlwaysPulledKind(item->code)) {
            if (item->detailText.isEmpty() && controller)
                item->detailText = controller->sidebarHTMLForBrowserItem(*item);
            // A results page is shown again, or says again why it cannot be.
            if (isResultPageKind(item->code)) {
                loadResultsTemplate(resultsTemplateForKind(item->code));
                loadResultsPage(item->resultsJSONContent);
            }
            continue;
        }
        // An item listed twice is pulled once.
        if (!toPull.contains(item))
            toPull.append(item);
    }
    if (toPull.isEmpty())
        return;
    startPullProgress();
    // One item goes through pullChildrenForItems, which can move the bar for report cards; several
    // go through pullChildrenForAll in one batch.
    if (toPull.size() == 1)
        pullChildrenForItems(toPull.first());
    else
        pullChildrenForAll(toPull);
    // By this point the pulls have been applied, so the bar finishes after them.
    finishPullProgress();
}

void Document::pullChildrenForAll(const BrowserItemList &items)
{
    // Many rows selected at once: their lists are computed in one go off the
    // main thread, then applied in order.
    const QueryControllerPtr controller = m_state.myQueryController;
    if (!controller)
        return;
    // results is sized up front so the work writes each slot by index, and the slots are applied
    // below in the items' order.
    QList<PullResult> results(items.size());
    // items and controller are copied into the lambda; results is captured by reference and read
    // after runInBackground returns.
    const auto work = [&results, items, controller] {
        for (qsizetype i = 0; i < items.size(); ++i)
            results[i] = computePull(*items.at(i), *controller);
    };
    // While an import is loading, the work runs here on the calling thread, for the reason given
    // in pullChildrenForItems.
    if (m_import->isLoading())
        work();
    else
        runInBackground(work);
    for (qsizetype i = 0; i < items.size(); ++i)
        applyPull(items.at(i), std::move(results[i]));
}

void Document::pullChildrenForItems(const BrowserItemPtr &item)
{
    const QueryControllerPtr controller = m_state.myQueryController;
    if (!controller || !item)
        return;
    PullResult result;
    // While files are still arriving the engine's file list grows on the
    // main thread, so a pull then stays here.
    if (m_import->isLoading()) {
        result = computePull(*item, *controller);
    } else {
        const BrowserItemPtr pulled = item;
        PullProgress progress;
        // A report card takes a while: its steps move the bar.
        if (isResultPageKind(item->code) && item->code != XMLQueryType::scriptCallChainVisual) {
            ImportProgress *bar = &m_import->progress();
            // Each step restarts the bar with the new total and done count; for example 3 of 10
            // shows 3 on a range of 0 to 10.
            progress = [bar](int done, int total, const QString &) { bar->startProgress(0, total, done); };
        }
        runInBackground(
            [&result, pulled, controller, progress] { result = computePull(*pulled, *controller, progress); });
    }
    // Both branches leave the result ready by this line, and it is applied here.
    applyPull(item, std::move(result));
}

void Document::applyPull(const BrowserItemPtr &item, PullResult result)
{
    const QueryControllerPtr controller = m_state.myQueryController;
    if (!controller)
        return;
    // The children are optional: a result without them leaves the item's rows and the views as
    // they were, and a results page keeps its earlier JSON.
    if (result.children) {
        item->setChildren(*result.children);
        refreshChildrenInViews(item.get());
    }
    // A pull that came back sorted by name records an ascending name sort for the kind, so the
    // next selection of that kind restores it.
    if (result.sortedByName)
        m_sortDescriptorMemory.insert(item->code, { { QStringLiteral("name"), true } });
    if (isResultPageKind(item->code) && result.children) {
        item->resultsJSONContent = result.resultsJSONContent;
        loadResultsTemplate(resultsTemplateForKind(item->code));
        loadResultsPage(item->resultsJSONContent);
    }
    m_import->progress().incrementProgress(2);
    item->detailText = controller->sidebarHTMLForBrowserItem(*item);
    m_import->progress().incrementProgress(1);
    // detailsPulled is set only after the sidebar HTML exists; prepareDetailsForSelection then
    // skips pulling this item again.
    item->detailsPulled = true;
    m_import->progress().incrementProgress(1);
}

void Document::showDetailTextOfSelection()
{
    const BrowserItemPtr current = m_state.lastSelectedRealObject;
    if (!current)
        return;
    loadDetailPage(current->detailText.isEmpty() ? QStringLiteral("<html></html>") : current->detailText);
}

void Document::loadDetailPage(const QString &html)
{
    // The HTML is stored before the view is checked, so it is kept even without a detail view.
    m_detailPageHTML = html;
    if (m_detailWebView)
        m_detailWebView->loadHTML(html);
}

void Document::showDetailPagesOfTableSelection()
{
    if (m_state.selectedDetailBrowserItemArray.isEmpty()) {
        loadDetailPage(QStringLiteral("<html></html>"));
        return;
    }
    QString html;
    // Each item's page is followed by an escaped gap of three line breaks: two selected rows give
    // page, gap, page, gap.
    const QString gap = QStringLiteral("<span class=\"normal\">") + escapeForHTML(QStringLiteral("\r\r\r"))
        + QStringLiteral("</span>");
    for (const BrowserItemPtr &item : std::as_const(m_state.selectedDetailBrowserItemArray))
        html += item->detailText + gap;
    loadDetailPage(html);
}

void Document::showResultsView(bool results)
{
    // The cast gives both branches of the conditional the same type.
    m_tableStack->setCurrentWidget(results ? m_resultsPane : static_cast<QWidget *>(m_table));
}

void Document::showPullProgress(const QString &name)
{
    // Shows text such as "Loading Scripts…" with line breaks removed from the name; 0x2026 is the
    // ellipsis character.
    m_pullPane->setText(QStringLiteral("Loading ") + stripLineBreaks(name) + QChar(0x2026));
    m_tableStack->setCurrentWidget(m_pullPane);
    // The count comes back with the new rows.
    m_totalCountLabel->clear();
}

bool Document::isPullProgressShown() const { return m_tableStack->currentWidget() == m_pullPane; }

QString Document::pullProgressText() const { return isPullProgressShown() ? m_pullPane->text() : QString(); }

bool Document::isResultsViewShown() const { return m_tableStack->currentWidget() == m_resultsPane; }

bool Document::canExportResultsPage() const
{
    if (!isResultsViewShown())
        return false;
    const QString page = resultsPageHTML();
    // A blank page, or one holding only a carriage return, counts as nothing to export.
    return !page.isEmpty() && page != QStringLiteral("\r");
}

void Document::updateBrowserPath()
{
    m_browserPath = browserPathText(m_state.browserContent, m_selectionPath);
    m_pathControl->setPath(m_browserPath);
}

void Document::updateWindowTitle()
{
    const QString title
        = windowTitleBase(m_state.sourceSummaryImportPath) + windowTitleSuffix(m_state.lastSelectedRealObject.get());
    // Falls back to "Untitled" when the base and the suffix are both empty.
    setWindowTitle(title.isEmpty() ? QStringLiteral("Untitled") : title);
}

// ---- table -------------------------------------------------------------------

void Document::setShownRows(const BrowserItemList &rows)
{
    // tableViewContentArray holds the rows as shown, after filter and sort; the model gets the
    // same list.
    m_state.tableViewContentArray = rows;
    m_tableModel->setRows(rows);
}

void Document::setTableContent(const BrowserItemList &items)
{
    // The unfiltered copy is what filtering starts from; the last sort is dropped because its
    // source rows are gone.
    m_tableViewContentArrayUnfiltered = items;
    m_lastSort.reset();
    setShownRows(items);
    updateTotalCountDisplay();
}

void Document::updateTotalCountDisplay() { m_totalCountLabel->setText(totalCountText()); }

void Document::updateSelectedCountDisplay() { m_selectedCountLabel->setText(selectedCountText()); }

QString Document::totalCountText() const
{
    return QString::number(m_state.tableViewContentArray.size()) + QStringLiteral(" Items");
}

QString Document::selectedCountText() const
{
    return QString::number(m_state.selectedDetailBrowserItemArray.size()) + QStringLiteral(" Selected");
}

void Document::reselectRows(const BrowserItemList &items)
{
    if (items.isEmpty())
        return;
    // The rows are the same item objects whatever the filter and the sort, so
    // they are found by identity: an identifier walks up the element's XML
    // for every row, which a list of thousands feels.
    QSet<const BrowserItem *> wanted;
    for (const BrowserItemPtr &item : items)
        wanted.insert(item.get());
    QList<int> rows;
    // Rows are taken in table order, so the selection follows new positions: an item moved from
    // row 0 to row 5 by the sort is reselected at row 5.
    for (int row = 0; row < m_state.tableViewContentArray.size(); ++row) {
        if (wanted.contains(m_state.tableViewContentArray.at(row).get()))
            rows.append(row);
    }
    selectTableRows(rows);
}

void Document::setTableSortDescriptors(const SortDescriptorList &descriptors)
{
    m_tableSortDescriptors = descriptors;
    QHeaderView *header = m_table->horizontalHeader();
    {
        // Header signals are blocked so setting the indicator does not call
        // headerSortIndicatorChanged; the change is applied once below.
        const QSignalBlocker blocker(header);
        // Without a descriptor, or with a key that no column has, section stays -1; an empty list
        // shows ascending.
        int section = -1;
        if (!descriptors.isEmpty()) {
            const QList<TableColumn> &columns = m_tableModel->columns();
            for (int column = 0; column < columns.size(); ++column) {
                if (columns.at(column).keyPath == descriptors.first().key) {
                    section = column;
                    break;
                }
            }
        }
        header->setSortIndicator(
            section, descriptors.isEmpty() || descriptors.first().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    tableViewSortDescriptorsDidChange();
}

void Document::headerSortIndicatorChanged(int section, Qt::SortOrder order)
{
    const QList<TableColumn> &columns = m_tableModel->columns();
    // Sections without a key path cannot sort and are ignored.
    if (section < 0 || section >= columns.size() || columns.at(section).keyPath.isEmpty())
        return;
    m_tableSortDescriptors = { { columns.at(section).keyPath, order == Qt::AscendingOrder } };
    tableViewSortDescriptorsDidChange();
}

void Document::tableViewSortDescriptorsDidChange()
{
    // The rows the user has selected stay selected across the re-sort. This
    // is the table's own memory, apart from what a Refresh remembers.
    const BrowserItemList selected = m_state.selectedDetailBrowserItemArray;
    // No sort, or the masterDetail key, keeps the rows in their current order and only restores
    // the selection.
    if (m_tableSortDescriptors.isEmpty() || m_tableSortDescriptors.first().key == QLatin1String("masterDetail")) {
        reselectRows(selected);
        return;
    }
    const SortDescriptor first = m_tableSortDescriptors.first();
    // Choosing a list sorts its rows, then applies its filter, which sorts
    // the same rows again; a sort already made is taken as it is.
    BrowserItemList rows;
    // The cached sort is reused only when both the descriptor and the source rows match, such as a
    // filter re-sorting the same list by the same key.
    if (m_lastSort && m_lastSort->descriptor == first && m_lastSort->source == m_state.tableViewContentArray) {
        rows = m_lastSort->sorted;
    } else {
        rows = m_state.tableViewContentArray;
        // A long list is sorted on a worker while the window keeps painting;
        // while files still load, the engine's lists change on this thread.
        if (rows.size() >= kBackgroundSortRows && !m_import->isLoading())
            runInBackground([&rows, first] { sortBrowserItems(rows, first); });
        else
            sortBrowserItems(rows, first);
        // The unsorted input is stored as the source, to be compared with the next call's rows.
        m_lastSort = LastSort { m_state.tableViewContentArray, first, rows };
    }
    setShownRows(rows);
    updateTotalCountDisplay();
    // A sort is remembered per kind only while the flag is on, so the restore done during
    // clickedABrowserRow is not written back.
    if (m_state.lastSelectedRealObject && m_flagRememberSortDescriptorChanges)
        m_sortDescriptorMemory.insert(m_state.lastSelectedRealObject->code, { first });
    reselectRows(selected);
}

std::optional<SortDescriptorList> Document::rememberedSort(XMLQueryType kind) const
{
    const auto it = m_sortDescriptorMemory.constFind(kind);
    // Gives an empty optional when the kind has no entry, where value() would give an empty list.
    return it == m_sortDescriptorMemory.constEnd() ? std::nullopt : std::optional<SortDescriptorList>(*it);
}

std::optional<int> Document::rememberedNameColumnWidth(XMLQueryType kind) const
{
    const auto it = m_nameColumnWidthMemory.constFind(kind);
    return it == m_nameColumnWidthMemory.constEnd() ? std::nullopt : std::optional<int>(*it);
}

void Document::updateVisibleTableColumns()
{
    // Starts from the universal columns, then shows each column whose key appears in the first
    // child's detail data; keys only found in other children are not checked.
    hideNonUniversalColumns();
    const BrowserItemPtr current = m_state.lastSelectedRealObject;
    if (!current || current->children.isEmpty())
        return;
    for (auto it = current->children.first()->detailData.cbegin(); it != current->children.first()->detailData.cend();
         ++it) {
        // Keys without a column give -1 and are skipped.
        const int column = m_tableModel->columnOf(it.key());
        if (column >= 0)
            m_table->setColumnHidden(column, false);
    }
}

QStringList Document::visibleColumnIdentifiers() const
{
    QStringList ids;
    const QHeaderView *header = m_table->horizontalHeader();
    // Walks the visual order, so the list follows the columns as arranged on screen, mapping each
    // back to its logical column.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!m_table->isColumnHidden(logical))
            ids.append(m_tableModel->columns().at(logical).identifier);
    }
    return ids;
}

int Document::nameColumnWidth() const { return m_table->columnWidth(m_tableModel->columnOf(kUniversalName)); }

void Document::setNameColumnWidth(int width)
{
    // Setting the width is not a user's resize: nothing is remembered.
    const bool remember = m_flagRememberSortDescriptorChanges;
    m_flagRememberSortDescriptorChanges = false;
    m_table->setColumnWidth(m_tableModel->columnOf(kUniversalName), width);
    m_flagRememberSortDescriptorChanges = remember;
}

void Document::tableViewColumnDidResize(int column, int newWidth)
{
    // Only a user's resize of the visible name column to a positive width is remembered, keyed by
    // the selected item's kind.
    if (!m_flagRememberSortDescriptorChanges || !m_state.lastSelectedRealObject)
        return;
    if (column < 0 || column >= m_tableModel->columns().size()
        || m_tableModel->columns().at(column).identifier != kUniversalName)
        return;
    if (m_table->isColumnHidden(column) || newWidth <= 0)
        return;
    m_nameColumnWidthMemory.insert(m_state.lastSelectedRealObject->code, newWidth);
}

void Document::tableViewSelectionDidChange()
{
    // Off during clickedABrowserRow's rebuild, so the selection clearing done there does not pull
    // or show details.
    if (!m_detailTableViewSelectionOn)
        return;
    updateSelectedDetailItems();
    // Selected rows are pulled before their pages are joined, so each one has detail text to show.
    prepareDetailsForSelection(m_state.selectedDetailBrowserItemArray);
    showDetailPagesOfTableSelection();
}

void Document::updateSelectedDetailItems()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        m_state.selectedDetailBrowserItemArray.clear();
    } else {
        const QModelIndex current = m_table->selectionModel()->currentIndex();
        // The current row counts if it is selected; otherwise the last selected row is used. It is
        // stored one-based, so 0 means none; row 4 stores 5.
        const int currentRow = current.isValid() && m_table->selectionModel()->isRowSelected(current.row(), {})
            ? current.row()
            : rows.last().row();
        m_state.selectedDetailRowNumber = currentRow + 1;
        QList<int> indexes;
        for (const QModelIndex &index : rows)
            indexes.append(index.row());
        // Sorted so the items follow table order, not the order in which they were selected.
        std::sort(indexes.begin(), indexes.end());
        m_state.selectedDetailBrowserItemArray.clear();
        for (const int row : std::as_const(indexes)) {
            // Rows past the end of the shown list are dropped.
            if (row < m_state.tableViewContentArray.size())
                m_state.selectedDetailBrowserItemArray.append(m_state.tableViewContentArray.at(row));
        }
    }
    updateSelectedCountDisplay();
}

void Document::doubleClickOnTableView(int clickedRow)
{
    qCDebug(lcApp) << "doubleClickOnTableView: Attempting... - row " << clickedRow;
    // A stored row of 0 or less means no row was selected, so the double click is refused.
    if (m_state.selectedDetailRowNumber <= 0) {
        qCDebug(lcApp) << "doubleClickOnTableView: REJECTED - row " << clickedRow;
        return;
    }
    // A row outside the list empties the selection and selects nothing.
    if (clickedRow < 0 || clickedRow >= m_state.tableViewContentArray.size()) {
        m_state.selectedDetailBrowserItemArray.clear();
        return;
    }
    m_state.selectedDetailBrowserItemArray = { m_state.tableViewContentArray.at(clickedRow) };
    selectItemInNextBrowserLayer(m_state.selectedDetailBrowserItemArray);
}

void Document::enterOnTableView()
{
    // selectedDetailRowNumber is one-based; subtracting 1 gives the table row.
    const int row = m_state.selectedDetailRowNumber - 1;
    qCDebug(lcApp) << "enterOnTableView: Attempting... - row " << row;
    // The remembered row may be gone from a list that changed since.
    if (row < 0 || row >= m_state.tableViewContentArray.size())
        return;
    m_state.selectedDetailBrowserItemArray = { m_state.tableViewContentArray.at(row) };
    selectItemInNextBrowserLayer(m_state.selectedDetailBrowserItemArray);
    m_table->clearSelection();
}

void Document::selectItemInNextBrowserLayer(const BrowserItemList &items)
{
    const BrowserItemPtr current = m_state.lastSelectedRealObject;
    if (!current || items.isEmpty())
        return;
    // The item is looked up among the current item's children rather than by table row, since the
    // table leaves out comment children and may be sorted or filtered.
    const qsizetype position = current->children.indexOf(items.first());
    if (position < 0) {
        qCDebug(lcApp) << "selectItemInNextBrowserLayer - ordinal == nil";
        return;
    }
    // A column one past the current path picks a child of the deepest item, moving the browser one
    // level down.
    selectBrowserRow(int(position), int(m_selectionPath.size()));
}

void Document::BackButton_Click()
{
    qCInfo(lcApp) << "BackButton_Click - Start";
    // The selection path itself gives the depth, whatever the names hold.
    const int levels = int(m_selectionPath.size());
    if (levels <= 1)
        return;
    selectBrowserRow(m_selectionPath.at(levels - 2), levels - 2);
}

QList<int> Document::targetTableRowIndexes() const
{
    QList<int> selected;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        selected.append(index.row());
    std::sort(selected.begin(), selected.end());
    // A click on a row outside the selection targets that row alone; a click inside it, or no
    // click (-1), targets every selected row in order.
    const int clicked = m_table->clickedRow();
    if (clicked < 0 || selected.contains(clicked))
        return selected;
    return { clicked };
}

void Document::showTableContextMenu(int row, const QPoint &globalPosition)
{
    Q_UNUSED(row);
    // The selection is refreshed first so the menu entries match the rows selected now.
    updateSelectedDetailItems();
    QList<XMLQueryType> kinds;
    for (const BrowserItemPtr &item : std::as_const(m_state.selectedDetailBrowserItemArray))
        kinds.append(item->code);
    const TableMenuVisibility visibility = tableMenuVisibility(kinds);
    m_menuItemCopyForFileMaker->setVisible(visibility.copyForFileMaker);
    m_menuItemCopyXMLText->setVisible(visibility.copyXMLText);
    m_menuItemDrillDown->setVisible(visibility.drillDown);
    m_tableMenu->popup(globalPosition);
}

void Document::showBrowserContextMenu(const QPoint &position)
{
    const QModelIndex index = m_browserView->indexAt(position);
    // Cells that are not enabled get no menu.
    if (!index.isValid() || !(m_browserModel->flags(index) & Qt::ItemIsEnabled))
        return;
    const QList<int> path = m_browserModel->pathForIndex(index);
    // The last number is the row, and the depth minus one is the column, in the form
    // selectBrowserRow takes.
    const int row = path.constLast();
    const int column = int(path.size()) - 1;
    // The menu is rebuilt on each open, so each action's lambda holds this cell's row and column.
    m_browserMenu->clear();
    connect(m_browserMenu->addAction(QStringLiteral("Copy for FileMaker")), &QAction::triggered, this,
        [this, row, column] { Q_EMIT copyBrowserCellForFileMakerRequested(row, column); });
    connect(m_browserMenu->addAction(QStringLiteral("Copy XML Text")), &QAction::triggered, this,
        [this, row, column] { Q_EMIT copyBrowserCellAsXMLTextRequested(row, column); });
    m_browserMenu->addSeparator();
    connect(
        m_browserMenu->addAction(QStringLiteral("Copy Element Link")), &QAction::triggered, this, [this, row, column] {
            // The cell is selected first, because the link is built from the current selection.
            selectBrowserRow(row, column);
            menuCopyOstrandURL();
        });
    m_browserMenu->popup(m_browserView->viewport()->mapToGlobal(position));
}

// ---- outline ---------------------------------------------------------------

void Document::syncOutlineToBrowser()
{
    if (!m_outlineView)
        return;
    const QModelIndex index = m_outlineModel->indexForPath(m_selectionPath);
    // Blocks outlineSelectionDidChange while the outline follows the browser, so the change is not
    // sent back.
    m_outlineBlockUpdates = true;
    if (index.isValid()) {
        m_outlineView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_outlineView->scrollTo(index);
    } else {
        m_outlineView->selectionModel()->clearSelection();
    }
    m_outlineBlockUpdates = false;
}

void Document::outlineSelectionDidChange()
{
    // Ignores selection changes that the code itself makes.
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
    // A top-level item, with a path of one level, only becomes the last real object; the browser
    // is not moved.
    if (path.size() > 1)
        selectBrowserIndexPath(path);
    m_outlineBlockUpdates = false;
}

void Document::outlineItemWillExpand(const QModelIndex &index)
{
    const BrowserItemPtr item = m_outlineModel->itemAt(index);
    if (!item)
        return;
    qCDebug(lcApp).noquote() << QStringLiteral("outlineViewItemWillExpand -> ") + item->name;
    // Expanding pulls the item's children, so the outline has rows to show under it.
    prepareDetailsForSelection({ item });
}

} // namespace vantrel
