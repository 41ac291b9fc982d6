/*
 * Implements ImportHost over plain fields: each operation logs a line to calls, and the browser
 * and table operations update DocumentState as a click would, keeping selectionPath as one chosen
 * row per column from column 0.
 */
#include "loading/recordingimporthost.h"

#include "loading/documentstate.h"

namespace vantrel {

RecordingImportHost::RecordingImportHost(DocumentState &state)
    : m_state(state)
{
}

bool RecordingImportHost::canShowSheet() const
{
    return windowPresent;
}

void RecordingImportHost::showOpenSummaryPanel(const OpenSummaryPanelRequest &request,
                                               std::function<void(std::optional<QString> path)> done)
{
    calls.append(QStringLiteral("open panel"));
    openPanelRequests.append(request);
    // done runs before this returns, taking the first queued answer; an empty queue answers with
    // no value, as a cancelled sheet.
    done(openPanelAnswers.isEmpty() ? std::nullopt : openPanelAnswers.takeFirst());
}

bool RecordingImportHost::hasBrowser() const
{
    return browserPresent;
}

void RecordingImportHost::browserContentChanged()
{
    calls.append(QStringLiteral("browserContent changed"));
}

void RecordingImportHost::reloadBrowserColumn(int column)
{
    calls.append(QStringLiteral("reload %1").arg(column));
    // Reloading a column drops the selection in it and to its right: path [2,1,0] reloaded at
    // column 1 becomes [2].
    if (column < selectionPath.size())
        selectionPath.resize(column);
}

void RecordingImportHost::selectBrowserRow(int row, int column)
{
    calls.append(QStringLiteral("select %1,%2").arg(row).arg(column));
    // A column can be selected only when each column to its left has a selection; a refused call
    // is still logged.
    if (!browserPresent || column > selectionPath.size())
        return;
    BrowserItemList list = m_state.browserContent;
    // Walks the chosen rows down to the requested column's list; a stale row number leaves the
    // state unchanged.
    for (int c = 0; c < column; ++c) {
        const int selected = selectionPath.at(c);
        if (selected < 0 || selected >= list.size())
            return;
        list = list.at(selected)->children;
    }
    if (row < 0 || row >= list.size())
        return;
    // Selecting replaces the rest of the path: [2,1,0] with row 3 in column 1 becomes [2,3].
    selectionPath.resize(column);
    selectionPath.append(row);

    const BrowserItemPtr item = list.at(row);
    m_state.lastSelectedRealObject = item;
    // The roots ("Single Files", "Results", "All Files") come with their
    // children; the window never pulls them.
    const bool root = item->code == XMLQueryType::files || item->code == XMLQueryType::aggregates;
    // Children are pulled at most once per item, and only when a provider is set.
    if (!item->detailsPulled && !root && childrenProvider) {
        item->setChildren(childrenProvider(item));
        item->detailsPulled = true;
    }
    // The table shows the new item's children with no rows selected.
    m_state.tableViewContentArray = item->children;
    m_state.selectedDetailBrowserItemArray.clear();
    m_state.selectedDetailRowNumber = -1;
    selectedTableRows.clear();
}

void RecordingImportHost::expandOutlineRow(int row)
{
    calls.append(QStringLiteral("expand %1").arg(row));
}

QList<int> RecordingImportHost::firstBrowserSelectionIndexPath() const
{
    return selectionPath;
}

void RecordingImportHost::setSearchFieldText(const QString &text)
{
    calls.append(QStringLiteral("search field \"%1\"").arg(text));
    searchFieldText = text;
}

void RecordingImportHost::runFreeformSearch(const QString &text)
{
    calls.append(QStringLiteral("freeform search \"%1\"").arg(text));
    freeformSearches.append(text);
    if (m_state.lastSelectedRealObject)
        m_state.lastSelectedRealObject->freeformSearchText = text;
}

bool RecordingImportHost::hasTableView() const
{
    return tableViewPresent;
}

void RecordingImportHost::selectTableRows(const QList<int> &rows)
{
    calls.append(QStringLiteral("select table rows %1").arg(rows.size()));
    selectedTableRows.clear();
    m_state.selectedDetailBrowserItemArray.clear();
    for (const int row : rows) {
        // Rows outside the table are skipped: rows [5,1] on a three-row table select only row 1,
        // and selectedDetailRowNumber becomes 1.
        if (row < 0 || row >= m_state.tableViewContentArray.size())
            continue;
        selectedTableRows.append(row);
        m_state.selectedDetailBrowserItemArray.append(m_state.tableViewContentArray.at(row));
    }
    m_state.selectedDetailRowNumber = selectedTableRows.isEmpty() ? -1 : selectedTableRows.first();
}

ProgressBar *RecordingImportHost::progressBar()
{
    // With progressBarPresent off this acts as a closed window, so queued ImportProgress work does
    // nothing.
    return progressBarPresent ? &bar : nullptr;
}

} // namespace vantrel
