/*
 * Checks how the query controller turns nodes of a parsed report into browser item lists: from
 * node lists and XPath matches, from layout objects, from the elements that own references, and
 * from folder trees, along with deduplication and re-deriving item kinds. The fixture parses
 * kReport afresh for each test and pairs it with a new controller. The tests then compare item
 * codes, names, nodes and detail data. An empty result is either a truly empty list or a one-item
 * placeholder coded nothingfoundindicator, depending on the builder. The last test grows a report
 * to thousands of references and checks the bulk builder item by item against the single-reference
 * one.
 */
#include "detail/detaildatagenerator.h"
#include "model/elementkinds.h"
#include "model/elementnames.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <gtest/gtest.h>

using namespace vantrel;
using Q = XMLQueryType;
using namespace Qt::StringLiterals;

namespace {

// One small report: a table with a calculation and a text field, a layout
// with one field object that refers to a field three times (plus a button
// parameter object), a script folder tree, and a privilege set with a field
// access list.
const char kReport[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report" version="19.0.1">
 <File name="Invoices.fmp12">
  <BaseTableCatalog>
   <BaseTable id="1" name="Invoices">
    <FieldCatalog>
     <Field id="1" name="Total" dataType="Number" fieldType="Calculated"><Calculation>1+1</Calculation></Field>
     <Field id="2" name="Note" dataType="Text" fieldType="Normal"/>
    </FieldCatalog>
   </BaseTable>
  </BaseTableCatalog>
  <LayoutCatalog>
   <Layout id="7" name="Invoice Detail">
    <Object type="Field" key="1">
     <FieldObj><Field table="Invoices" id="1" name="Total"/></FieldObj>
     <DDRInfo><Field table="Invoices" id="1" name="Total"/></DDRInfo>
     <ConditionalFormatting><Field table="Invoices" id="1" name="Total"/></ConditionalFormatting>
     <Object type="Button" key="2">
      <ParameterValues><Object type="Text" key="3"/></ParameterValues>
     </Object>
    </Object>
   </Layout>
  </LayoutCatalog>
  <ScriptCatalog>
   <Script id="1" name="A"/>
   <Group id="2" name="F">
    <Script id="3" name="B"/>
    <Group id="4" name="G"><Script id="5" name="C"/></Group>
   </Group>
   <Script id="6" name="D"/>
  </ScriptCatalog>
  <PrivilegesCatalog>
   <PrivilegeSet id="1" name="Data Entry">
    <Records><TableList><BaseTable id="1" name="Invoices">
     <FieldAccess><FieldList><Field id="1" name="Total"/></FieldList></FieldAccess>
    </BaseTable></TableList></Records>
   </PrivilegeSet>
  </PrivilegesCatalog>
  <ValueListCatalog><ValueList id="1" name="Status"><Source value="Custom"/></ValueList></ValueListCatalog>
 </File>
</FMPReport>)";

// Each test gets its own parsed copy of kReport and a controller with no files added. first and
// all run an XPath from the document node, so paths may start with / or //.
class ItemListBuilders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XmlParseResult parsed = XmlDocument::parse(QByteArray(kReport));
        // A fatal failure in SetUp keeps the test body from running, so no test queries an
        // unparsed document.
        ASSERT_TRUE(parsed.ok());
        doc = *parsed.document;
        controller = QueryController::create();
    }
    XmlNode first(const char *xpath) const { return xpathFirstNode(doc.node(), xpath); }
    XmlNodeList all(const char *xpath) const { return xpathNodes(doc.node(), xpath); }

    XmlDocument doc;
    QueryControllerPtr controller;
};

// Gives the item names in list order, so a whole list can be compared with one QStringList.
QStringList names(const BrowserItemList &items)
{
    QStringList list;
    for (const BrowserItemPtr &item : items)
        list.append(item->name);
    return list;
}

// An empty node list with a kind yields the placeholder, while the named variant and a null start
// node yield nothing, so callers meet both empty forms.
TEST_F(ItemListBuilders, NodeListsAndTheirEmptyForms)
{
    const BrowserItemList none = controller->browserItemsForNodes({}, Q::table);
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none.first()->name, u"No Found Items"_s);
    EXPECT_EQ(none.first()->code, Q::nothingfoundindicator);
    EXPECT_TRUE(none.first()->xmlNode.isNull());
    EXPECT_TRUE(none.first()->detailsPulled);

    // Both of these return a truly empty list, not the placeholder item checked above.
    EXPECT_TRUE(controller->namedBrowserItemsForNodes({}).isEmpty());
    EXPECT_TRUE(controller->browserItemsForXPath(XmlNode(), u"//Field"_s, Q::tableField).isEmpty());
    // A node but no match: the placeholder.
    const BrowserItemList noMatch = controller->browserItemsForXPath(doc.node(), u"//Nothing"_s, Q::table);
    ASSERT_EQ(noMatch.size(), 1);
    EXPECT_EQ(noMatch.first()->code, Q::nothingfoundindicator);
    // An XPath that cannot be evaluated matches nothing.
    EXPECT_EQ(controller->browserItemsForXPath(doc.node(), u"//["_s, Q::table).first()->code, Q::nothingfoundindicator);
}

