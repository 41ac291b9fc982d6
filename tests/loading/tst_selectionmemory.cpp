/*
 * Tests that the selection memory carries the browser selection across a reload from the summary
 * and replays it onto the newly built items. fixtureChildren is installed as the host's children
 * provider before each open. Every file therefore expands into the same Tables and Report Card
 * entries, and Tables into the document's base tables. Beyond the full round trip of path,
 * filters, freeform search and table rows, the tests cover a remembered level that no longer
 * matches, the NavAutoRunReportCard preference and the default first-row selection.
 */
#include "importharness.h"

#include "model/xpathhelpers.h"
#include "platform/preferencestore.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Stands in for the query engine's children: a file shows "Tables" and a
// "Report Card" entry; "Tables" lists the base tables.
BrowserItemList fixtureChildren(const BrowserItemPtr &item)
{
    // Any other code gets an empty list, so table items are leaves here.
    BrowserItemList children;
    if (item->code == XMLQueryType::file) {
        children.append(BrowserItem::create(QStringLiteral("Tables"), XMLQueryType::tables, item->xmlNode, {}));
        children.append(
            BrowserItem::create(QStringLiteral("Report Card"), XMLQueryType::reportCard, item->xmlNode, {}));
    } else if (item->code == XMLQueryType::tables) {
        // The XPath is absolute, so the base tables come from the whole document that the Tables
        // item's node belongs to.
        for (const XmlNode &table : xpathNodes(item->xmlNode, "/FMPReport/File/BaseTableCatalog/BaseTable"))
            children.append(BrowserItem::create(attributeValue(table, "name"), XMLQueryType::table, table, {}));
    }
    return children;
}

QStringList names(const BrowserItemList &items)
{
    QStringList result;
    for (const BrowserItemPtr &item : items)
        result.append(item->name);
    return result;
}

} // namespace

TEST(SelectionMemory, RefreshComesBackToThePathFiltersAndTableRows)
{
    ImportHarness h;
    // Installed before open so the very first expansion already uses the fixture.
    h.host.childrenProvider = fixtureChildren;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("multi/Summary.xml"))));

    // Results, Single Files, File10.fmp12, Tables; then two of its rows.
    h.host.selectBrowserRow(0, 0);
    // Arguments are row then level, as the restored selectionPath {0, 0, 4, 0} bears out.
    h.host.selectBrowserRow(0, 1);
    h.host.selectBrowserRow(4, 2);
    ASSERT_EQ(h.state.lastSelectedRealObject->name, QStringLiteral("File10.fmp12"));
    h.host.selectBrowserRow(0, 3);
    const BrowserItemPtr oldTables = h.state.lastSelectedRealObject;
    ASSERT_EQ(oldTables->name, QStringLiteral("Tables"));
    oldTables->filterText = QStringLiteral("er");
    oldTables->filterSetting = QStringLiteral("Comment");
    oldTables->freeformSearchText = QStringLiteral("cust");
    // Rows 0 and 2 of the fixture's base tables are Customers and Items.
    h.host.selectTableRows({0, 2});
    ASSERT_EQ(names(h.state.selectedDetailBrowserItemArray),
              (QStringList{QStringLiteral("Customers"), QStringLiteral("Items")}));

    // Memory is captured before reloading: four path levels and two table row IDs. The reload
    // finishes later, so the test waits for the second completed load.
    h.process.reloadFromSummary();
    EXPECT_EQ(h.state.restorationMemoryNodeArray.size(), 4);
    EXPECT_EQ(h.state.currentTableViewSelectionIDs.size(), 2);
    ASSERT_TRUE(processEventsUntil([&] { return h.done == 2; }));

    EXPECT_EQ(h.host.selectionPath, (QList<int>{0, 0, 4, 0}));
    const BrowserItemPtr tables = h.state.lastSelectedRealObject;
    ASSERT_TRUE(tables);
    // A different object with the same name shows the restored selection is found from what was
    // remembered, not kept by pointer.
    EXPECT_NE(tables, oldTables);
    EXPECT_EQ(tables->name, QStringLiteral("Tables"));
    EXPECT_EQ(tables->filterText, QStringLiteral("er"));
    EXPECT_EQ(tables->filterSetting, QStringLiteral("Comment"));
    EXPECT_EQ(h.host.freeformSearches, QStringList{QStringLiteral("cust")});
    EXPECT_EQ(h.host.selectedTableRows, (QList<int>{0, 2}));
    EXPECT_EQ(names(h.state.selectedDetailBrowserItemArray),
              (QStringList{QStringLiteral("Customers"), QStringLiteral("Items")}));
    // Both memories are emptied once replayed, so a later refresh does not apply them again.
    EXPECT_TRUE(h.state.restorationMemoryNodeArray.isEmpty());
    EXPECT_TRUE(h.state.currentTableViewSelectionIDs.isEmpty());
}

TEST(SelectionMemory, LevelThatNoLongerMatchesSelectsNothingButKeepsGoing)
{
    ImportHarness h;
    h.host.childrenProvider = fixtureChildren;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("single/Summary.xml"))));
    // Each entry holds an identifier, then filter text and filter setting; the second entry names
    // a file that is not in the loaded summary.
    h.state.restorationMemoryNodeArray = {
        {QStringLiteral("/files"), QString(), QStringLiteral("Name"), QString()},
        {QStringLiteral("file:Renamed.fp7"), QStringLiteral("x"), QStringLiteral("Name"), QString()},
    };
    h.process.selectionMemory().restoreBrowserSelectionFromSelectionIndexNames();

    // The unmatched level adds no row to the path, and restoring carries on to the end rather than
    // stopping with an error.
    EXPECT_EQ(h.host.selectionPath, QList<int>{0});
    // The unmatched level's filter lands on the item selected last.
    EXPECT_EQ(h.state.lastSelectedRealObject->name, QStringLiteral("Single Files"));
    EXPECT_EQ(h.state.lastSelectedRealObject->filterText, QStringLiteral("x"));
    EXPECT_TRUE(h.state.restorationMemoryNodeArray.isEmpty());
}

TEST(SelectionMemory, AutoRunReportCardSelectsTheLastFilesReportCard)
{
    // Set before the open, which performs the automatic selection, and removed right after so
    // later tests see the default.
    PreferenceStore::shared().setBool(QStringLiteral("NavAutoRunReportCard"), true);
    ImportHarness h;
    h.host.childrenProvider = fixtureChildren;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("single/Summary.xml"))));
    PreferenceStore::shared().remove(QStringLiteral("NavAutoRunReportCard"));

    // Single Files, its last child Solo.fp7, then its report card entry.
    EXPECT_EQ(h.host.selectionPath, (QList<int>{0, 1, 1}));
    ASSERT_TRUE(h.state.lastSelectedRealObject);
    EXPECT_EQ(h.state.lastSelectedRealObject->code, XMLQueryType::reportCard);
}

TEST(SelectionMemory, WithoutThePreferenceOnlyTheFirstRowIsSelected)
{
    ImportHarness h;
    h.host.childrenProvider = fixtureChildren;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("single/Summary.xml"))));
    // Without the preference the path stops at row 0, the first top-level entry.
    EXPECT_EQ(h.host.selectionPath, QList<int>{0});
    EXPECT_EQ(h.state.lastSelectedRealObject, h.state.browserContent.first());
}
