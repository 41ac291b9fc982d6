/*
 * Tests populateLayoutObjectDetailData, which fills detail data for a whole list of layout object
 * items in one call. objectDetailData builds one item per object of the fixture's Order Detail
 * layout, leaving out parameter objects, and runs the generator over that list once. It caches the
 * results by each object's key attribute, and the tests look objects up by that key. The tests
 * cover the template key set, then fields, text objects, portals and containers, then a
 * sample-wide run that demands the template on every object.
 */
#include "familiesfixture.h"

#include "model/elementkinds.h"

using namespace vantrel;
using namespace vantrel::test;
using namespace vantrel::test::detail;

namespace {

using Expected = std::initializer_list<std::pair<const char *, const char *>>;

// Every layout object carries these keys whatever its type, even when a value is empty. Together
// with the common keys from expectedKeys and LAYOUTOBJECT_LocalCSSCount they make up the exact key
// set.
const std::initializer_list<const char *> kTemplateKeys = {
    "LAYOUTOBJECT_LayoutName",     "LAYOUTOBJECT_TableOccurrence",   "LAYOUTOBJECT_FieldName",
    "LAYOUTOBJECT_BaseTable",      "LAYOUTOBJECT_UnstoredFlag",      "LAYOUTOBJECT_RelationalSteps",
    "LAYOUTOBJECT_PredicateSteps", "LAYOUTOBJECT_SortSteps",         "LAYOUTOBJECT_PortalSort",
    "LAYOUTOBJECT_PortalFilter",   "LAYOUTOBJECT_LocalCSS",          "LAYOUTOBJECT_ConditionalFormattingCount",
    "LAYOUTOBJECT_ConditionalFormattingFlag", "LAYOUTOBJECT_HideConditionFlag", "LAYOUTOBJECT_TooltipFlag",
    "LAYOUTOBJECT_NonPrintingFlag", "LAYOUTOBJECT_ScriptTriggers",   "LAYOUTOBJECT_ObjectName",
    "LAYOUTOBJECT_EnterableBrowse", "LAYOUTOBJECT_EnterableFind",    "LAYOUTOBJECT_QuickFind",
    "LAYOUTOBJECT_DisplayType",    "LAYOUTOBJECT_Keyboard",          "LAYOUTOBJECT_ValueList",
    "LAYOUTOBJECT_Style",          "LAYOUTOBJECT_TOChain",
};

// The filled detail data of the fixture's layout objects, by object key.
const QMap<QString, DetailData> &objectDetailData()
{
    // The function-local static is built on its first call and shared by every test, so the
    // generator runs once for the whole file and no test may change the result.
    static const QMap<QString, DetailData> byKey = [] {
        BrowserItemList items;
        const XmlNode layout = familiesNode(QStringLiteral("//Layout[@name='Order Detail']"));
        // Objects under ParameterValues are left out, which leaves the sixteen objects the
        // layout's own ObjectCount reports.
        for (const XmlNode &object : xpathNodes(layout, ".//Object[not(parent::ParameterValues)]")) {
            // The object's type attribute chooses the query type, and so which branch of the
            // generator fills the item.
            items.append(BrowserItem::create(QStringLiteral("object"), layoutObjectQueryType(attributeValue(object, "type")),
                                             object, familiesController()));
            // Whatever an item held before is dropped.
            items.last()->detailData.insert(QStringLiteral("STALE_Key"), QStringLiteral("x"));
        }
        // One call over the whole list replaces each item's detailData. The STALE_Key inserted
        // above must be gone afterwards.
        familiesController()->detailDataGenerator().populateLayoutObjectDetailData(items);
        QMap<QString, DetailData> result;
        // QMap::insert replaces an existing entry, so objects sharing a key attribute would keep
        // only the last one.
        for (const BrowserItemPtr &item : items)
            result.insert(attributeValue(item->xmlNode, "key"), item->detailData);
        return result;
    }();
    return byKey;
}

// SCOPED_TRACE labels every failure with the object key. The assertion stops the check when the
// key is absent, since QMap::value then returns an empty DetailData.
void expectObject(const char *key, Expected expected)
{
    SCOPED_TRACE(std::string("object key ") + key);
    const DetailData data = objectDetailData().value(QString::fromLatin1(key));
    ASSERT_FALSE(data.isEmpty());
    for (const auto &[name, value] : expected)
        EXPECT_EQ(utf8(data.value(QString::fromLatin1(name))), value) << name;
}

// LAYOUTOBJECT_ElementCount is removed before comparing because only some objects get it. Every
// other key must match exactly, which also proves that no leftover key survives.
TEST(LayoutObjectDetailData, EveryObjectGetsTheTemplateTheCommonKeysAndTheFlags)
{
    QStringList expected = expectedKeys(kTemplateKeys, true);
    expected.append(QStringLiteral("LAYOUTOBJECT_LocalCSSCount"));
    std::sort(expected.begin(), expected.end());
    for (auto it = objectDetailData().cbegin(); it != objectDetailData().cend(); ++it) {
        QStringList keys = sortedKeys(it.value());
        keys.removeAll(QStringLiteral("LAYOUTOBJECT_ElementCount"));
        EXPECT_EQ(keys, expected) << "object key " << utf8(it.key());
        EXPECT_EQ(utf8(it.value().value(QStringLiteral("LAYOUTOBJECT_LayoutName"))), "Order Detail");
    }
    EXPECT_EQ(objectDetailData().size(), 16);
}

// A field on the layout's own occurrence has zero steps of each kind, and its chain is just
// "Orders". A stored field leaves UnstoredFlag empty rather than writing "False".
TEST(LayoutObjectDetailData, FieldOnTheLayoutsOwnOccurrence)
{
    expectObject("1", {{"LAYOUTOBJECT_TableOccurrence", "Orders"},
                       {"LAYOUTOBJECT_FieldName", "OrderID"},
                       {"LAYOUTOBJECT_BaseTable", "Orders"},
                       {"LAYOUTOBJECT_UnstoredFlag", ""},
                       {"LAYOUTOBJECT_RelationalSteps", "0"},
                       {"LAYOUTOBJECT_PredicateSteps", "0"},
                       {"LAYOUTOBJECT_SortSteps", "0"},
                       {"LAYOUTOBJECT_TOChain", "Orders"},
                       {"LAYOUTOBJECT_QuickFind", "Green"},
                       {"LAYOUTOBJECT_DisplayType", "Drop-down List"},
                       {"LAYOUTOBJECT_Keyboard", "Phone"},
                       {"LAYOUTOBJECT_ValueList", "Order Status"},
                       {"LAYOUTOBJECT_ObjectName", "order id"},
                       // Name written with a blank before and a line break after.
                       {"LAYOUTOBJECT_Style", "Accent"},
                       {"LAYOUTOBJECT_LocalCSS", "True"},
                       {"LAYOUTOBJECT_LocalCSSCount", "2"},
                       {"LAYOUTOBJECT_ConditionalFormattingCount", "2"},
                       // flags 16389 = 0x4005
                       {"LAYOUTOBJECT_ConditionalFormattingFlag", "True"},
                       {"LAYOUTOBJECT_HideConditionFlag", "True"},
                       {"LAYOUTOBJECT_TooltipFlag", "True"},
                       {"LAYOUTOBJECT_NonPrintingFlag", "False"},
                       {"LAYOUTOBJECT_ScriptTriggers", "OnObjectEnter, OnObjectExit"},
                       // FieldObj flags 20 = 0x14
                       {"LAYOUTOBJECT_EnterableBrowse", "False"},
                       {"LAYOUTOBJECT_EnterableFind", "False"},
                       {"LAYOUTOBJECT_PortalSort", ""}});
}

// Reaching the field through one relationship gives one relational and one predicate step, and the
// occurrences chained with a carriage return. A field with no display style, keyboard, local CSS
// or conditional formatting shows "UNDEFINED", "False" or empty as listed.
TEST(LayoutObjectDetailData, FieldsThroughARelationshipUnstoredOrWithoutQuickFind)
{
    expectObject("2", {{"LAYOUTOBJECT_BaseTable", "Lines"},
                       {"LAYOUTOBJECT_RelationalSteps", "1"},
                       {"LAYOUTOBJECT_PredicateSteps", "1"},
                       {"LAYOUTOBJECT_SortSteps", "0"},
                       {"LAYOUTOBJECT_TOChain", "Orders\rZeta"},
                       {"LAYOUTOBJECT_QuickFind", "Yellow"},
                       {"LAYOUTOBJECT_DisplayType", "UNDEFINED"},
                       {"LAYOUTOBJECT_Keyboard", "UNDEFINED"},
                       {"LAYOUTOBJECT_Style", "Default"},
                       {"LAYOUTOBJECT_LocalCSS", "False"},
                       {"LAYOUTOBJECT_LocalCSSCount", ""},
                       {"LAYOUTOBJECT_ConditionalFormattingCount", ""},
                       // No flags attribute: the four bits stay empty.
                       {"LAYOUTOBJECT_ConditionalFormattingFlag", ""},
                       {"LAYOUTOBJECT_TooltipFlag", ""},
                       {"LAYOUTOBJECT_EnterableBrowse", "True"},
                       {"LAYOUTOBJECT_EnterableFind", "True"}});
    // An unstored field gets UnstoredFlag "True" and a "Red" QuickFind colour.
    expectObject("3", {{"LAYOUTOBJECT_UnstoredFlag", "True"},
                       {"LAYOUTOBJECT_QuickFind", "Red"},
                       {"LAYOUTOBJECT_DisplayType", "Concealed Edit Box"},
                       {"LAYOUTOBJECT_Keyboard", "System Default"},
                       {"LAYOUTOBJECT_NonPrintingFlag", "True"},
                       {"LAYOUTOBJECT_HideConditionFlag", "False"}});
    expectObject("4", {{"LAYOUTOBJECT_QuickFind", ""},
                       {"LAYOUTOBJECT_FieldName", "Note"},
                       {"LAYOUTOBJECT_TOChain", "Orders"},
                       // "07" is not "7"; "x" is no number.
                       {"LAYOUTOBJECT_DisplayType", "UNDEFINED"},
                       {"LAYOUTOBJECT_ConditionalFormattingFlag", ""},
                       {"LAYOUTOBJECT_EnterableBrowse", ""}});
}

// Object 5 merges fields, and its colour and chain follow the merged field reached through Zeta.
// Object 6 is "Green" with an empty chain.
TEST(LayoutObjectDetailData, TextObjectsTakeTheWorstColourOfTheirMergeFields)
{
    expectObject("5", {{"LAYOUTOBJECT_QuickFind", "Red"}, {"LAYOUTOBJECT_TOChain", "Orders\rZeta"}});
    expectObject("6", {{"LAYOUTOBJECT_QuickFind", "Green"}, {"LAYOUTOBJECT_TOChain", ""}});
    // Text objects need "True"; "1" is the field objects' form.
    expectObject("7", {{"LAYOUTOBJECT_QuickFind", ""}, {"LAYOUTOBJECT_TOChain", ""}});
}

// TableOccurrence keeps the raw text with its blank and line break, yet BaseTable still resolves
// it to Lines. Portals and containers get an ElementCount, while objects 15 and 16 get none.
TEST(LayoutObjectDetailData, PortalsAndContainers)
{
    expectObject("8", {{"LAYOUTOBJECT_TableOccurrence", " Zeta\n"},
                       {"LAYOUTOBJECT_BaseTable", "Lines"},
                       {"LAYOUTOBJECT_RelationalSteps", "1"},
                       {"LAYOUTOBJECT_TOChain", "Orders\rZeta"},
                       {"LAYOUTOBJECT_PortalSort", "False"},
                       {"LAYOUTOBJECT_PortalFilter", "False"},
                       {"LAYOUTOBJECT_ElementCount", "5"},
                       {"LAYOUTOBJECT_FieldName", ""}});
    expectObject("10", {{"LAYOUTOBJECT_PortalSort", "True"},
                        {"LAYOUTOBJECT_PortalFilter", "True"},
                        {"LAYOUTOBJECT_ElementCount", "3"},
                        {"LAYOUTOBJECT_RelationalSteps", "0"}});
    expectObject("9", {{"LAYOUTOBJECT_FieldName", "Code"}, {"LAYOUTOBJECT_RelationalSteps", "1"}});
    expectObject("11", {{"LAYOUTOBJECT_ElementCount", "3"}});
    EXPECT_FALSE(objectDetailData().value(QStringLiteral("15")).contains(QStringLiteral("LAYOUTOBJECT_ElementCount")));
    EXPECT_FALSE(objectDetailData().value(QStringLiteral("16")).contains(QStringLiteral("LAYOUTOBJECT_ElementCount")));
    // Only the portal's nested field calls a function.
    EXPECT_NE(utf8(objectDetailData().value(QStringLiteral("8")).value(QStringLiteral("SCRIPT_UserDefined1"))), "");
    EXPECT_EQ(utf8(objectDetailData().value(QStringLiteral("15")).value(QStringLiteral("SCRIPT_UserDefined1"))), "");
}

// Runs over every object of two sample files, parameter objects included. Each object must carry
// every template key and a layout name. At least one field per file must resolve a chain, so chain
// building is exercised on real data.
TEST(LayoutObjectDetailData, EveryObjectOfTheSampleGetsTheTemplate)
{
    for (const QString &file : {QStringLiteral("Orders.fmp12"), QStringLiteral("Customers.fmp12")}) {
        BrowserItemList items;
        for (const XmlNode &object : sampleNodes(file, QStringLiteral("//LayoutCatalog//Object")))
            items.append(BrowserItem::create(QStringLiteral("object"),
                                             layoutObjectQueryType(attributeValue(object, "type")), object,
                                             sampleController()));
        ASSERT_FALSE(items.isEmpty());
        sampleController()->detailDataGenerator().populateLayoutObjectDetailData(items);
        int fieldsWithAChain = 0;
        for (const BrowserItemPtr &item : items) {
            for (const char *key : kTemplateKeys)
                EXPECT_TRUE(item->detailData.contains(QString::fromLatin1(key))) << key;
            EXPECT_FALSE(item->detailData.value(QStringLiteral("LAYOUTOBJECT_LayoutName")).isEmpty());
            if (item->code == XMLQueryType::layoutObjectField &&
                !item->detailData.value(QStringLiteral("LAYOUTOBJECT_TOChain")).isEmpty())
                ++fieldsWithAChain;
        }
        EXPECT_GT(fieldsWithAChain, 0) << utf8(file);
    }
}

} // namespace