// Given tableField, each field's code is refined from its own definition: Total (Calculated)
// becomes tableFieldCalculation and Note (Text, Normal) becomes tableFieldText. The name is still
// built for the plain tableField kind.
TEST_F(ItemListBuilders, FieldItemsAreNamedAsFieldsButKeepTheirTypedKind)
{
    const BrowserItemList items
        = controller->browserItemsForXPath(doc.node(), u"//FieldCatalog/Field"_s, Q::tableField);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->code, Q::tableFieldCalculation);
    EXPECT_EQ(items[0]->name, buildBrowserItemNameForNode(items[0]->xmlNode, Q::tableField));
    EXPECT_EQ(items[1]->code, Q::tableFieldText);
    // Each item holds a weak pointer back to the controller that built it, and locking it gives
    // that same controller.
    EXPECT_EQ(items[0]->queryController.lock(), controller);

    // Any other kind is kept as given.
    const BrowserItemList asTables = controller->browserItemsForNodes(all("//FieldCatalog/Field"), Q::table);
    EXPECT_EQ(asTables[0]->code, Q::table);
}

// The layout's Field object holds a Button object, whose ParameterValues holds a Text object. The
// builder lists the field and then the button, and skips the Text object under ParameterValues.
TEST_F(ItemListBuilders, LayoutObjectsLeaveOutButtonParameters)
{
    const XmlNode layout = first("//Layout");
    const BrowserItemList below = controller->buildBrowserItemListForLayoutObjects(layout, false);
    ASSERT_EQ(below.size(), 2);
    EXPECT_EQ(below[0]->code, Q::layoutObjectField);
    EXPECT_EQ(below[1]->code, Q::layoutObjectButtonObj);
    // The whole file from any node of it.
    EXPECT_EQ(controller->buildBrowserItemListForLayoutObjects(first("//Script"), true).size(), 2);
    // From a script node the flag decides the result: true still finds the layout's two objects,
    // while false finds none because no layout object lies under a script.
    EXPECT_TRUE(controller->buildBrowserItemListForLayoutObjects(first("//Script"), false).isEmpty());
}

// The Field elements in FieldObj, DDRInfo and ConditionalFormatting all belong to the one layout
// Object. So the owner list repeats that Object three times, and the item list collapses it to a
// single item.
TEST_F(ItemListBuilders, ReferencesSharingAnOwnerGiveOneItemLocatedOnItsLayout)
{
    const XmlNodeList references = all("//Layout//Field");
    ASSERT_EQ(references.size(), 3);
    const XmlNode object = first("//Layout/Object");

    const XmlNodeList owners = controller->owningElementsForReferenceNodes(references);
    // The owner list keeps one entry per reference, in reference order, with repeats included.
    EXPECT_EQ(owners, XmlNodeList({ object, object, object }));

    const BrowserItemList items = controller->browserItemsForOwningElements(references);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->xmlNode, object);
    EXPECT_EQ(items[0]->code, Q::layoutObjectField);
    // The location is "layout: " followed by the owning layout's name.
    EXPECT_EQ(items[0]->detailData.value(u"location"_s), u"layout: Invoice Detail"_s);
    EXPECT_TRUE(items[0]->detailData.contains(u"detail"_s));

    // The list form keeps one item per reference.
    EXPECT_EQ(controller->browserItemsForReferenceNodes(references).size(), 3);
    // The owner form collapses repeated owners as browserItemsForOwningElements does, giving one
    // item for three references.
    EXPECT_EQ(controller->ownerBrowserItemsForReferenceNodes(references).size(), 1);
}

