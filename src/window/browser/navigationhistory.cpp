/*
 * Turns the browser's navigation actions into calls of Document::selectBrowserRow with a row and a
 * column. It reads the document's selection path, table and state directly. Back, the path
 * control, explore and the reference lookups each work out which row of which level to select. A
 * new level's column is the selection path's length, one past the deepest selected level.
 */
#include "window/browser/navigationhistory.h"

#include "platform/logging.h"
#include "query/usage/usage.h"
#include "window/browser/browsertableview.h"
#include "window/browser/document.h"

namespace vantrel {

NavigationHistory::NavigationHistory(Document &document)
    : m_document(document)
{ }

void NavigationHistory::selectedPathControl(int level)
{
    // One row per selected level, outermost first.
    const QList<int> current = m_document.firstBrowserSelectionIndexPath();
    if (current.isEmpty()) {
        qCDebug(lcApp) << "     currently no rows selected";
        return;
    }
    // For example, with path [3, 0, 5], level 1 selects row 0 in column 1; level 3 or -1 does
    // nothing.
    if (level < 0 || level >= current.size())
        return;
    m_document.selectBrowserRow(current.at(level), level);
}

void NavigationHistory::menuSelectedExplore()
{
    // A negative row means no row was clicked; the detail selection is then emptied.
    const int row = m_document.m_table->clickedRow();
    qCDebug(lcApp) << "--Clicked row = " << row;
    if (row < 0 || row >= m_document.m_state.tableViewContentArray.size()) {
        m_document.m_state.selectedDetailBrowserItemArray.clear();
        return;
    }
    m_document.selectTableRows({ row });
    // The detail selection becomes just the clicked item, which is then looked up among the
    // current item's children.
    m_document.m_state.selectedDetailBrowserItemArray = { m_document.m_state.tableViewContentArray.at(row) };
    selectItemInNextBrowserLayer(m_document.m_state.selectedDetailBrowserItemArray);
}

void NavigationHistory::locateScriptReference(const QString &key)
{
    // The key is captured by reference; the lambda lives only for this call.
    selectChildrenWhere(key, [&key](const BrowserItem &child) {
        return child.xmlNode && Usage::scriptReferenceKeyForNode(child.xmlNode) == key;
    });
}

void NavigationHistory::locateReportCardReference(const QString &key)
{
    selectChildrenWhere(key, [&key](const BrowserItem &child) { return child.idManual == key; });
}

void NavigationHistory::selectChildrenWhere(const QString &key, const std::function<bool(const BrowserItem &)> &matches)
{
    const BrowserItemPtr current = m_document.m_state.lastSelectedRealObject;
    if (!current)
        return;
    qCDebug(lcApp) << "--Looking for String - " << key;
    // For example, with two selected levels the children show in column 2.
    const int column = int(m_document.m_selectionPath.size());
    const BrowserItemList children = current->children;
    for (int row = 0; row < children.size(); ++row) {
        // selectBrowserRow is called once for each match, in row order.
        if (matches(*children.at(row))) {
            qCDebug(lcApp) << "----Found matching name - row " << row;
            m_document.selectBrowserRow(row, column);
        }
    }
}

void NavigationHistory::selectItemInNextBrowserLayer(const BrowserItemList &items)
{
    const BrowserItemPtr current = m_document.m_state.lastSelectedRealObject;
    if (!current || items.isEmpty())
        return;
    // Only the first item is looked for; an item that is not a child of the current item selects
    // nothing.
    const qsizetype position = current->children.indexOf(items.first());
    if (position < 0) {
        qCDebug(lcApp) << "selectItemInNextBrowserLayer - ordinal == nil";
        return;
    }
    m_document.selectBrowserRow(int(position), int(m_document.m_selectionPath.size()));
}

void NavigationHistory::BackButton_Click()
{
    qCInfo(lcApp) << "BackButton_Click - Start";
    // The selection path itself gives the depth, whatever the names hold.
    const int levels = int(m_document.m_selectionPath.size());
    // With one level or none there is nothing to go back to.
    if (levels <= 1)
        return;
    // For example, path [3, 0, 5] gives levels 3 and selects row 0 in column 1, dropping the last
    // level.
    m_document.selectBrowserRow(m_document.m_selectionPath.at(levels - 2), levels - 2);
}

} // namespace vantrel
