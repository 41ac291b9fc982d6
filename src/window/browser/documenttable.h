#pragma once

#include "model/browseritem.h"
#include "window/browser/tablesort.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <optional>

class QPoint;

namespace vantrel {

class BrowserTableView;
class Document;
class TableItemModel;

// The table of the current item's children: its rows as filtered and
// sorted, its columns and their widths, its counts, its selection and the
// commands on its rows. Sorts and column widths are remembered per kind of
// list; a long list is sorted on a worker.
class DocumentTable
{
public:
    explicit DocumentTable(Document &document);

    BrowserTableView *tableView() const;
    TableItemModel *tableModel() const;

    // ---- rows ------------------------------------------------------------
    void setTableContent(const BrowserItemList &items);
    const BrowserItemList &tableViewContentArrayUnfiltered() const;
    void setShownRows(const BrowserItemList &rows);
    // Selects the shown rows that hold these items.
    void reselectRows(const BrowserItemList &items);

    // ---- sort --------------------------------------------------------------
    // The table's sort, as a header click sets it; runs the sort handler.
    void setTableSortDescriptors(const SortDescriptorList &descriptors);
    SortDescriptorList tableSortDescriptors() const { return m_tableSortDescriptors; }
    void tableViewSortDescriptorsDidChange();
    void headerSortIndicatorChanged(int section, Qt::SortOrder order);
    std::optional<SortDescriptorList> rememberedSort(XMLQueryType kind) const;
    // A new tree: a sort under way for the old one is not shown.
    void dropPendingSort() { m_pendingSort.reset(); }

    // ---- columns -----------------------------------------------------------
    void updateVisibleTableColumns();
    // Identifiers of the visible columns, in the table's column order.
    QStringList visibleColumnIdentifiers() const;
    std::optional<int> rememberedNameColumnWidth(XMLQueryType kind) const;
    int nameColumnWidth() const;
    void setNameColumnWidth(int width);
    void tableViewColumnDidResize(int column, int newWidth);

    // ---- counts, selection and row commands --------------------------------
    void updateTotalCountDisplay();
    void updateSelectedCountDisplay();
    QString totalCountText() const;
    QString selectedCountText() const;
    void tableViewSelectionDidChange();
    void updateSelectedDetailItems();
    void doubleClickOnTableView(int clickedRow);
    void enterOnTableView();
    // Rows a context command of the table works on.
    QList<int> targetTableRowIndexes() const;
    void showTableContextMenu(int row, const QPoint &globalPosition);

private:
    void showSortedRows(const BrowserItemList &rows);

    Document &m_document;
    SortDescriptorList m_tableSortDescriptors;
    // The last sort of the table's content: the rows given and the result.
    struct LastSort {
        BrowserItemList source;
        SortDescriptor descriptor;
        BrowserItemList sorted;
    };
    std::optional<LastSort> m_lastSort;
    // A sort under way on a worker (its `sorted` still empty).
    std::optional<LastSort> m_pendingSort;
};

} // namespace vantrel
