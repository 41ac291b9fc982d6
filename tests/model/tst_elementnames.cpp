/*
 * Checks buildBrowserItemNameForNode, which turns an element and an XMLQueryType kind into the
 * label shown for it in a browser list. Each check parses a small XML string, selects one node
 * through nameOf and compares the UTF-8 result. relationshipXml and predicateXml build
 * relationship and join predicate elements from table and field names, so the same pair can be
 * tried in both orders. The tests cover sort-dependent ordering for relationships and predicates,
 * text-based names for steps and triggers, ancestor lookup for references, file options, and plain
 * attribute-based names.
 */
#include "elementtestsupport.h"

#include "model/elementnames.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test::elements;
using K = XMLQueryType;

namespace {

// Wraps selection and naming so each case is one line comparing against a UTF-8 literal.
std::string nameOf(const XmlDocument &doc, const char *expression, XMLQueryType kind)
{
    return utf8(buildBrowserItemNameForNode(only(doc, expression), kind));
}

// The names are spliced into the XML unescaped, so they must not contain quotes, ampersands or
// angle brackets.
QByteArray relationshipXml(const char *left, const char *right)
{
    return QByteArray("<Relationship><LeftTable name=\"") + left + "\"/><RightTable name=\"" + right
        + "\"/></Relationship>";
}

// Each side's field sits in a LeftField or RightField wrapper with its table and name attributes;
// the same unescaped-splicing rule applies.
QByteArray predicateXml(const char *type, const char *leftTable, const char *leftField, const char *rightTable,
                        const char *rightField)
{
    return QByteArray("<JoinPredicate type=\"") + type + "\"><LeftField><Field table=\"" + leftTable + "\" name=\""
        + leftField + "\"/></LeftField><RightField><Field table=\"" + rightTable + "\" name=\"" + rightField
        + "\"/></RightField></JoinPredicate>";
}

} // namespace

// Attribute, text, document and null nodes all give the error label, so the kind is never
// consulted for a node that is not an element.
TEST(ElementNames, NodesThatAreNotElementsAreIndeterminate)
{
    const XmlDocument doc = parse("<Script name=\"Post\">text</Script>");
    for (const XmlNode &node : {only(doc, "/Script/@name"), only(doc, "/Script/text()"), doc.node(), XmlNode()})
        EXPECT_EQ(utf8(buildBrowserItemNameForNode(node, K::script)), "INDETERMINATE - ERROR!!!");
}

