/*
 * Checks objectLocationNode and owningCatalogObject, which walk up from a node of a parsed report
 * to the nearest location element or owning catalog object, and customMenuItemDescription, which
 * builds the text for a custom menu item. Each walk test parses the shared report kReport afresh
 * and picks its nodes with only. The boolean second argument chooses whether the input element
 * itself may be the answer (true) or the walk starts at its parent (false). When no location is
 * found, objectLocationNode returns its input, but owningCatalogObject returns a null node.
 */
#include "elementtestsupport.h"

#include "model/elementlocations.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test::elements;

namespace {

// Besides normal catalog entries, holds elements under unusual parents: a Layout inside a Layout,
// an OnWindowOpen trigger directly under a layout rather than under WindowTriggers, and a
// BaseTable under Extras rather than BaseTableCatalog.
const char *kReport = R"(<FMPReport type="Report">
<File name="Shop.fmp12">
	<BaseTableCatalog>
		<BaseTable id="1" name="Invoices">
			<FieldCatalog>
				<Field id="1" dataType="Text" fieldType="Normal" name="Note"/>
			</FieldCatalog>
		</BaseTable>
	</BaseTableCatalog>
	<LayoutCatalog>
		<Group name="Folder">
			<Layout id="1" name="Detail">
				<Object type="Text" key="1">
					<TextObj>
						<FieldList quickFind="False"><Field table="Invoices" name="Note"/></FieldList>
					</TextObj>
				</Object>
				<Layout id="9" name="Misplaced"/>
				<OnWindowOpen><Script name="Stray"/></OnWindowOpen>
			</Layout>
		</Group>
	</LayoutCatalog>
	<ScriptCatalog>
		<Group name="Utilities">
			<Script id="4" name="Cleanup">
				<StepList>
					<Step enable="True" id="141" name="Set Variable"/>
				</StepList>
			</Script>
		</Group>
	</ScriptCatalog>
	<Extras>
		<BaseTable name="Loose"><Field name="Orphan"/></BaseTable>
	</Extras>
</File>
</FMPReport>)";

} // namespace

// With true a matching input is its own answer; with false only its ancestors are tried.
TEST(ElementLocations, WalkStartsAtTheNodeOrItsParent)
{
    const XmlDocument doc = parse(kReport);
    const XmlNode field = only(doc, "//FieldCatalog/Field");
    const XmlNode table = only(doc, "//BaseTableCatalog/BaseTable");
    // A catalog field counts as a location itself when the input may match.
    EXPECT_EQ(objectLocationNode(field, true), field);
    // Nothing above a catalog field is a location, so the walk falls back to the input.
    EXPECT_EQ(objectLocationNode(field, false), field);
    // The field is not a catalog object, so both modes climb to its BaseTable.
    EXPECT_EQ(owningCatalogObject(field, true), table);
    EXPECT_EQ(owningCatalogObject(field, false), table);
    EXPECT_EQ(owningCatalogObject(table, true), table);
    // Starting above the table finds no owner, and unlike objectLocationNode there is no fallback
    // to the input.
    EXPECT_TRUE(owningCatalogObject(table, false).isNull());

    const XmlNode step = only(doc, "//Step");
    const XmlNode script = only(doc, "//Script[@name='Cleanup']");
    // A step is neither location nor owner, so both walks stop at the Cleanup script.
    EXPECT_EQ(objectLocationNode(step, false), script);
    EXPECT_EQ(owningCatalogObject(step, false), script);
    EXPECT_EQ(objectLocationNode(script, true), script);
    EXPECT_EQ(owningCatalogObject(script, true), script);

    // An attribute or text node walks from its element either way.
    const XmlNode stepName = only(doc, "//Step/@name");
    // Even with false the step is returned, because the walk begins at the attribute's element,
    // not at that element's parent.
    EXPECT_EQ(objectLocationNode(stepName, true), step);
    EXPECT_EQ(objectLocationNode(stepName, false), step);
    // Owner lookup also starts at the step element and reaches Cleanup.
    EXPECT_EQ(owningCatalogObject(stepName, true), script);
}

