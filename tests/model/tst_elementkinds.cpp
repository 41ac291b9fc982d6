/*
 * Tests the classification of elements into XMLQueryType kinds. layoutObjectQueryType and
 * fieldTypeQueryType are checked against literal type texts. queryTypeForNode is checked on
 * catalog fields, which it classifies from their dataType and fieldType attributes, and on
 * elements placed where the kind depends on their parent or ancestors. The last test covers root
 * elements, the document node, attributes, text nodes and the null node. Kinds are compared by
 * name so failures print readable names.
 */
#include "elementtestsupport.h"

#include "model/elementkinds.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test::elements;
using K = XMLQueryType;

namespace {

std::string kindName(XMLQueryType kind)
{
    return queryTypeName(kind).toStdString();
}

// Classifies the single node the expression selects in doc and gives the kind's name.
std::string kindOf(const XmlDocument &doc, const char *expression)
{
    return kindName(queryTypeForNode(only(doc, expression)));
}

} // namespace

// Matching is exact. "field" in lower case, "Field" with a trailing blank and the empty text all
// fall to layoutObjectOther instead of a specific kind.
TEST(ElementKinds, LayoutObjectQueryTypeMapsTypeTextsExactly)
{
    const std::pair<const char *, K> cases[] = {
        {"Field", K::layoutObjectField},
        {"GroupButton", K::layoutObjectGroupButton},
        {"Line", K::layoutObjectLine},
        {"Rect", K::layoutObjectRect},
        {"RRect", K::layoutObjectRRect},
        {"Oval", K::layoutObjectOval},
        {"Text", K::layoutObjectText},
        {"Portal", K::layoutObjectPortal},
        {"ExternalObject", K::layoutObjectExternalObject},
        {"TabControl", K::layoutObjectTabControl},
        {"TabPanel", K::layoutObjectTabPanel},
        {"SlideControl", K::layoutObjectSlideControl},
        {"SlidePanel", K::layoutObjectSlidePanel},
        {"Button", K::layoutObjectButtonObj},
        {"Popover", K::layoutObjectPopover},
        {"PopoverButton", K::layoutObjectPopoverButton},
        {"ButtonBar", K::layoutObjectButtonBar},
        {"Graphic", K::layoutObjectGraphic},
        {"field", K::layoutObjectOther},
        {"Field ", K::layoutObjectOther},
        {"", K::layoutObjectOther},
    };
    // SCOPED_TRACE labels each failure with the type text that was tried.
    for (const auto &[text, kind] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(kindName(layoutObjectQueryType(QString::fromUtf8(text))), kindName(kind));
    }
}

// Both "TimeStamp" and "Timestamp" give the timestamp kind, but "timestamp" does not, so case
// matters. A " (ESS)" suffix, with its blank, selects the SHADOW kind. "Text(ESS)" without the
// blank, a bare "(ESS)", the empty text and Binary with or without the suffix all give undefined.
TEST(ElementKinds, FieldTypeQueryTypeReadsPlainAndExternalTypes)
{
    const std::pair<const char *, K> cases[] = {
        {"Text", K::tableFieldText},
        {"Number", K::tableFieldNumber},
        {"Date", K::tableFieldDate},
        {"Time", K::tableFieldTime},
        {"TimeStamp", K::tableFieldTimeStamp},
        {"Timestamp", K::tableFieldTimeStamp},
        {"timestamp", K::undefined},
        {"Calculation", K::tableFieldCalculation},
        {"Summary", K::tableFieldSummary},
        {"Container", K::tableFieldContainer},
        {"Text (ESS)", K::tableFieldTextSHADOW},
        {"Number (ESS)", K::tableFieldNumberSHADOW},
        {"Date (ESS)", K::tableFieldDateSHADOW},
        {"Time (ESS)", K::tableFieldTimeSHADOW},
        {"Timestamp (ESS)", K::tableFieldTimeStampSHADOW},
        {"Calculation (ESS)", K::tableFieldCalculationSHADOW},
        {"Summary (ESS)", K::tableFieldSummarySHADOW},
        {"Container (ESS)", K::tableFieldContainerSHADOW},
        {"Binary (ESS)", K::undefined},
        {"Binary", K::undefined},
        {"Text(ESS)", K::undefined},
        {"(ESS)", K::undefined},
        {"", K::undefined},
    };
    for (const auto &[text, kind] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(kindName(fieldTypeQueryType(QString::fromUtf8(text))), kindName(kind));
    }
}

TEST(ElementKinds, CatalogFieldKindComesFromDataTypeAndFieldType)
{
    // Each field combines one dataType with one fieldType, and field 8 has neither attribute.
    const XmlDocument doc = parse(R"(<FMPReport><File><BaseTableCatalog><BaseTable name="T"><FieldCatalog>
<Field id="1" dataType="Text" fieldType="Invalid"/>
<Field id="2" dataType="Binary" fieldType="Normal"/>
<Field id="3" dataType="Binary" fieldType="Invalid"/>
<Field id="4" dataType="Date" fieldType="Calculated"/>
<Field id="5" dataType="Text" fieldType="Summary"/>
<Field id="6" dataType="Text" fieldType="Number"/>
<Field id="7" dataType="Text" fieldType="Global"/>
<Field id="8"/>
</FieldCatalog></BaseTable></BaseTableCatalog></File></FMPReport>)");
    // Traced: Text with Invalid gives the text SHADOW kind, Binary with Normal gives container,
    // and Binary with Invalid gives undefined. Date with Calculated gives calculation whatever the
    // data type, and Text with Summary gives summary. Text with fieldType "Number" gives number,
    // so the fieldType text is read as a type here. Global and a field with no attributes give
    // undefined.
    const std::pair<const char *, K> cases[] = {
        {"//Field[@id='1']", K::tableFieldTextSHADOW},
        {"//Field[@id='2']", K::tableFieldContainer},
        {"//Field[@id='3']", K::undefined},
        {"//Field[@id='4']", K::tableFieldCalculation},
        {"//Field[@id='5']", K::tableFieldSummary},
        {"//Field[@id='6']", K::tableFieldNumber},
        {"//Field[@id='7']", K::undefined},
        {"//Field[@id='8']", K::undefined},
    };
    for (const auto &[path, kind] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(kindOf(doc, path), kindName(kind));
    }
}

