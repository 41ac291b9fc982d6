/*
 * Checks the table occurrence list. Each Table of the relationship graph gives one item, in
 * document order, and its seven detail values (id, layout count, base table, color, relationship
 * count, remote flag and remote file) are filled at build time. A file with no occurrences gives a
 * lone "No Found Items" indicator. The list comes out the same from a node deep inside the report
 * as from its root, and the real samples check count and order against the XPath reading.
 */
#include "catalogfixture.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

TEST(TableOccurrenceCatalog, ListsEveryOccurrenceWithItsFacts)
{
    // The lambda keeps the seven keys in one place. Every value is text, so counts and flags
    // compare as strings such as "2" and "False".
    const auto row = [](const char *id, const char *layouts, const char *base, const char *color,
                         const char *relationships, const char *remote, const char *remoteFile) {
        return DetailData {
            { QStringLiteral("COMMON_FMPID"), QString::fromUtf8(id) },
            { QStringLiteral("TABLEOCCURRENCE_LayoutCount"), QString::fromUtf8(layouts) },
            { QStringLiteral("TABLEOCCURRENCE_BaseTable"), QString::fromUtf8(base) },
            { QStringLiteral("TABLEOCCURRENCE_Color"), QString::fromUtf8(color) },
            { QStringLiteral("TABLEOCCURRENCE_RelationshipCount"), QString::fromUtf8(relationships) },
            { QStringLiteral("TABLEOCCURRENCE_Remote"), QString::fromUtf8(remote) },
            { QStringLiteral("TABLEOCCURRENCE_RemoteFile"), QString::fromUtf8(remoteFile) },
        };
    };
    // Listed in the order of the Table elements, which is the order the items must have.
    const QList<std::pair<QString, DetailData>> expected = {
        // Used by a top-level layout and one two folders deep; a self-join
        // counts both of its sides.
        { QStringLiteral("Orders"), row("1065089", "2", "Orders", "#777777", "3", "False", "") },
        { QStringLiteral("Lines"), row("1065090", "0", "Lines", "#FF0000", "1", "False", "") },
        // The file reference's name holds an apostrophe.
        { QStringLiteral("Customers"), row("1065091", "1", "Customers", "#00AA00", "0", "True", "Sales.fmp12") },
        // A reference of that name exists, but not with that id.
        { QStringLiteral("Ghost"), row("1065092", "0", "Archive", "#0000FF", "0", "True", "") },
    };

    const BrowserItemList items = shopController()->buildBrowserItemListForTableOccurrences(shopRoot());
    ASSERT_EQ(items.size(), expected.size());
    // Table nodes in document order, used to check that each item points at its own element.
    const XmlNodeList tables = xpathNodes(shopRoot(), "/FMPReport/File/RelationshipGraph/TableList/Table");
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(items[i]->name, expected[i].first);
        EXPECT_EQ(items[i]->code, XMLQueryType::tableOccurrence);
        EXPECT_EQ(items[i]->xmlNode, tables[i]);
        EXPECT_EQ(items[i]->detailData, expected[i].second);
        // Details are filled during the build, so the flag is already set.
        EXPECT_TRUE(items[i]->detailsPulled);
        EXPECT_EQ(items[i]->queryController.lock(), shopController());
    }
}

TEST(TableOccurrenceCatalog, AnyNodeOfTheReportWillDo)
{
    const XmlNode deepNode = xpathFirstNode(shopRoot(), "//Script[@name='Branching']/StepList/Step");
    ASSERT_TRUE(deepNode);
    // A step node deep inside a script gives the same four occurrences as the root.
    const BrowserItemList items = shopController()->buildBrowserItemListForTableOccurrences(deepNode);
    ASSERT_EQ(items.size(), 4);
    // Index 2 is Customers, the remote occurrence.
    EXPECT_EQ(items[2]->detailData.value(QStringLiteral("TABLEOCCURRENCE_RemoteFile")), QStringLiteral("Sales.fmp12"));
}

TEST(TableOccurrenceCatalog, FileWithoutOccurrencesGivesNoFoundItems)
{
    const auto controller = controllerForReports({ { QStringLiteral("Bare.fmp12"),
        "<FMPReport><File name=\"Bare.fmp12\"><RelationshipGraph><TableList/></RelationshipGraph></File></FMPReport>",
        10 } });
    // The file has a TableList with no Table in it.
    const BrowserItemList items = controller->buildBrowserItemListForTableOccurrences(
        controller->xmlFileDataArray().first()->xmlDocument->node());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->name, QStringLiteral("No Found Items"));
    EXPECT_EQ(items[0]->code, XMLQueryType::nothingfoundindicator);
    EXPECT_FALSE(items[0]->xmlNode);
}

TEST(TableOccurrenceCatalog, RealReportsListEveryOccurrenceInOrder)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    for (const QString &summary : realSampleSummaries()) {
        SCOPED_TRACE(summary.toStdString());
        const QueryControllerPtr controller = loadDDRIntoController(summary);
        for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
            const XmlNode root = file->xmlDocument->node();
            const XmlNodeList tables = xpathNodes(root, "/FMPReport/File/RelationshipGraph/TableList/Table");
            const BrowserItemList items = controller->buildBrowserItemListForTableOccurrences(root);
            // With no Table elements, the list is a single indicator item.
            if (tables.isEmpty()) {
                ASSERT_EQ(items.size(), 1);
                EXPECT_EQ(items[0]->code, XMLQueryType::nothingfoundindicator);
                continue;
            }
            ASSERT_EQ(items.size(), tables.size());
            for (qsizetype i = 0; i < items.size(); ++i) {
                EXPECT_EQ(items[i]->xmlNode, tables[i]);
                // All seven detail keys are present for every real occurrence, including those
                // whose values are empty.
                EXPECT_EQ(items[i]->detailData.size(), 7);
            }
        }
    }
}
