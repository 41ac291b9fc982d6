/*
 * Parameterised tests pin down the helpers that say where a reference sits in a parsed fixture
 * document. Each case names an XPath, the helper under test runs on the node fixtureNode finds
 * there, and its text is compared exactly after utf8 conversion. The reference-item test also
 * checks the key set of the generator's output. The field-reference tests cover the owning catalog
 * and the place inside it, including the fallback texts that carry an ancestor path. The general
 * tests cover the full ancestor path and the innermost owner kind.
 */
#include "detailfixture.h"

#include "detail/referencecontext.h"

#include <functional>

using namespace vantrel;
using namespace vantrel::test::detail;

namespace {

// One case for every parameterised suite here: name becomes the gtest test suffix and the printed
// parameter, xpath selects the fixture node, and expected is the exact UTF-8 text the helper must
// return, empty when nothing is expected.
struct TextCase {
    const char *name;
    const char *xpath;
    const char *expected;
};

// Lets gtest print a failing parameter as its case name instead of a raw dump of the three
// pointers.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

// Supplies the name gtest appends to each instantiated test, so every case name in a suite must be
// unique and use only letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<TextCase> &info)
{
    return info.param.name;
}

// ---- "detail" of the reference items -------------------------------------

class ReferenceContextDetail : public testing::TestWithParam<TextCase> {};

// The generator's reference-context data must hold exactly the keys detail and location; detail
// names the place for each case, and location stays empty in every case here.
TEST_P(ReferenceContextDetail, NamesThePlaceAndLeavesLocationEmpty)
{
    DetailDataGenerator generator;
    const DetailData data = generator.referenceContextDetailData(fixtureNode(GetParam().xpath));
    EXPECT_EQ(sortedKeys(data), sortedList({"detail", "location"}));
    EXPECT_EQ(utf8(data.value(QStringLiteral("detail"))), GetParam().expected);
    EXPECT_TRUE(data.value(QStringLiteral("location")).isEmpty());
}

// A chunk below the second conditional format's Condition gives the same text as that Condition,
// while the Calculation under it falls to the script-trigger text. An element with no rule of its
// own gives its element name, an attribute node gives its attribute name, and a text node gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Places, ReferenceContextDetail,
    testing::Values(
        TextCase{"ThirdScriptStep", "//Script[@name='Nested']/StepList/Step[3]", "Script Step: 3"},
        TextCase{"ButtonStep", "//ButtonObj/Step", "Button Action: Go to Layout [ \u201CEntry\u201D ]"},
        TextCase{"FieldObject", "//Object[@name='codeField']", "Layout Object: Field"},
        TextCase{"WebViewerObject", "//Object[@name='web']", "Layout Object: Web Viewer"},
        TextCase{"HideCondition", "//HideCondition", "Hide Condition: IsEmpty ( )"},
        TextCase{"SecondConditionalFormat", "//Object[@name='codeField']/ConditionalFormatting/Item[2]/Condition",
                 "Conditional Formatting: Item 2"},
        TextCase{"ChunkOfSecondConditionalFormat",
                 "//Object[@name='codeField']/ConditionalFormatting/Item[2]/Condition/DisplayCalculation/Chunk",
                 "Conditional Formatting: Item 2"},
        TextCase{"CalculationOfCondition",
                 "//Object[@name='codeField']/ConditionalFormatting/Item[2]/Condition/Calculation",
                 "Script Trigger Script / Parameter"},
        TextCase{"CalculationOfField", "//Field[@name='Total']/Calculation", "Calculation"},
        TextCase{"ChunkOfField", "//Field[@name='Total']/DisplayCalculation/Chunk[1]", "Calculation"},
        TextCase{"LayoutUnderStep", "//ButtonObj/Step/Layout", "Target Layout"},
        TextCase{"LayoutOfCatalog", "//LayoutCatalog/Layout", "Layout"},
        TextCase{"ScriptOfTrigger", "//Trigger/Script", "Script Trigger Script / Parameter"},
        TextCase{"ScriptOfCatalog", "//Script[@name='Empty']", "Script"},
        TextCase{"TriggerText", "//Trigger[@event='OnRecordLoad']/TriggerText", "Script Trigger Script / Parameter"},
        TextCase{"AutoEnter", "//Field[@name='Serial']/AutoEnter", "Auto-Enter"},
        TextCase{"TextLabel", "//Style[2]/Data", "Text Label"},
        TextCase{"TableOccurrence", "//TableList/Table[@name='a']", "Table Occurrence"},
        TextCase{"MenuItem", "//MenuItem", "Custom Menu Item"},
        TextCase{"CustomMenu", "//CustomMenu", "Custom Menu"},
        TextCase{"AnyOtherElement", "//Object[@name='codeField']/FieldObj", "FieldObj"},
        TextCase{"AttributeNode", "//Object[@name='web']/@type", "type"},
        TextCase{"TextNode", "//Field[@name='Code']/Comment/text()", ""}),
    caseName);

// ---- field reference location ---------------------------------------------

class FieldReferenceLocation : public testing::TestWithParam<TextCase> {};