// The parent and ancestor conditions, on elements placed where the fixture
// of every kind does not put them.
TEST(ElementKinds, PlacementDecidesTheKind)
{
    // Each element sits where its kind depends on its parent or ancestors: a File nested in a
    // File, groups nested in groups, objects inside a portal, value lists with several Source
    // elements, and catalog elements placed directly under File.
    const XmlDocument doc = parse(R"(<FMPReport>
<File name="Outer">
	<File name="Inner"/>
	<ScriptCatalog>
		<Group name="Top">
			<Group name="Nested">
				<Script name="-"/>
			</Group>
		</Group>
	</ScriptCatalog>
	<LayoutCatalog>
		<Group name="Folder">
			<Layout name="Plain">
				<Object type="Portal">
					<PortalObj>
						<Object type="Field">
							<Trigger event="OnObjectEnter"/>
						</Object>
					</PortalObj>
				</Object>
				<Table name="Invoices"/>
				<Script name="-"/>
			</Layout>
		</Group>
	</LayoutCatalog>
	<ValueListCatalog>
		<ValueList name="Two Sources">
			<Source value="External"/>
			<Source value="Field"/>
		</ValueList>
		<ValueList name="Other Source">
			<Source value="Relationship"/>
		</ValueList>
	</ValueListCatalog>
	<Trigger event="OnFileOpen"/>
	<Group name="Loose"/>
	<StepList>
		<Step name="Install OnTimer Script">
			<OnWindowOpen/>
			<Layout name="Target"/>
		</Step>
	</StepList>
	<Theme name="Stray"/>
	<Account name="Stray"/>
	<Object type="ExternalObject"/>
	<Object type="ExternalObject"><ExternalObj/></Object>
</File>
</FMPReport>)");
    // Worked cases: the inner File is a reference, and a Group directly under File counts as a
    // layout group. A Script named "-" inside a Layout is a reference, but one inside a script
    // Group is a separator. A value list with an External source among its sources is remote,
    // while a Relationship source leaves it plain. Trigger, Theme and Account directly under File
    // are references, and both ExternalObject-typed Objects there come out as layoutObjectOther.
    const std::pair<const char *, K> cases[] = {
        {"/FMPReport/File", K::file},
        {"//File[@name='Inner']", K::reference},
        {"//Group[@name='Top']", K::scriptGroup},
        {"//Group[@name='Nested']", K::scriptGroup},
        {"//Group[@name='Nested']/Script", K::scriptSeparator},
        {"//Group[@name='Folder']", K::layoutGroup},
        {"//Group[@name='Loose']", K::layoutGroup},
        {"//Layout[@name='Plain']", K::layout},
        {"//Layout[@name='Plain']/Table", K::reference},
        {"//Layout[@name='Plain']/Script", K::reference},
        {"//Layout[@name='Target']", K::reference},
        {"//PortalObj/Object", K::layoutObjectField},
        {"//PortalObj/Object/Trigger", K::layoutObjectTrigger},
        {"/FMPReport/File/Trigger", K::reference},
        {"//ValueList[@name='Two Sources']", K::valueListRemote},
        {"//ValueList[@name='Other Source']", K::valueList},
        {"//OnWindowOpen", K::optionReference},
        {"//StepList/Step", K::step},
        {"/FMPReport/File/Theme", K::reference},
        {"/FMPReport/File/Account", K::reference},
        {"/FMPReport/File/Object[1]", K::layoutObjectOther},
        {"/FMPReport/File/Object[2]", K::layoutObjectOther},
    };
    // SCOPED_TRACE names the XPath on each failure.
    for (const auto &[path, kind] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(kindOf(doc, path), kindName(kind));
    }
}

TEST(ElementKinds, RootElementsAndNonElementsAreReferences)
{
    // Each of these elements is the document's root here, so it has no parent that could give it
    // its usual kind.
    for (const char *xml : {"<Script name=\"Post\"/>", "<Step/>", "<Field dataType=\"Text\" fieldType=\"Normal\"/>",
                            "<File/>", "<Trigger/>"}) {
        SCOPED_TRACE(xml);
        // Script, Step, Field, File and Trigger all give reference when they are the root.
        EXPECT_EQ(kindName(queryTypeForNode(parse(QByteArray(xml)).rootElement())), kindName(K::reference));
    }

    const XmlDocument doc = parse(R"(<FMPReport><File name="F">text</File></FMPReport>)");
    // FMPReport is the one root shown that keeps its own kind.
    EXPECT_EQ(kindName(queryTypeForNode(doc.rootElement())), kindName(K::report));
    // The document node itself is not an element and gives reference.
    EXPECT_EQ(kindName(queryTypeForNode(doc.node())), kindName(K::reference));
    // An attribute and a text node also give reference.
    EXPECT_EQ(kindOf(doc, "/FMPReport/File/@name"), kindName(K::reference));
    EXPECT_EQ(kindOf(doc, "/FMPReport/File/text()"), kindName(K::reference));
    // A null node gives reference rather than undefined.
    EXPECT_EQ(kindName(queryTypeForNode(XmlNode())), kindName(K::reference));
}
