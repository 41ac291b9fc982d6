/*
 * Checks buildBrowserItemListForIndexedFields and locateReferencesIndicatingIndexingShouldBeOn on
 * the indexing fixture, which holds Main.Data.fmp12 and Remote.fmp12, and on sample exports. For a
 * base table the list holds one item per indexed field with five detail values. Each item's
 * children are the places that use the field, first through other files and then through local
 * occurrences. A table with no indexed fields gets a single marker item instead. Tests find tables
 * by name, compare children in order with nodes found by XPath, and checkEveryTable repeats the
 * general checks on every table of every loaded file.
 */
#include "common/loadedddr.h"
#include "common/testpaths.h"

#include "model/elementkinds.h"
#include "model/xpathhelpers.h"

#include <QtCore/QDirIterator>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Compared in this order with detailData.keys(), so any extra, missing or reordered key fails.
const QStringList kIndexedFieldKeys = {
    QStringLiteral("TABLEFIELD_Comment"),
    QStringLiteral("TABLEFIELD_FMPFieldType"),
    QStringLiteral("TABLEFIELD_Indexed"),
    QStringLiteral("TABLEFIELD_Indicators"),
    QStringLiteral("TABLEFIELD_TableName"),
};

class IndexedFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        controller = test::loadDDRIntoController(test::fixturePath(QStringLiteral("indexing/Summary.xml")));
        main = test::loadedFile(controller, QStringLiteral("Main.Data.fmp12"));
        remote = test::loadedFile(controller, QStringLiteral("Remote.fmp12"));
        ASSERT_TRUE(main && main->xmlDocument);
        ASSERT_TRUE(remote && remote->xmlDocument);
    }

    static XmlNode at(const XMLFileDataPtr &file, const char *xpath)
    {
        const XmlNode node = xpathFirstNode(file->xmlDocument->node(), xpath);
        // EXPECT rather than ASSERT, so a missing node is reported and the null node then fails
        // the list comparison as well.
        EXPECT_FALSE(node.isNull()) << xpath;
        return node;
    }

    XmlNode baseTable(const XMLFileDataPtr &file, const QString &name) const
    {
        // xpathLiteral turns the name into an XPath string literal, so a table name that holds a
        // quote cannot end the predicate early.
        return xpathFirstNode(file->xmlDocument->node(),
            QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[@name=") + xpathLiteral(name)
                + QLatin1Char(']'));
    }

    static XmlNodeList nodesOf(const BrowserItemList &items)
    {
        // Keeps order, unlike a set, because the tests below check the order of references too.
        XmlNodeList nodes;
        for (const BrowserItemPtr &item : items)
            nodes.append(item->xmlNode);
        return nodes;
    }

    QueryControllerPtr controller;
    XMLFileDataPtr main;
    XMLFileDataPtr remote;
};