TEST_F(ItemListBuilders, ReferenceOwnersWithoutCatalogOrWithoutLocation)
{
    // A value list sits in no script, layout, base table or custom menu: its
    // location is the one the detail-data generator gives.
    const XmlNode valueList = first("//ValueListCatalog/ValueList");
    // The value list node is passed as its own reference and comes back as a valueList item.
    const BrowserItemPtr item = controller->browserItemForReferenceNode(valueList);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->code, Q::valueList);
    EXPECT_EQ(item->detailData.value(u"location"_s),
        controller->detailDataGenerator().referenceContextDetailData(valueList).value(u"location"_s));

    // A field of a privilege set's field access list has no owner at all.
    const XmlNode accessField = first("//FieldAccess//Field");
    // A reference with no owner gives a null item. The list forms drop such references instead of
    // adding the placeholder, so two of them give an empty list.
    EXPECT_FALSE(controller->browserItemForReferenceNode(accessField));
    EXPECT_TRUE(controller->browserItemsForReferenceNodes({ accessField, accessField }).isEmpty());
    EXPECT_TRUE(controller->owningElementsForReferenceNodes({ accessField }).isEmpty());
}

TEST_F(ItemListBuilders, UniqueNodesKeepsFirstOccurrencesInOrder)
{
    // //Script yields A, B, C, D in document order, with B and C taken from inside groups, so a is
    // A, b is B and c is C.
    const XmlNodeList scripts = all("//Script");
    const XmlNode a = scripts[0], b = scripts[1], c = scripts[2];
    // Traced: a, b, a, c, b keeps a and b, drops the second a, keeps c and drops the second b,
    // giving a, b, c.
    EXPECT_EQ(controller->uniqueNodes({ a, b, a, c, b }), XmlNodeList({ a, b, c }));
    EXPECT_TRUE(controller->uniqueNodes({}).isEmpty());

    // Identity, not content: two elements written alike are both kept.
    XmlParseResult twins = XmlDocument::parse("<r><x a=\"1\"/><x a=\"1\"/></r>");
    ASSERT_TRUE(twins.ok());
    // Both x elements have the same name and attribute, so only node identity tells them apart.
    const XmlNodeList xs = xpathNodes(twins.document->node(), "//x");
    EXPECT_EQ(controller->uniqueNodes({ xs[0], xs[1], xs[0] }), XmlNodeList({ xs[0], xs[1] }));
}

TEST_F(ItemListBuilders, FoldersFlattenInPlace)
{
    // Group elements are replaced in place by what they contain, recursively, and do not appear
    // themselves. The result is A, then B from F and C from G, then D.
    const XmlNodeList flat = controller->flattenedFolderNodes(first("//ScriptCatalog"), u"./Script | ./Group"_s);
    QStringList flatNames;
    for (const XmlNode &node : flat)
        flatNames.append(attributeValue(node, "name"));
    EXPECT_EQ(flatNames, QStringList({ u"A"_s, u"B"_s, u"C"_s, u"D"_s }));
    // A null catalog node gives an empty list.
    EXPECT_TRUE(controller->flattenedFolderNodes(XmlNode(), u"./Script"_s).isEmpty());
}

TEST_F(ItemListBuilders, ReclassifyGivesElementKindsAndLeavesNodelessItems)
{
    // The catalog's direct children are Script A, Group F and Script D, and all three are built
    // with the script kind.
    BrowserItemList items = controller->browserItemsForNodes(all("/FMPReport/File/ScriptCatalog/*"), Q::script);
    items.append(noFoundItemsBrowserItem());
    // The Group item becomes scriptGroup because of its element name, and the node-less
    // placeholder keeps its code.
    controller->reclassifyBrowserItems(items);
    EXPECT_EQ(items[0]->code, Q::script);
    EXPECT_EQ(items[1]->code, Q::scriptGroup);
    EXPECT_EQ(items.last()->code, Q::nothingfoundindicator);
}

// Each value gives one item, named and identified by the value, with the given code, no node, no
// children and details already pulled. No values give an empty list, not the placeholder.
TEST(ItemListFreeFunctions, TopCallStatsValueItems)
{
    auto controller = QueryController::create();
    const BrowserItemList items
        = browserItemsForTopCallStatsValues({ u"Read"_s, u"Write"_s }, controller, Q::topCallStatsLogGroup_Operation);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(names(items), QStringList({ u"Read"_s, u"Write"_s }));
    EXPECT_EQ(items[1]->identifier(), u"Write"_s);
    EXPECT_EQ(items[1]->code, Q::topCallStatsLogGroup_Operation);
    EXPECT_TRUE(items[1]->detailsPulled);
    EXPECT_TRUE(items[1]->children.isEmpty());
    EXPECT_TRUE(items[1]->xmlNode.isNull());
    EXPECT_TRUE(browserItemsForTopCallStatsValues({}, controller, Q::topCallStatsLogGroup_Client).isEmpty());
}

