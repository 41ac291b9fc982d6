/*
 * Remembers the browser path and the table view selection across a Refresh, by item identifiers
 * rather than by rows. The store methods write into the shared DocumentState. The restore methods
 * read it back after new content arrives, drive the host through selectBrowserRow and
 * selectTableRows, and then clear what they used. So a store must come before the content is
 * replaced, and a restore must come after.
 */
#include "loading/selectionmemory.h"

#include "loading/browseroperations.h"
#include "loading/documentstate.h"
#include "loading/importhost.h"
#include "platform/logging.h"
#include "platform/preferencekeys.h"
#include "platform/preferencestore.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

// Used only to build trace text.
QString describe(const QList<RestorationMemoryNode> &nodes)
{
    QStringList parts;
    for (const RestorationMemoryNode &node : nodes)
        parts.append(QStringLiteral("{id: %1, filterText: %2, filterSetting: %3, freeformSearchText: %4}")
                         .arg(node.id, node.filterText, node.filterSetting, node.freeformSearchText));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

SelectionMemory::SelectionMemory(DocumentState &state, ImportHost &host)
    : m_state(state)
    , m_host(host)
{
}

// Follows the host's first selection index path level by level, recording at each level the chosen
// item's identifier, filter and search text, then moving into that item's children. An
// out-of-range row ends the walk, so only the valid start of the path is kept. For example, the
// path [2, 0] saves item 2, then child 0 of item 2.
void SelectionMemory::storeCurrentBrowserSelection()
{
    m_state.restorationMemoryNodeArray.clear();
    BrowserItemList current = m_state.browserContent;
    for (const int row : m_host.firstBrowserSelectionIndexPath()) {
        if (row < 0 || row >= current.size())
            break;
        const BrowserItemPtr item = current.at(row);
        m_state.restorationMemoryNodeArray.append(
            {item->identifier(), item->filterText, item->filterSetting, item->freeformSearchText});
        current = item->children;
    }
    qCDebug(lcImport) << "currentBrowserSelectionIndexNames = " << describe(m_state.restorationMemoryNodeArray);
}

// Identifiers are stored instead of row numbers, so the selection can be found again after rows
// move.
void SelectionMemory::storeCurrentTableViewSelection()
{
    qCDebug(lcImport) << "storeCurrentTableViewSelection - row " << m_state.selectedDetailRowNumber;
    QStringList ids;
    for (const BrowserItemPtr &item : std::as_const(m_state.selectedDetailBrowserItemArray))
        ids.append(item->identifier());
    m_state.currentTableViewSelectionIDs = ids;
}

// For each remembered level, reloads that browser column and selects the first row with the
// remembered identifier. It then searches the children of the object now last selected. The loop
// reads a copy of the levels.
void SelectionMemory::restoreBrowserSelectionFromSelectionIndexNames()
{
    qCDebug(lcImport) << "restoreBrowserSelectionFromSelectionIndexNames:";
    BrowserItemList current = m_state.browserContent;
    const QList<RestorationMemoryNode> levels = m_state.restorationMemoryNodeArray;
    for (int level = 0; level < levels.size(); ++level) {
        const RestorationMemoryNode &memory = levels.at(level);
        if (m_host.hasBrowser())
            m_host.reloadBrowserColumn(level);
        qCDebug(lcImport) << "--Looking for String - " << memory.id;
        for (int row = 0; row < current.size(); ++row) {
            qCDebug(lcImport) << "  --checking string: " << current.at(row)->name;
            if (current.at(row)->identifier() != memory.id)
                continue;
            qCDebug(lcImport) << "----Found matching name - row " << row;
            selectBrowserRow(m_host, row, level);
            // A null last selected object gives an empty list, so no deeper level can match.
            current = m_state.lastSelectedRealObject ? m_state.lastSelectedRealObject->children : BrowserItemList();
            qCDebug(lcImport) << "--BREAKING - next layer has " << current.size() << " elements";
            break;
        }
        // The search text is replayed after the level's row has been chosen.
        if (!memory.freeformSearchText.isEmpty())
            m_host.runFreeformSearch(memory.freeformSearchText);
        // Filter values are written onto the item itself, not passed through the host.
        if (m_state.lastSelectedRealObject) {
            m_state.lastSelectedRealObject->filterSetting = memory.filterSetting;
            m_state.lastSelectedRealObject->filterText = memory.filterText;
        }
    }
    // Clearing here stops a later import from replaying the same path.
    m_state.restorationMemoryNodeArray.clear();
    qCDebug(lcImport) << "restoreBrowserSelectionFromSelectionIndexNames: - ENDING";
}

void SelectionMemory::restoreCurrentTableViewSelection()
{
    qCDebug(lcImport) << "restoreCurrentTableViewSelection - row " << m_state.selectedDetailRowNumber;
    if (m_state.currentTableViewSelectionIDs.isEmpty())
        return;
    qCDebug(lcImport) << "-- yep! restore. ids: " << m_state.currentTableViewSelectionIDs;
    // The saved ids become a set, and the rows come out in ascending table order. For example,
    // saved {a, c} against rows [a, b, c] gives rows [0, 2]; ids no longer present are dropped.
    const QSet<QString> ids(m_state.currentTableViewSelectionIDs.cbegin(), m_state.currentTableViewSelectionIDs.cend());
    QList<int> rows;
    const QStringList rowIds = identifiersOf(m_state.tableViewContentArray);
    for (int row = 0; row < rowIds.size(); ++row) {
        const QString &id = rowIds.at(row);
        qCDebug(lcImport) << "  -- comparing to id: " << id;
        if (ids.contains(id)) {
            qCDebug(lcImport) << "         PING";
            rows.append(row);
        }
    }
    if (m_host.hasTableView())
        m_host.selectTableRows(rows);
    // The saved ids are cleared even when there is no table view to select in.
    m_state.currentTableViewSelectionIDs.clear();
}

// Selects row 0 of column 0, then the last row of column 1, then each report card row of column 2.
void SelectionMemory::forceRunReportCardIfPreferred()
{
    if (!PreferenceStore::shared().boolValue(PreferenceKey::NavAutoRunReportCard)) {
        qCDebug(lcImport) << "forceRunReportCardIfPreferred: NO";
        return;
    }
    qCDebug(lcImport) << "forceRunReportCardIfPreferred: YES";
    selectBrowserRow(m_host, 0, 0);
    if (!m_state.lastSelectedRealObject)
        return;
    const int childCount = int(m_state.lastSelectedRealObject->children.size());
    // Without children there is no column 1 row to select, so the method stops.
    if (childCount == 0)
        return;
    selectBrowserRow(m_host, childCount - 1, 1);
    const BrowserItemPtr parent = m_state.lastSelectedRealObject;
    if (!parent)
        return;
    const BrowserItemList children = parent->children;
    for (int row = 0; row < children.size(); ++row) {
        const XMLQueryType code = children.at(row)->code;
        // selectBrowserRow is called once for every child that has either report card code.
        if (code == XMLQueryType::reportCard || code == XMLQueryType::reportCard_AGGREGATE)
            selectBrowserRow(m_host, row, 2);
    }
}

} // namespace vantrel