TEST_F(IndexedFields, ListsIndexedFieldsWithTheirFiveKeys)
{
    const BrowserItemList items = controller->buildBrowserItemListForIndexedFields(baseTable(main, u"Items"_s));
    // The table has more fields than these three; the existing comment below names those left out.
    ASSERT_EQ(items.size(), 3);

    struct Expected {
        const char *name;
        const char *type;
        const char *comment;
        const char *indexed;
        const char *indicators;
    };
    // Notes (index None), Label (no Storage) and NoIndexAttribute are left out.
    const Expected expected[] = {
        { "ItemID", "Number", "Primary key", "All", "5" },
        { "Code", "Text", "", "Minimal", "6" },
        { "Unused", "Text", "", "All", "0" },
    };
    for (int i = 0; i < 3; ++i) {
        const BrowserItem &item = *items[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(item.name, QString::fromUtf8(expected[i].name));
        // The item's name comes from the field's own name attribute.
        EXPECT_EQ(attributeValue(item.xmlNode, "name"), item.name);
        EXPECT_EQ(item.code, queryTypeForNode(item.xmlNode));
        // Details are already filled in when the list is built, and the weak controller pointer
        // still points to the live controller.
        EXPECT_TRUE(item.detailsPulled);
        EXPECT_EQ(item.queryController.lock(), controller);
        EXPECT_EQ(item.detailData.keys(), kIndexedFieldKeys);
        // Every field item carries the name of its base table.
        EXPECT_EQ(item.detailData.value(u"TABLEFIELD_TableName"_s), u"Items"_s);
        EXPECT_EQ(item.detailData.value(u"TABLEFIELD_FMPFieldType"_s), QString::fromUtf8(expected[i].type));
        EXPECT_EQ(item.detailData.value(u"TABLEFIELD_Comment"_s), QString::fromUtf8(expected[i].comment));
        EXPECT_EQ(item.detailData.value(u"TABLEFIELD_Indexed"_s), QString::fromUtf8(expected[i].indexed));
        EXPECT_EQ(item.detailData.value(u"TABLEFIELD_Indicators"_s), QString::fromUtf8(expected[i].indicators));
    }
}

TEST_F(IndexedFields, ReferencesComeThroughOtherFilesFirstThenLocalOccurrencesInOrder)
{
    const BrowserItemList items = controller->buildBrowserItemListForIndexedFields(baseTable(main, u"Items"_s));
    ASSERT_EQ(items.size(), 3);

    // Code: the remote step through MainRef (not the ones through Elsewhere or
    // the remote file's own table), then per local occurrence Items, Items 2
    // and It's "quoted": find request, join, field object, value list, step.
    const XmlNodeList codeOwners = {
        at(remote, "/FMPReport/File/ScriptCatalog/Script/StepList/Step[1]"),
        at(main, "/FMPReport/File/ScriptCatalog/Script/StepList/Step[1]"),
        at(main, "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship[1]"),
        at(main, "/FMPReport/File/LayoutCatalog/Layout/Object[@key='1']"),
        at(main, "/FMPReport/File/ValueListCatalog/ValueList[1]"),
        at(main, "/FMPReport/File/ScriptCatalog/Script/StepList/Step[4]"),
    };
    // Children of Code, the second item; the order follows the existing comment above.
    EXPECT_EQ(nodesOf(items[1]->children), codeOwners);

    // ItemID: two uses in one stored find request give two items, one per
    // Field; the import counts only its Match field.
    const XmlNodeList itemIdOwners = {
        at(main, "/FMPReport/File/ScriptCatalog/Script/StepList/Step[1]"),
        at(main, "/FMPReport/File/LayoutCatalog/Layout/Object[@key='2']"),
        at(main, "/FMPReport/File/ScriptCatalog/Script/StepList/Step[5]"),
        at(main, "/FMPReport/File/ScriptCatalog/Script/StepList/Step[7]"),
        at(main, "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship[1]"),
    };
    EXPECT_EQ(nodesOf(items[0]->children), itemIdOwners);

    // Every owner from both lists must carry its node's kind, a nonempty name and the controller.
    for (const BrowserItemPtr &reference : items[0]->children + items[1]->children) {
        EXPECT_EQ(reference->code, queryTypeForNode(reference->xmlNode));
        EXPECT_FALSE(reference->name.isEmpty());
        EXPECT_EQ(reference->queryController.lock(), controller);
    }
}

TEST_F(IndexedFields, UnreferencedFieldGetsTheSubCategoriesOfItsKind)
{
    const BrowserItemList items = controller->buildBrowserItemListForIndexedFields(baseTable(main, u"Items"_s));
    ASSERT_EQ(items.size(), 3);
    // Unused is indexed but has indicator count 0, so its children come from the ordinary
    // subcategories of its kind rather than from references.
    const BrowserItem &unused = *items[2];
    // The expected children come from batchChildrenForXMLQuery for the same kind and node, and
    // they are compared by name and kind only.
    const BrowserItemList expected = controller->batchChildrenForXMLQuery(unused.code, unused.xmlNode);
    ASSERT_EQ(unused.children.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(unused.children[i]->name, expected[i]->name);
        EXPECT_EQ(unused.children[i]->code, expected[i]->code);
    }
}

TEST_F(IndexedFields, TableWithoutIndexedFieldsGivesOneMarker)
{
    const BrowserItemList items = controller->buildBrowserItemListForIndexedFields(baseTable(main, u"Log"_s));
    ASSERT_EQ(items.size(), 1);
    // A marker with no node, no controller, no children and details already pulled, so nothing
    // tries to expand it.
    EXPECT_EQ(items[0]->name, u"No Indexed Fields"_s);
    EXPECT_EQ(items[0]->code, XMLQueryType::nothingfoundindicator);
    EXPECT_TRUE(items[0]->xmlNode.isNull());
    EXPECT_TRUE(items[0]->queryController.expired());
    EXPECT_TRUE(items[0]->children.isEmpty());
    EXPECT_TRUE(items[0]->detailsPulled);

    // A null table node gives an empty list, not a marker.
    EXPECT_TRUE(controller->buildBrowserItemListForIndexedFields(XmlNode()).isEmpty());
}

TEST_F(IndexedFields, OwnFileIsFoundByItsDocument)
{
    // The remote file's own Items table is used only through its local
    // occurrence; the main file has no file reference back to it.
    const BrowserItemList items = controller->buildBrowserItemListForIndexedFields(baseTable(remote, u"Items"_s));
    ASSERT_EQ(items.size(), 1);
    // The only reference is a step in the remote file itself; the main file has no file reference
    // back to it, so it contributes none.
    EXPECT_EQ(nodesOf(items[0]->children),
        XmlNodeList { at(remote, "/FMPReport/File/ScriptCatalog/Script/StepList/Step[3]") });
    // The indicator count matches the single reference found.
    EXPECT_EQ(items[0]->detailData.value(u"TABLEFIELD_Indicators"_s), u"1"_s);
}

struct LocateCase {
    const char *label;
    const char *toName;
    const char *baseTable;
    // Keys have the form table::field, for example Items::Code.
    QMap<QString, int> counts; // key -> number of items; absent keys must be absent
};

TEST_F(IndexedFields, LocatesOnlyTheUsesThatCallForAnIndex)
{
    const LocateCase cases[] = {
        // Unused stays absent: its find request is not restored, its step is
        // disabled, its field objects have bit 2048 clear or display type 2.
        { "local occurrence", "Items", "Items", { { u"Items::Code"_s, 3 }, { u"Items::ItemID"_s, 2 } } },
        { "second occurrence", "Items 2", "Items", { { u"Items::Code"_s, 1 }, { u"Items::ItemID"_s, 3 } } },
        { "both quote kinds in the name", "It's \"quoted\"", "Items", { { u"Items::Code"_s, 1 } } },
        // An import matches by its target table, whatever its fields name.
        { "import target table", "Log", "Log", { { u"Log::Unused"_s, 1 } } },
        { "no such occurrence", "Nowhere", "Items", {} },
    };
    for (const LocateCase &c : cases) {
        SCOPED_TRACE(c.label);
        // The arguments are the file to search, the table occurrence name, the base table name and
        // a source map, which is empty here.
        const auto found = controller->references().locateReferencesIndicatingIndexingShouldBeOn(
            main, QString::fromUtf8(c.toName), QString::fromUtf8(c.baseTable), {});
        QMap<QString, int> counts;
        // Each key is turned into the number of items found, so the map can be compared with the
        // expected counts at once.
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            counts.insert(it.key(), int(it.value().size()));
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_F(IndexedFields, LocateAppendsToTheSourceMap)
{
    const BrowserItemPtr earlier = BrowserItem::create();
    const BrowserItemPtr other = BrowserItem::create();
    const QMap<QString, BrowserItemList> source = { { u"Items::Code"_s, { earlier } }, { u"Other::X"_s, { other } } };

    const auto found
        = controller->references().locateReferencesIndicatingIndexingShouldBeOn(main, u"Items"_s, u"Items"_s, source);
    // Items::Code already held one earlier item; the three local uses found for Items are appended
    // after it, giving four.
    ASSERT_EQ(found.value(u"Items::Code"_s).size(), 4);
    EXPECT_EQ(found.value(u"Items::Code"_s).first(), earlier);
    // A key the search does not touch is passed through unchanged.
    EXPECT_EQ(found.value(u"Other::X"_s), BrowserItemList { other });

    // A freshly created file has no document, and the source map comes back exactly as it was
    // given.
    const XMLFileDataPtr unloaded = XMLFileData::create();
    const auto unchanged = controller->references().locateReferencesIndicatingIndexingShouldBeOn(
        unloaded, u"Items"_s, u"Items"_s, source);
    EXPECT_EQ(unchanged, source);
}

// Every base table of a loaded DDR lists cleanly; a listed field's count is
// the number of its references.
void checkEveryTable(const QueryControllerPtr &controller, int *referencedFields)
{
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        // Files that failed to load have no document and are skipped.
        if (!file->xmlDocument)
            continue;
        for (const XmlNode &table :
            xpathNodes(file->xmlDocument->node(), "/FMPReport/File/BaseTableCatalog/BaseTable")) {
            SCOPED_TRACE(file->fileName.toStdString() + " / " + attributeValue(table, "name").toStdString());
            const BrowserItemList items = controller->buildBrowserItemListForIndexedFields(table);
            ASSERT_FALSE(items.isEmpty());
            // A marker must stand alone; a table that has indexed fields never mixes in a marker.
            if (items.first()->code == XMLQueryType::nothingfoundindicator) {
                EXPECT_EQ(items.size(), 1);
                continue;
            }
            for (const BrowserItemPtr &item : items) {
                EXPECT_EQ(item->detailData.keys(), kIndexedFieldKeys);
                // A field with index None must never be listed.
                EXPECT_NE(item->detailData.value(u"TABLEFIELD_Indexed"_s), u"None"_s);
                const int indicators = item->detailData.value(u"TABLEFIELD_Indicators"_s).toInt();
                // Only fields with references are counted, and for them the indicator count must
                // equal the number of children.
                if (indicators > 0) {
                    EXPECT_EQ(indicators, item->children.size());
                    // Counted through the pointer so that callers can add up referenced fields
                    // over all tables and files.
                    ++*referencedFields;
                }
            }
        }
    }
}

TEST(IndexedFieldsOnSamples, SampleDDRFindsReferencesAcrossFiles)
{
    auto controller = test::loadDDRIntoController(test::sampleSummaryPath());
    int referenced = 0;
    checkEveryTable(controller, &referenced);
    // At least one field somewhere in the sample must have references.
    EXPECT_GT(referenced, 0);

    // Orders reaches the Customers table through its file reference, so some
    // of the customer key's references lie in the Orders report.
    const XMLFileDataPtr customers = test::loadedFile(controller, u"Customers.fmp12"_s);
    const XMLFileDataPtr orders = test::loadedFile(controller, u"Orders.fmp12"_s);
    ASSERT_TRUE(customers && orders);
    const XmlNode table = xpathFirstNode(
        customers->xmlDocument->node(), "/FMPReport/File/BaseTableCatalog/BaseTable[@name='Customers']");
    bool fromOrders = false;
    // Looks through every indexed field of Customers for a reference whose node lies in the Orders
    // report.
    for (const BrowserItemPtr &field : controller->buildBrowserItemListForIndexedFields(table)) {
        for (const BrowserItemPtr &reference : field->children)
            fromOrders = fromOrders || controller->fileDataForNode(reference->xmlNode) == orders;
    }
    EXPECT_TRUE(fromOrders);
}

TEST(IndexedFieldsOnSamples, RealExportsListEveryTable)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    QDirIterator summaries(
        test::ddrSamplesDir(), { QStringLiteral("Summary.xml") }, QDir::Files, QDirIterator::Subdirectories);
    int loaded = 0;
    while (summaries.hasNext()) {
        const QString path = summaries.next();
        SCOPED_TRACE(path.toStdString());
        auto controller = test::loadDDRIntoController(path);
        // The count is required by checkEveryTable but not checked here, since a real export may
        // have no referenced field.
        int referenced = 0;
        checkEveryTable(controller, &referenced);
        ++loaded;
    }
    // Fails when the sample directory holds no Summary.xml, so the loop cannot pass by running
    // zero times.
    EXPECT_GT(loaded, 0);
}

} // namespace