TEST(ItemListFreeFunctions, SortNodesByAttributeIsNaturalCaselessAndStable)
{
    XmlParseResult parsed = XmlDocument::parse(
        R"(<r><T name="Table10" n="1"/><T name="table2" n="2"/><T name="Alpha" n="3"/><T name="TABLE2" n="4"/></r>)");
    ASSERT_TRUE(parsed.ok());
    XmlNodeList nodes = xpathNodes(parsed.document->node(), "//T");
    // Worked order: Alpha comes first. table2 and TABLE2 are equal when case is ignored, and both
    // sort before Table10 because 2 is less than 10 as a number. Stability keeps table2 (n=2)
    // before TABLE2 (n=4), giving 3, 2, 4, 1.
    sortNodesByAttribute(nodes, u"name"_s);
    QStringList order;
    for (const XmlNode &node : nodes)
        order.append(attributeValue(node, "n"));
    EXPECT_EQ(order, QStringList({ u"3"_s, u"2"_s, u"4"_s, u"1"_s }));
}

} // namespace

TEST(ItemListsOfManyReferences, LongListsKeepTheirOrderOwnersAndDetails)
{
    // Thousands of callers of one script: long enough to be built on several
    // cores in chunks. Among the references stand some without an owner (a
    // privilege set's field access) and repeats, which the list leaves out.
    constexpr int callers = 5000;
    // Script id 1 is the target. Caller i gets id i+1 and one step whose Script child names the
    // target, so each call's owner is its Step.
    QByteArray xml = R"(<FMPReport type="Report" version="19.0.1"><File name="Many.fmp12"><ScriptCatalog>)"
                     R"(<Script id="1" name="Target"/>)";
    for (int i = 1; i <= callers; ++i) {
        xml += "<Script id='" + QByteArray::number(i + 1) + "' name='Caller " + QByteArray::number(i)
            + "'><StepList><Step enable='True' id='1' name='Perform Script'><Script id='1' name='Target'/></Step>"
              "</StepList></Script>";
    }
    xml += R"(</ScriptCatalog><PrivilegesCatalog><PrivilegeSet id="1" name="P"><Records><TableList>)"
           R"(<BaseTable id="1" name="T"><FieldAccess><FieldList><Field id="1" name="F"/></FieldList>)"
           R"(</FieldAccess></BaseTable></TableList></Records></PrivilegeSet></PrivilegesCatalog></File></FMPReport>)";
    XmlParseResult parsed = XmlDocument::parse(xml);
    ASSERT_TRUE(parsed.ok());
    const XmlDocument doc = *parsed.document;
    const QueryControllerPtr controller = QueryController::create();

    const XmlNodeList calls = xpathNodes(doc.node(), "//Step/Script");
    const XmlNode accessField = xpathFirstNode(doc.node(), "//FieldAccess//Field");
    ASSERT_EQ(calls.size(), callers);
    XmlNodeList references;
    // Traced: at i = 0 the loop adds call 0, then the access field, then call 0 again. Access
    // fields are added 52 times (i = 0, 97, ..., 4947) and repeats 50 times (i = 0, 101, ...,
    // 4949). Each repeat names a call already in the list.
    for (int i = 0; i < callers; ++i) {
        references.append(calls.at(i));
        if (i % 97 == 0)
            references.append(accessField);
        if (i % 101 == 0)
            references.append(calls.at(i / 2));
    }

    const XmlNodeList steps = xpathNodes(doc.node(), "//Step");
    // Once repeats are removed, the owners are exactly the 5000 Step elements in document order,
    // and the access fields add none.
    EXPECT_EQ(controller->uniqueNodes(controller->owningElementsForReferenceNodes(references)), steps);
    const BrowserItemList items = controller->browserItemsForOwningElements(references);
    // There is one item per distinct owner, since the ownerless and repeated references add
    // nothing.
    ASSERT_EQ(items.size(), callers);
    for (int i = 0; i < callers; ++i) {
        // Passing the Step itself gives the item built alone, and the bulk list must match it in
        // node, name, code and detail data.
        const BrowserItemPtr one = controller->browserItemForReferenceNode(steps.at(i));
        ASSERT_EQ(items.at(i)->xmlNode, steps.at(i)) << i;
        ASSERT_EQ(items.at(i)->name, one->name) << i;
        ASSERT_EQ(items.at(i)->code, one->code) << i;
        ASSERT_EQ(items.at(i)->detailData, one->detailData) << i;
    }
    // Item 4 is the step of the fifth caller, whose script is named Caller 5.
    EXPECT_EQ(items.at(4)->detailData.value(u"location"_s), u"script: Caller 5"_s);
}