// The owner is written as kind and name, e.g. "Layout: Entry", and a relationship as both table
// names around the U+2799 arrow. With no deciding catalog, the text is a fixed label followed by
// the slash-joined element names from FMPReport down to the node's parent, without name
// attributes.
TEST_P(FieldReferenceLocation, NamesTheOwningCatalogObject)
{
    EXPECT_EQ(utf8(fieldReferenceLocation(fixtureNode(GetParam().xpath))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, FieldReferenceLocation,
    testing::Values(
        TextCase{"ScriptStep", "//Script[@name='Nested']/StepList/Step[4]/Field", "Script: Nested"},
        TextCase{"Relationship", "//JoinPredicate/RightField/Field", "Relationship: a \u2799 b"},
        TextCase{"Layout", "//FieldObj/DDRInfo/Field", "Layout: Entry"},
        TextCase{"FieldDefinition", "//Field[@name='Serial']/AutoEnter/Calculation", "Field Definitions: Items::Serial"},
        TextCase{"CustomMenu", "//MenuItem/Field", "Custom Menu: Edit Menu"},
        TextCase{"PrivilegeSet", "//PrivilegeSet/Field", "Privilege Set: Clerks"},
        TextCase{"ValueList", "//ValueList/Field", "Value List: Codes"},
        // Under the table catalog but outside any field: the deciding row
        // finds no field, so the ancestor path is given instead.
        TextCase{"TableCatalogOutsideField", "//BaseTable[@name='Vendors']/DataSourceRef",
                 "location...     ( FMPReport/File/BaseTableCatalog/BaseTable )"},
        TextCase{"NoCatalogRow", "//Options/OnOpen/Field", "location...     ( FMPReport/File/Options/OnOpen )"}),
    caseName);

// ---- field reference description ------------------------------------------

class FieldReferenceDescription : public testing::TestWithParam<TextCase> {};

// The place inside the owner is written in one of two ways. Some kinds add the calculation text or
// the trigger event, e.g. "OnRecordLoad ➙ a::Code", and others give a fixed label. With no
// matching group, the text is a label followed by the same parent path as the location fallback.
TEST_P(FieldReferenceDescription, SaysWhereInsideTheOwnerTheReferenceSits)
{
    EXPECT_EQ(utf8(fieldReferenceDescription(fixtureNode(GetParam().xpath))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FieldReferenceDescription,
    testing::Values(
        // Inside both a hide condition and conditional formatting: the hide
        // condition comes first.
        TextCase{"HideConditionBeforeConditionalFormatting", "//HideCondition/ConditionalFormatting//Field",
                 "Hide Condition: IsEmpty ( a::Code )"},
        TextCase{"ConditionalFormatting", "//Object[@name='codeField']/ConditionalFormatting//Field",
                 "Conditional Formatting: a::Code = 2"},
        TextCase{"ObjectTrigger", "//Trigger[@event='OnObjectModify']/Field",
                 "Field Script Trigger Parameter: OnObjectModify \u2799 \"now\""},
        TextCase{"LayoutTrigger", "//Trigger[@event='OnRecordLoad']/Field",
                 "Layout Script Trigger Parameter: OnRecordLoad \u2799 a::Code"},
        TextCase{"FieldOnLayout", "//FieldObj/DDRInfo/Field", "Field on Layout"},
        // Two styled runs, joined, the carriage return turned into a space.
        TextCase{"MergeField", "//FieldList/Field", "Merge Field: Code: <<a::Code>> (each)"},
        TextCase{"RelationshipPredicate", "//JoinPredicate/LeftField/Field", "Relationship Predicate"},
        TextCase{"AutoEntry", "//Field[@name='Serial']/AutoEnter/Calculation", "Auto Entry Calculation"},
        TextCase{"Validation", "//Field[@name='Serial']/Validation/Calculation", "Validation Calculation"},
        TextCase{"CalculationOfStep", "//Script[@name='Nested']/StepList/Step[4]/Field",
                 "Script Parameter in Set Field step"},
        TextCase{"ScriptCatalogOutsideSteps", "//Script[@name='Empty']", "SCRIPT CATALOG"},
        TextCase{"ValueList", "//ValueList/Field", "Value List Settings"},
        TextCase{"PrivilegeSet", "//PrivilegeSet/Field", "Privilege Set Settings"},
        TextCase{"CustomMenu", "//MenuItem/Field", "Custom Menu"},
        TextCase{"NoGroup", "//Options/OnOpen/Field", "description...( FMPReport/File/Options/OnOpen )"}),
    caseName);

// ---- general references -----------------------------------------------------

TEST(ReferenceLocation, JoinsElementAndNameOfEveryAncestorOrSelf)
{
    // Every element from the document element down to the node adds its element name, followed by
    // a colon and its name attribute when that is non-empty, and the parts are joined by slashes.
    EXPECT_EQ(utf8(referenceLocation(fixtureNode("//Trigger[@event='OnObjectModify']/Field"))),
              "FMPReport/File:Depot.fmp12/LayoutCatalog/Layout:Entry/Object:codeField/ScriptTriggers/Trigger/Field:Code");
    // An object with an empty name attribute is a bare element name.
    EXPECT_EQ(utf8(referenceLocation(fixtureNode("//FieldList/Field"))),
              "FMPReport/File:Depot.fmp12/LayoutCatalog/Layout:Entry/Object/TextObj/FieldList/Field:Code");
}

class ReferenceDescription : public testing::TestWithParam<TextCase> {};

// Only the kind of the nearest listed owner counts, so a calculation in an Object on a layout
// gives Object, not Layout. When no ancestor is of a listed kind the result is empty, as for a
// step in a script.
TEST_P(ReferenceDescription, GivesTheInnermostOwnerKind)
{
    EXPECT_EQ(utf8(referenceDescription(fixtureNode(GetParam().xpath))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ReferenceDescription,
    testing::Values(TextCase{"InsideObjectNotLayout", "//Object[@name='codeField']/HideCondition/Calculation", "Object"},
                    TextCase{"InsideLayout", "//Layout/ScriptTriggers/Trigger/TriggerText", "Layout"},
                    TextCase{"FileOptions", "//Options/OnOpen", "Options"},
                    TextCase{"Relationship", "//JoinPredicateList", "Relationship"},
                    TextCase{"NoListedOwner", "//Script[@name='Tidy']/StepList/Step[1]", ""}),
    caseName);

} // namespace
