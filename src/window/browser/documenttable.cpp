/*
 * Runs the browser document's table: the unfiltered children of the chosen item, the filtered and
 * sorted rows actually shown, the sort order, the count labels and the selected rows, all kept in
 * the shared Document state. A list enters through setTableContent, the filter narrows it through
 * setShownRows, and tableViewSortDescriptorsDidChange then sorts the shown rows, on ListPull's
 * Sort stream once a list is long. reselectRows restores the selection by item identity after
 * every change of rows. A finished sort is cached with its source rows and descriptor, so sorting
 * the same rows the same way again is not repeated, and a sort already running is not started
 * twice. A selection change refreshes the selected items and count, then asks ListPull to pull the
 * details of rows that lack them before their pages show.
 */
#include "window/browser/documenttable.h"

#include "loading/importprocess.h"
#include "platform/logging.h"
#include "query/pullchildren.h"
#include "window/browser/browsertableview.h"
#include "window/browser/document.h"
#include "window/browser/documenttexts.h"
#include "window/browser/listpull.h"
#include "window/browser/tableitemmodel.h"
#include "window/browser/tablemenuvisibility.h"

#include <QtCore/QSet>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace vantrel {

namespace {

// From this many rows on, a sort leaves the main thread.
constexpr qsizetype kBackgroundSortRows = 2000;

} // namespace

DocumentTable::DocumentTable(Document &document)
    : m_document(document)
{ }

BrowserTableView *DocumentTable::tableView() const { return m_document.m_table; }

TableItemModel *DocumentTable::tableModel() const { return m_document.m_tableModel; }

const BrowserItemList &DocumentTable::tableViewContentArrayUnfiltered() const
{
    return m_document.m_tableViewContentArrayUnfiltered;
}

void DocumentTable::setShownRows(const BrowserItemList &rows)
{
    // The state and the model take the same list, so a row number in the view indexes
    // tableViewContentArray directly; the unfiltered list is left untouched.
    m_document.m_state.tableViewContentArray = rows;
    m_document.m_tableModel->setRows(rows);
}

void DocumentTable::setTableContent(const BrowserItemList &items)
{
    m_document.m_tableViewContentArrayUnfiltered = items;
    // A new list makes the cached sort meaningless; the shown rows start as the whole list in its
    // given order.
    m_lastSort.reset();
    setShownRows(items);
    updateTotalCountDisplay();
}

void DocumentTable::updateTotalCountDisplay()
{
    // While the display is held the labels and the window title are left as they are.
    if (m_document.m_displayHeld > 0)
        return;
    // While the table's place says the list is loading its count is still to come.
    if (m_document.isPullProgressShown())
        m_document.m_totalCountLabel->clear();
    else
        m_document.m_totalCountLabel->setText(totalCountText());
    m_document.updateWindowTitle();
}

void DocumentTable::updateSelectedCountDisplay() { m_document.m_selectedCountLabel->setText(selectedCountText()); }

QString DocumentTable::totalCountText() const
{
    // Counted from the shown, filtered rows, not from the unfiltered list.
    return QString::number(listedElementCount(m_document.m_state.tableViewContentArray)) + QStringLiteral(" Items");
}

QString DocumentTable::selectedCountText() const
{
    return QString::number(m_document.m_state.selectedDetailBrowserItemArray.size()) + QStringLiteral(" Selected");
}

void DocumentTable::reselectRows(const BrowserItemList &items)
{
    // With nothing to restore, the view's selection is left exactly as it is.
    if (items.isEmpty())
        return;
    // The rows are the same item objects whatever the filter and the sort, so
    // they are found by identity: an identifier walks up the element's XML
    // for every row, which a list of thousands feels.
    QSet<const BrowserItem *> wanted;
    for (const BrowserItemPtr &item : items)
        wanted.insert(item.get());
    QList<int> rows;
    // Example: selected items A and C over shown rows [C, B, A] give rows [0, 2]; an item the
    // filter now hides finds no row and drops out of the selection.
    for (int row = 0; row < m_document.m_state.tableViewContentArray.size(); ++row) {
        if (wanted.contains(m_document.m_state.tableViewContentArray.at(row).get()))
            rows.append(row);
    }
    m_document.selectTableRows(rows);
}