// Element names match only under the expected parent elements; misplaced copies are skipped and
// the walk goes on upward.
TEST(ElementLocations, NamesRecognisedOnlyUnderTheirParents)
{
    const XmlDocument doc = parse(kReport);
    const XmlNode object = only(doc, "//Object");
    const XmlNode layout = only(doc, "//Layout[@name='Detail']");
    // A field list outside a privilege set's field access is passed over.
    EXPECT_EQ(objectLocationNode(only(doc, "//FieldList/Field"), true), object);
    // The Detail layout owns the text object.
    EXPECT_EQ(owningCatalogObject(object, false), layout);
    // A layout inside a layout is neither a location nor an owner.
    EXPECT_EQ(objectLocationNode(only(doc, "//Layout[@name='Misplaced']"), true), layout);
    EXPECT_EQ(owningCatalogObject(only(doc, "//Layout[@name='Misplaced']"), true), layout);
    // A window trigger counts only under WindowTriggers.
    EXPECT_EQ(objectLocationNode(only(doc, "//OnWindowOpen/Script"), true), layout);
    // A base table outside the catalog owns nothing; a stray field is its own location.
    const XmlNode orphan = only(doc, "//Field[@name='Orphan']");
    EXPECT_EQ(objectLocationNode(orphan, true), orphan);
    // The same field under the catalog had its table as owner.
    EXPECT_TRUE(owningCatalogObject(orphan, true).isNull());
}

// Degenerate inputs: the document node, the root element started from its parent, and a null node.
TEST(ElementLocations, EmptyWalks)
{
    const XmlDocument doc = parse(kReport);
    EXPECT_EQ(objectLocationNode(doc.node(), true), doc.node());
    EXPECT_TRUE(owningCatalogObject(doc.node(), true).isNull());
    // Starting at the document node above the root finds nothing, so the root itself comes back.
    EXPECT_EQ(objectLocationNode(doc.rootElement(), false), doc.rootElement());
    // A null input stays null for both walks.
    EXPECT_TRUE(objectLocationNode(XmlNode(), true).isNull());
    EXPECT_TRUE(owningCatalogObject(XmlNode(), true).isNull());
}

// Rules shown by the cases: isSeparatorItem exactly "True" gives a fixed separator line whatever
// the other children are. A CustomMenu child gives "name (submenu)", even when there is also a
// Command. Otherwise the Name calculation is followed by "(from: command)", and the command part
// is empty when there is no Command. The lowercase "true" case is not a separator, and with no
// Name it shows the bare command name. Newlines in the calculation are kept, and an empty item
// gives an empty string.
TEST(ElementLocations, CustomMenuItemDescription)
{
    struct Case {
        const char *xml, *expected;
    };
    const Case cases[] = {
        {R"(<MenuItem isSeparatorItem="True"><Command name="Close"/><Name><Calculation>Shut</Calculation></Name></MenuItem>)",
         "\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013"},
        {R"(<MenuItem isSeparatorItem="False"><Command name="Export Records"/><Name><Calculation>Export</Calculation></Name></MenuItem>)",
         "Export (from: Export Records)"},
        {R"(<MenuItem><Name><Calculation>Export</Calculation></Name></MenuItem>)", "Export (from: )"},
        {"<MenuItem><Name><Calculation>Two\nLines</Calculation></Name><Command name=\"C\"/></MenuItem>",
         "Two\nLines (from: C)"},
        {R"(<MenuItem isSeparatorItem="False"><CustomMenu id="2" name="Tools"/></MenuItem>)", "Tools (submenu)"},
        {R"(<MenuItem><Command name="Sort"/><CustomMenu name="Tools"/></MenuItem>)", "Tools (submenu)"},
        {R"(<MenuItem isSeparatorItem="true"><Command name="Close"/></MenuItem>)", "Close"},
        {R"(<MenuItem isSeparatorItem="False"/>)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml);
        // The XML is wrapped in QByteArray so parse reads it as UTF-8 bytes, and utf8 converts the
        // result for comparison with the expected literal.
        EXPECT_EQ(utf8(customMenuItemDescription(parse(QByteArray(c.xml)).rootElement())), c.expected);
    }
}