// Table names are compared ignoring case, with digit runs compared by value, so b2 sorts before
// B10. relationship and relationshipA put the earlier name first, and relationshipB reverses that
// order. For example, Invoices/Contacts gives "Contacts ➙ Invoices" for A and "Invoices ➙
// Contacts" for B.
TEST(ElementNames, RelationshipsReadFromTheNameThatSortsFirst)
{
    struct Case {
        const char *left, *right, *asRelationship, *asB;
    };
    const Case cases[] = {
        {"Invoices", "Contacts", "Contacts \u2799 Invoices", "Invoices \u2799 Contacts"},
        {"Contacts", "Invoices", "Contacts \u2799 Invoices", "Invoices \u2799 Contacts"},
        // Digits by value, case ignored.
        {"B10", "b2", "b2 \u2799 B10", "B10 \u2799 b2"},
        {"b2", "B10", "b2 \u2799 B10", "B10 \u2799 b2"},
        // Names equal apart from case keep the left table first.
        {"invoices", "Invoices", "invoices \u2799 Invoices", "Invoices \u2799 invoices"},
        {"Invoices", "invoices", "Invoices \u2799 invoices", "invoices \u2799 Invoices"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        const XmlDocument doc = parse(relationshipXml(c.left, c.right));
        EXPECT_EQ(nameOf(doc, "/Relationship", K::relationship), c.asRelationship);
        EXPECT_EQ(nameOf(doc, "/Relationship", K::relationshipA), c.asRelationship);
        EXPECT_EQ(nameOf(doc, "/Relationship", K::relationshipB), c.asB);
    }

    const XmlDocument bare = parse("<Relationship/>");
    // Missing table elements leave empty names on both sides of the arrow.
    EXPECT_EQ(nameOf(bare, "/Relationship", K::relationship), " \u2799 ");
}

// When the right table sorts first, the sides are swapped and the operator is mirrored. For
// example, Invoices::ContactID LessThan Contacts::ID becomes "Contacts::ID > Invoices::ContactID".
// Symmetric operators keep their symbol. T2 against t10 compares 2 with 10, so it is not swapped.
TEST(ElementNames, PredicatesMirrorWhenTheRightTableSortsFirst)
{
    struct Case {
        QByteArray xml;
        const char *expected;
    };
    const Case cases[] = {
        {predicateXml("LessThan", "Invoices", "ContactID", "Contacts", "ID"), "Contacts::ID > Invoices::ContactID"},
        {predicateXml("LessThan", "Contacts", "ID", "Invoices", "ContactID"), "Contacts::ID < Invoices::ContactID"},
        {predicateXml("GreaterThanOrEqualTo", "A", "x", "B", "y"), "A::x \u2265 B::y"},
        {predicateXml("GreaterThanOrEqualTo", "B", "y", "A", "x"), "A::x \u2264 B::y"},
        {predicateXml("Equal", "B", "y", "A", "x"), "A::x = B::y"},
        {predicateXml("NotEqual", "B", "y", "A", "x"), "A::x \u2260 B::y"},
        {predicateXml("CartesianProduct", "B", "y", "A", "x"), "A::x \u00d7 B::y"},
        {predicateXml("LessThan", "T2", "a", "t10", "b"), "T2::a < t10::b"},
        // A self-join keeps its left field first and is not mirrored.
        {predicateXml("LessThan", "Contacts", "ParentID", "Contacts", "ID"), "Contacts::ParentID < Contacts::ID"},
        {"<JoinPredicate type=\"Equal\"/>", ":: = ::"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        EXPECT_EQ(nameOf(parse(c.xml), "/JoinPredicate", K::predicate), c.expected);
    }
}

// A step is shown as "Step: " plus its text, with the leading and trailing spaces kept and the CR
// and LF each turned into a space. Triggers show the event, an arrow, and the trimmed trigger
// text. An empty trigger text still keeps the arrow and its trailing space.
TEST(ElementNames, StepsAndTriggersAreNamedByTheirText)
{
    const XmlDocument doc = parse("<Layout name=\"L\">"
                                  "<Step name=\"Go to Layout\"><StepText>  Go to Layout&#13;\n[ \"Main\" ] </StepText></Step>"
                                  "<Trigger event=\"OnRecordLoad\"><TriggerText>\t Run [ \"A\" ]\n</TriggerText></Trigger>"
                                  "<Trigger event=\"OnLayoutExit\"><TriggerText></TriggerText></Trigger>"
                                  "</Layout>");
    EXPECT_EQ(nameOf(doc, "//Step", K::step), "Step:   Go to Layout  [ \"Main\" ] ");
    EXPECT_EQ(nameOf(doc, "//Trigger[@event='OnRecordLoad']", K::layoutTrigger), "OnRecordLoad \u2799 Run [ \"A\" ]");
    EXPECT_EQ(nameOf(doc, "//Trigger[@event='OnLayoutExit']", K::layoutObjectTrigger), "OnLayoutExit \u2799 ");
}

// An element with a non-empty name attribute is named after itself as "Element: name". Otherwise
// the nearest ancestor with a non-empty name is used, so an empty name counts as missing. With no
// such ancestor, only the prefix remains.
TEST(ElementNames, ReferencesNameTheNearestNamedElement)
{
    const XmlDocument doc = parse("<FMPReport><File><ScriptCatalog><Script name=\"Post\"><StepList><Step>"
                                  "<Calculation>x</Calculation><Field table=\"T\" name=\"Amount\"/>"
                                  "<Note name=\"\"/></Step></StepList></Script></ScriptCatalog></File></FMPReport>");
    EXPECT_EQ(nameOf(doc, "//Field", K::reference), "REFERENCE: Field: Amount");
    EXPECT_EQ(nameOf(doc, "//Calculation", K::reference), "REFERENCE: Script: Post");
    EXPECT_EQ(nameOf(doc, "//Note", K::reference), "REFERENCE: Script: Post");
    EXPECT_EQ(nameOf(doc, "/FMPReport/File", K::reference), "REFERENCE: ");
}

// A Script is labelled through its parent trigger element's name, and a CustomMenuSet as the
// default menu set. Any other element is labelled "File Option: " plus its name attribute, which
// is empty for a trigger element.
TEST(ElementNames, FileOptionsAreNamedByElement)
{
    const XmlDocument doc = parse("<File name=\"Shop.fmp12\"><WindowTriggers><OnLastWindowClose>"
                                  "<Script id=\"4\" name=\"Cleanup\"/></OnLastWindowClose></WindowTriggers>"
                                  "<DefaultCustomMenuSet><CustomMenuSet id=\"1\" name=\"Kiosk\"/></DefaultCustomMenuSet>"
                                  "<Option name=\"Minimum Version\"/></File>");
    EXPECT_EQ(nameOf(doc, "//Script", K::optionReference), "File Option: Window Trigger: OnLastWindowClose: Cleanup");
    EXPECT_EQ(nameOf(doc, "//CustomMenuSet", K::optionReference), "Default Custom Menu Set: Kiosk");
    EXPECT_EQ(nameOf(doc, "//Option", K::optionReference), "File Option: Minimum Version");
    EXPECT_EQ(nameOf(doc, "//OnLastWindowClose", K::optionReference), "File Option: ");

    const XmlDocument rootScript = parse("<Script name=\"Alone\"/>");
    // With no parent element, the trigger segment is empty but the separators remain.
    EXPECT_EQ(nameOf(rootScript, "/Script", K::optionReference), "File Option: Window Trigger: : Alone");
}

// One element carrying all the attributes shows which attribute each kind reads: table::name for
// field references, "name (#id)" for script references, table for layout occurrences, and
// filenames for both authorization directions.
TEST(ElementNames, KindsNamedFromAttributes)
{
    const XmlDocument doc = parse("<Item name=\"Amount\" table=\"Invoices\" id=\"12\" filenames=\"Other.fmp12\"/>");
    const std::pair<K, const char *> cases[] = {
        {K::tableField_Reference, "Invoices::Amount"},
        {K::fieldReference, "Invoices::Amount"},
        {K::scriptReference, "Amount (#12)"},
        {K::layoutTableOccurrence, "Invoices"},
        {K::inboundAuthorization, "Other.fmp12"},
        {K::outboundAuthorization, "Other.fmp12"},
        {K::customMenu, "Amount"},
        // The generic layout-object kinds and every kind outside the named
        // range take the name attribute.
        {K::layoutObjectOther, "Amount"},
        {K::layoutObjectExternalObject, "Amount"},
        {K::file, "Amount"},
        {K::tableField, "Amount"},
        {K::table, "Amount"},
        {K::predicate_SubReferences, "Amount"},
        {K::report, "Amount"},
    };
    for (const auto &[kind, expected] : cases) {
        SCOPED_TRACE(queryTypeName(kind).toStdString());
        EXPECT_EQ(nameOf(doc, "/Item", kind), expected);
    }

    const XmlDocument unnamed = parse("<Layout id=\"1\"/>");
    EXPECT_EQ(nameOf(unnamed, "/Layout", K::layout), "");
    // With both attributes missing, the field reference still joins two empty parts with the
    // separator.
    EXPECT_EQ(nameOf(unnamed, "/Layout", K::fieldReference), "::");
}

// A menu item's label is the same text that customMenuItemDescription produces.
TEST(ElementNames, MenuItemsUseTheirDescription)
{
    const XmlDocument doc = parse("<MenuItem isSeparatorItem=\"False\"><Command name=\"Export Records...\"/>"
                                  "<Name><Calculation>Export</Calculation></Name></MenuItem>");
    EXPECT_EQ(nameOf(doc, "/MenuItem", K::menuItem), "Export (from: Export Records...)");
}