void DocumentTable::setTableSortDescriptors(const SortDescriptorList &descriptors)
{
    m_tableSortDescriptors = descriptors;
    QHeaderView *header = m_document.m_table->horizontalHeader();
    {
        // With the header's signals blocked, setting the indicator emits no sortIndicatorChanged,
        // so the sort runs only once, from the call below.
        const QSignalBlocker blocker(header);
        // Only the first descriptor shows in the header; -1 stays when no column has its key, as
        // when the list is empty.
        int section = -1;
        if (!descriptors.isEmpty()) {
            const QList<TableColumn> &columns = m_document.m_tableModel->columns();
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

void DocumentTable::headerSortIndicatorChanged(int section, Qt::SortOrder order)
{
    const QList<TableColumn> &columns = m_document.m_tableModel->columns();
    // Sections out of range and columns without a key path cannot sort, so the click changes
    // nothing.
    if (section < 0 || section >= columns.size() || columns.at(section).keyPath.isEmpty())
        return;
    // A header click replaces every descriptor with a single one on that column's key.
    m_tableSortDescriptors = { { columns.at(section).keyPath, order == Qt::AscendingOrder } };
    tableViewSortDescriptorsDidChange();
}

void DocumentTable::tableViewSortDescriptorsDidChange()
{
    // The rows the user has selected stay selected across the re-sort. This
    // is the table's own memory, apart from what a Refresh remembers.
    const BrowserItemList selected = m_document.m_state.selectedDetailBrowserItemArray;
    // No descriptor, or the masterDetail key, keeps the rows in their given order; a sort still
    // running is superseded so it cannot replace them.
    if (m_tableSortDescriptors.isEmpty()
        || m_tableSortDescriptors.first().key == QLatin1String("masterDetail")) {
        m_pendingSort.reset();
        m_document.m_listPull->supersede(ListPull::Stream::Sort);
        reselectRows(selected);
        return;
    }
    const SortDescriptor first = m_tableSortDescriptors.first();
    // Only the first descriptor is remembered, keyed by the current item's kind, and only while
    // the remember flag is on.
    if (m_document.m_state.lastSelectedRealObject && m_document.m_flagRememberSortDescriptorChanges)
        m_document.m_sortDescriptorMemory.insert(m_document.m_state.lastSelectedRealObject->code, { first });
    // The source is the shown, already filtered rows, so the cache and the pending sort are
    // matched against the filtered list.
    const BrowserItemList source = m_document.m_state.tableViewContentArray;
    // Choosing a list sorts its rows, then applies its filter, which sorts
    // the same rows again; a sort already made, or under way, is taken as it is.
    if (m_lastSort && m_lastSort->descriptor == first
        && m_lastSort->source == source) {
        m_pendingSort.reset();
        m_document.m_listPull->supersede(ListPull::Stream::Sort);
        showSortedRows(m_lastSort->sorted);
        return;
    }
    // The same rows are already being sorted the same way; that sort's completion will show them.
    if (m_pendingSort && m_pendingSort->descriptor == first
        && m_pendingSort->source == source)
        return;
    // A long list is sorted on a worker while the window takes its clicks;
    // its rows stay as they were until then. While files still load, the
    // engine's lists change on this thread.
    if (source.size() >= kBackgroundSortRows && !m_document.m_import->isLoading()) {
        // An empty sorted list marks the sort as under way, so a repeat call for the same rows
        // returns above instead of starting another.
        m_pendingSort = LastSort { source, first, {} };
        // The worker sorts its own copy; the shown list is not touched until the completion runs
        // on this side.
        auto sorted = std::make_shared<BrowserItemList>(source);
        m_document.m_listPull->run(
            ListPull::Stream::Sort, [sorted, first] { sortBrowserItems(*sorted, first); },
            [this, sorted, source, first] {
                m_pendingSort.reset();
                m_lastSort = LastSort { source, first, *sorted };
                // If the filter or the content changed meanwhile, the result is only cached and
                // the newer rows stay shown.
                if (m_document.m_state.tableViewContentArray == source)
                    showSortedRows(*sorted);
                // pullFinished is emitted only when this was the last pull outstanding.
                if (!m_document.isPulling())
                    Q_EMIT m_document.pullFinished();
            });
        return;
    }
    // Short lists, and any list while files load, are sorted here; any earlier worker sort is
    // superseded so its late result cannot stand.
    m_pendingSort.reset();
    m_document.m_listPull->supersede(ListPull::Stream::Sort);
    BrowserItemList rows = source;
    sortBrowserItems(rows, first);
    m_lastSort = LastSort { source, first, rows };
    showSortedRows(rows);
}

void DocumentTable::showSortedRows(const BrowserItemList &rows)
{
    // The same items now sit at other row numbers, so the selection is read before the rows change
    // and restored by identity after.
    const BrowserItemList selected = m_document.m_state.selectedDetailBrowserItemArray;
    setShownRows(rows);
    updateTotalCountDisplay();
    reselectRows(selected);
}

std::optional<SortDescriptorList> DocumentTable::rememberedSort(XMLQueryType kind) const
{
    // A missing entry gives nullopt, which tells a kind never remembered apart from a remembered
    // empty list.
    const auto it = m_document.m_sortDescriptorMemory.constFind(kind);
    return it == m_document.m_sortDescriptorMemory.constEnd() ? std::nullopt : std::optional<SortDescriptorList>(*it);
}

std::optional<int> DocumentTable::rememberedNameColumnWidth(XMLQueryType kind) const
{
    const auto it = m_document.m_nameColumnWidthMemory.constFind(kind);
    return it == m_document.m_nameColumnWidthMemory.constEnd() ? std::nullopt : std::optional<int>(*it);
}

void DocumentTable::updateVisibleTableColumns()
{
    // Everything but the universal columns is hidden first; then only the keys of the first
    // child's detailData that the model has columns for are shown again, e.g. keys size and date
    // show those two columns.
    m_document.hideNonUniversalColumns();
    const BrowserItemPtr current = m_document.m_state.lastSelectedRealObject;
    // Without a current item or children, only the universal columns remain.
    if (!current || current->children.isEmpty())
        return;
    for (auto it = current->children.first()->detailData.cbegin(); it != current->children.first()->detailData.cend();
         ++it) {
        const int column = m_document.m_tableModel->columnOf(it.key());
        if (column >= 0)
            m_document.m_table->setColumnHidden(column, false);
    }
}

QStringList DocumentTable::visibleColumnIdentifiers() const
{
    QStringList ids;
    const QHeaderView *header = m_document.m_table->horizontalHeader();
    // Walking visual positions yields identifiers in on-screen order; each is mapped to its
    // logical index for the model lookup.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!m_document.m_table->isColumnHidden(logical))
            ids.append(m_document.m_tableModel->columns().at(logical).identifier);
    }
    return ids;
}

int DocumentTable::nameColumnWidth() const
{
    return m_document.m_table->columnWidth(m_document.m_tableModel->columnOf(kUniversalName));
}

void DocumentTable::setNameColumnWidth(int width)
{
    // Setting the width is not a user's resize: nothing is remembered.
    const bool remember = m_document.m_flagRememberSortDescriptorChanges;
    // The flag is saved and restored around the call, so any resize handling that runs meanwhile
    // remembers nothing.
    m_document.m_flagRememberSortDescriptorChanges = false;
    m_document.m_table->setColumnWidth(m_document.m_tableModel->columnOf(kUniversalName), width);
    m_document.m_flagRememberSortDescriptorChanges = remember;
}

void DocumentTable::tableViewColumnDidResize(int column, int newWidth)
{
    // Only a user's resize of the visible name column to a positive width is remembered, keyed by
    // the current item's kind.
    if (!m_document.m_flagRememberSortDescriptorChanges || !m_document.m_state.lastSelectedRealObject)
        return;
    if (column < 0 || column >= m_document.m_tableModel->columns().size()
        || m_document.m_tableModel->columns().at(column).identifier != kUniversalName)
        return;
    if (m_document.m_table->isColumnHidden(column) || newWidth <= 0)
        return;
    m_document.m_nameColumnWidthMemory.insert(m_document.m_state.lastSelectedRealObject->code, newWidth);
}

void DocumentTable::tableViewSelectionDidChange()
{
    // While selection tracking is off, selection changes leave the detail state alone.
    if (!m_document.m_detailTableViewSelectionOn)
        return;
    updateSelectedDetailItems();
    m_document.prepareDetailsForSelection(m_document.m_state.selectedDetailBrowserItemArray);
    // The pages of rows not yet pulled follow once their items are; a later
    // selection takes their place.
    BrowserItemList toPull;
    for (const BrowserItemPtr &item : std::as_const(m_document.m_state.selectedDetailBrowserItemArray)) {
        // Items already pulled, or of kinds that are always pulled, need no pull.
        if (!item->detailsPulled && !isAlwaysPulledKind(item->code))
            toPull.append(item);
    }
    // Once the Selection stream has pulled these items, the detail pages of the selection at that
    // moment are shown.
    m_document.m_listPull->request(ListPull::Stream::Selection, toPull, m_document.m_state.myQueryController,
        !m_document.m_import->isLoading(), [this] {
            m_document.showDetailPagesOfTableSelection();
            if (!m_document.isPulling())
                Q_EMIT m_document.pullFinished();
        });
    // While the pull waits the page is blanked, so the previous selection's page does not read as
    // this one's.
    if (m_document.m_listPull->isPending(ListPull::Stream::Selection))
        m_document.loadDetailPage(QStringLiteral("<html></html>"));
}

void DocumentTable::updateSelectedDetailItems()
{
    const QModelIndexList rows = m_document.m_table->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        m_document.m_state.selectedDetailBrowserItemArray.clear();
    } else {
        const QModelIndex current = m_document.m_table->selectionModel()->currentIndex();
        // The current row is the focus only when it is selected; otherwise the last selected row
        // is. It is stored one-based, e.g. row 4 stores 5.
        const int currentRow
            = current.isValid() && m_document.m_table->selectionModel()->isRowSelected(current.row(), {})
            ? current.row()
            : rows.last().row();
        m_document.m_state.selectedDetailRowNumber = currentRow + 1;
        QList<int> indexes;
        for (const QModelIndex &index : rows)
            indexes.append(index.row());
        // selectedRows comes in selection order; sorting keeps the items in table order.
        std::sort(indexes.begin(), indexes.end());
        m_document.m_state.selectedDetailBrowserItemArray.clear();
        for (const int row : std::as_const(indexes)) {
            // Rows beyond the shown list are skipped rather than read out of range.
            if (row < m_document.m_state.tableViewContentArray.size())
                m_document.m_state.selectedDetailBrowserItemArray.append(
                    m_document.m_state.tableViewContentArray.at(row));
        }
    }
    updateSelectedCountDisplay();
}

void DocumentTable::doubleClickOnTableView(int clickedRow)
{
    qCDebug(lcApp) << "doubleClickOnTableView: Attempting... - row " << clickedRow;
    // A double click is acted on only after some row has been selected.
    if (m_document.m_state.selectedDetailRowNumber <= 0) {
        qCDebug(lcApp) << "doubleClickOnTableView: REJECTED - row " << clickedRow;
        return;
    }
    // A click outside the rows empties the selected items but leaves the view's selection as it
    // is.
    if (clickedRow < 0 || clickedRow >= m_document.m_state.tableViewContentArray.size()) {
        m_document.m_state.selectedDetailBrowserItemArray.clear();
        return;
    }
    m_document.m_state.selectedDetailBrowserItemArray = { m_document.m_state.tableViewContentArray.at(clickedRow) };
    m_document.m_navigation->selectItemInNextBrowserLayer(m_document.m_state.selectedDetailBrowserItemArray);
}

void DocumentTable::enterOnTableView()
{
    // Enter acts on the remembered focus row, which is one-based; after moving into the next layer
    // the table's selection is cleared.
    const int row = m_document.m_state.selectedDetailRowNumber - 1;
    qCDebug(lcApp) << "enterOnTableView: Attempting... - row " << row;
    // The remembered row may be gone from a list that changed since.
    if (row < 0 || row >= m_document.m_state.tableViewContentArray.size())
        return;
    m_document.m_state.selectedDetailBrowserItemArray = { m_document.m_state.tableViewContentArray.at(row) };
    m_document.m_navigation->selectItemInNextBrowserLayer(m_document.m_state.selectedDetailBrowserItemArray);
    m_document.m_table->clearSelection();
}

QList<int> DocumentTable::targetTableRowIndexes() const
{
    QList<int> selected;
    for (const QModelIndex &index : m_document.m_table->selectionModel()->selectedRows())
        selected.append(index.row());
    std::sort(selected.begin(), selected.end());
    const int clicked = m_document.m_table->clickedRow();
    // The context menu acts on the selection when no row was clicked or the click fell inside it;
    // otherwise on the clicked row only, e.g. selection [2, 5] and a click on 7 give [7].
    if (clicked < 0 || selected.contains(clicked))
        return selected;
    return { clicked };
}

void DocumentTable::showTableContextMenu(int row, const QPoint &globalPosition)
{
    Q_UNUSED(row);
    // The entries shown depend on the kinds of the selected items, not on the row passed in, so
    // the selection is refreshed first.
    updateSelectedDetailItems();
    QList<XMLQueryType> kinds;
    for (const BrowserItemPtr &item : std::as_const(m_document.m_state.selectedDetailBrowserItemArray))
        kinds.append(item->code);
    const TableMenuVisibility visibility = tableMenuVisibility(kinds);
    m_document.m_menuItemCopyForFileMaker->setVisible(visibility.copyForFileMaker);
    m_document.m_menuItemCopyXMLText->setVisible(visibility.copyXMLText);
    m_document.m_menuItemDrillDown->setVisible(visibility.drillDown);
    m_document.m_tableMenu->popup(globalPosition);
}

} // namespace vantrel
