/*
 * Checks what a reference list shows for an element: its kind, its display name, the location it
 * belongs to and the owner above that location. describe() gathers those four answers for one
 * node. The first test compares them against the expected values in kRows for one element of each
 * kind in a fixture. Each row's path is read relative to the fixture's File element, and resolve()
 * turns the location and owner entries into nodes. The second test walks every element of every
 * sample report. It cannot know exact answers there, so it checks rules instead: the kind must be
 * in classifiedKinds(), no error name may appear, the location must lie on the element's ancestor
 * chain, the owner must lie above that location, and steps, layout objects and catalog fields must
 * have owners of the fitting kind.
 */
#include "elementtestsupport.h"

#include "common/testpaths.h"
#include "model/elementkinds.h"
#include "model/elementlocations.h"
#include "model/elementnames.h"

#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <functional>

using namespace vantrel;
using namespace vantrel::test::elements;
using K = XMLQueryType;

namespace {

// What a reference list shows for a hit: the hit's location (the hit
// included) and the owner above that location.
struct Description {
    // The kind queryTypeForNode gives for the node.
    XMLQueryType kind;
    // The display name buildBrowserItemNameForNode builds for the node and that kind.
    QString name;
    // The node that objectLocationNode returns, or a null node when there is none.
    XmlNode location;
    // Looked up from the location rather than from the node itself, and left null whenever the
    // location is null.
    XmlNode owner;
};

// The kind is computed first because the name is built from it. owningCatalogObject is only called
// when a location exists, so a missing location always yields a null owner.
Description describe(const XmlNode &node)
{
    const XMLQueryType kind = queryTypeForNode(node);
    const XmlNode location = objectLocationNode(node, true);
    return {kind, buildBrowserItemNameForNode(node, kind), location,
            location ? owningCatalogObject(location, false) : XmlNode()};
}

// Kinds are compared as their names, so a failure prints readable names instead of enum numbers.
std::string kindName(XMLQueryType kind)
{
    return queryTypeName(kind).toStdString();
}

// Paths below are relative to the fixture's File element; "." is the element
// itself and "" no element.
struct Row {
    // An XPath relative to File that must match exactly one element. find() reports any other
    // count.
    const char *path;
    K kind;
    // Expected display name in UTF-8. It is compared with the converted utf8() form of the built
    // name.
    const char *name;
    // "." for the element itself, "" for no location, otherwise a path relative to File.
    const char *location;
    // Same encoding as location. Most sub-elements of a catalog object have an owner, while
    // top-level catalog entries have none.
    const char *owner;
};

// These shared paths use name predicates to select one element where the fixture holds several
// elements of the same kind.
const char *const kLayout = "LayoutCatalog/Layout[@name='Invoice Detail']";
const char *const kScript = "ScriptCatalog/Script[@name='Post']";
const char *const kMenu = "CustomMenuCatalog/CustomMenu";
const char *const kInvoices = "BaseTableCatalog/BaseTable[@name='Invoices']";

// One row per element checked, each checked on its own, so the order does not matter. Example:
// Total's Calculation is a reference named "REFERENCE: Field: Total", its location is the Total
// field, and its owner is the Invoices table. Other rows pin down edge cases: the RemoteBlob field
// has kind undefined, an Object inside ParameterValues is placed at its button, and the FieldList
// inside a privilege set has no location at all.
const Row kRows[] = {
    {"..", K::report, "", ".", ""},
    {".", K::file, "Shop.fmp12", ".", ""},
    {"BaseTableCatalog", K::reference, "REFERENCE: File: Shop.fmp12", ".", ""},
    {kInvoices, K::table, "Invoices", ".", ""},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='ContactID']", K::tableFieldNumber, "ContactID", ".", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='Note']", K::tableFieldText, "Note", ".", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='Due']", K::tableFieldDate, "Due", ".", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='At']", K::tableFieldTime, "At", ".", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='Stamp']", K::tableFieldTimeStamp, "Stamp", ".", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='Total']", K::tableFieldCalculation, "Total", ".", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='Total']/Calculation", K::reference, "REFERENCE: Field: Total",
     "BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='Total']", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='Sum']", K::tableFieldSummary, "Sum", ".", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='Scan']", K::tableFieldContainer, "Scan", ".", kInvoices},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='RemoteName']", K::tableFieldTextSHADOW, "RemoteName", ".",
     "BaseTableCatalog/BaseTable[@name='Remote']"},
    {"BaseTableCatalog/BaseTable/FieldCatalog/Field[@name='RemoteBlob']", K::undefined, "RemoteBlob", ".",
     "BaseTableCatalog/BaseTable[@name='Remote']"},

    {"RelationshipGraph/TableList/Table[@name='Contacts']", K::tableOccurrence, "Contacts", ".", ""},
    {"RelationshipGraph/TableList/Table/FileReference", K::reference, "REFERENCE: FileReference: Contacts File",
     "RelationshipGraph/TableList/Table[@name='Contacts']", ""},
    {"RelationshipGraph/RelationshipList/Relationship", K::relationship, "Contacts \u2799 Invoices", ".", ""},
    {"RelationshipGraph/RelationshipList/Relationship/JoinPredicateList/JoinPredicate", K::reference,
     "REFERENCE: File: Shop.fmp12", "RelationshipGraph/RelationshipList/Relationship", ""},
    {"RelationshipGraph/RelationshipList/Relationship//LeftField/Field", K::reference, "REFERENCE: Field: ContactID",
     "RelationshipGraph/RelationshipList/Relationship", ""},

    {kLayout, K::layout, "Invoice Detail", ".", ""},
    {"LayoutCatalog/Layout/Table", K::reference, "REFERENCE: Table: Invoices", kLayout, ""},
    {"LayoutCatalog/Layout/Trigger", K::layoutTrigger, "OnRecordLoad \u2799 Perform Script [ \"Post\" ]", ".", kLayout},
    {"LayoutCatalog/Layout/Trigger/TriggerText", K::reference, "REFERENCE: Layout: Invoice Detail",
     "LayoutCatalog/Layout/Trigger", kLayout},
    {"LayoutCatalog/Layout/Object[@key='1']", K::layoutObjectField, "Field (\"Invoices::Note\")", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='1']//DDRInfo/Field", K::reference, "REFERENCE: Field: Note",
     "LayoutCatalog/Layout/Object[@key='1']", kLayout},
    {"LayoutCatalog/Layout/Object[@key='1']/Trigger", K::layoutObjectTrigger,
     "OnObjectExit \u2799 Go to Layout [ original layout ]", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='2']", K::layoutObjectText, "Text (\"Due date \")", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='3']", K::layoutObjectButtonObj,
     "Button (Label: Post, Action: Perform Script [ \"Post\" ])", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='3']/ButtonObj/Step", K::reference, "REFERENCE: Step: Perform Script",
     "LayoutCatalog/Layout/Object[@key='3']", kLayout},
    {"LayoutCatalog/Layout/Object[@key='3']/ButtonObj/Step/Script", K::reference, "REFERENCE: Script: Post",
     "LayoutCatalog/Layout/Object[@key='3']", kLayout},
    // An object in a parameter list is not a location: its hits belong to the button.
    {"LayoutCatalog/Layout//ParameterValues/Object", K::layoutObjectField, "Field (\"Invoices::Total\")",
     "LayoutCatalog/Layout/Object[@key='3']", kLayout},
    {"LayoutCatalog/Layout//ParameterValues/Object//Field", K::reference, "REFERENCE: Field: Total",
     "LayoutCatalog/Layout/Object[@key='3']", kLayout},
    {"LayoutCatalog/Layout/Object[@key='4']", K::layoutObjectGroupButton,
     "Group/Button (2 grouped objects, Action: Go to Layout [ \"Invoice Detail\" ])", ".", kLayout},
    {"LayoutCatalog/Layout//Object[@key='5']", K::layoutObjectLine, "Line-Horizontal (1pt thick & 100.0 long)", ".",
     kLayout},
    {"LayoutCatalog/Layout//Object[@key='6']", K::layoutObjectRect, "Rectangle-Square (2pt thick )", ".", kLayout},
    {"LayoutCatalog/Layout//Object[@key='6']/Styles/LocalCSS", K::reference, "REFERENCE: Layout: Invoice Detail",
     "LayoutCatalog/Layout//Object[@key='6']", kLayout},
    {"LayoutCatalog/Layout/Object[@key='7']", K::layoutObjectRRect, "Rounded Rectangle-Vertical (1pt thick )", ".",
     kLayout},
    {"LayoutCatalog/Layout/Object[@key='8']", K::layoutObjectOval, "Oval-Horizontal (1pt thick )", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='9']", K::layoutObjectPortal, "Portal (\"Contacts\")", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='10']", K::layoutObjectTabControl, "Tab Control (2 tabs)", ".", kLayout},
    {"LayoutCatalog/Layout//Object[@key='12']", K::layoutObjectTabPanel, "Tab Panel (#2 of 2 - Notes)", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='13']", K::layoutObjectSlideControl,
     "Slide Control (3 panels, no dots, swipe enabled)", ".", kLayout},
    {"LayoutCatalog/Layout//Object[@key='15']", K::layoutObjectSlidePanel, "Slide Panel (#2 of 3)", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='17']", K::layoutObjectPopover, "Popover (Filters)", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='18']", K::layoutObjectPopoverButton, "Popover Button ([UNTITLED])", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='19']", K::layoutObjectButtonBar, "Button Bar (Vertical w/ 2 segments)", ".",
     kLayout},
    {"LayoutCatalog/Layout//Object[@key='20']", K::layoutObjectButtonObj,
     "Button (Label: \"Next\", Icon: arrow-right, no action)", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='22']", K::layoutObjectGraphic, "Graphic (logo.png)", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='23']", K::layoutObjectWebViewer,
     "Web Viewer (\"https://example.com/\" & Invoices::Note)", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='24']", K::layoutObjectChart, "Chart (Sales)", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='25']", K::layoutObjectOther, "Widget", ".", kLayout},
    {"LayoutCatalog/Layout/Object[@key='26']", K::layoutObjectOther, "Untyped", ".", kLayout},
    {"LayoutCatalog/Group", K::layoutGroup, "Folder", ".", ""},
    {"LayoutCatalog/Group/Layout", K::layoutSeparator, "-", ".", ""},

    {"ExternalDataSourcesCatalog/FileReference", K::fileReference, "Contacts File", ".", ""},
    {"ExternalDataSourcesCatalog/OdbcDataSource", K::fileReference, "Warehouse ODBC", ".", ""},
    {"CustomFunctionCatalog/CustomFunction", K::customFunction, "Double", ".", ""},
    {"CustomFunctionCatalog/CustomFunction/Calculation", K::reference, "REFERENCE: CustomFunction: Double",
     "CustomFunctionCatalog/CustomFunction", ""},

    {kScript, K::script, "Post", ".", ""},
    {"ScriptCatalog/Script/StepList", K::reference, "REFERENCE: Script: Post", kScript, ""},
    {"ScriptCatalog/Script/StepList/Step", K::step, "Step: Set Variable [ $total ; Value:  Invoices::Total ]", ".",
     kScript},
    {"ScriptCatalog/Script/StepList/Step/Field", K::reference, "REFERENCE: Field: Total",
     "ScriptCatalog/Script/StepList/Step", kScript},
    {"ScriptCatalog/Script[@name='-']", K::scriptSeparator, "-", ".", ""},
    {"ScriptCatalog/Group", K::scriptGroup, "Utilities", ".", ""},
    {"ScriptCatalog/Group/Script", K::script, "Cleanup", ".", ""},

    {"ValueListCatalog/ValueList[@name='Colours']", K::valueList, "Colours", ".", ""},
    {"ValueListCatalog/ValueList[@name='Contact IDs']", K::valueListField, "Contact IDs", ".", ""},
    {"ValueListCatalog/ValueList[@name='Remote List']", K::valueListRemote, "Remote List", ".", ""},
    {"ValueListCatalog/ValueList[@name='Remote List']/Source", K::reference, "REFERENCE: ValueList: Remote List",
     "ValueListCatalog/ValueList[@name='Remote List']", ""},
    {"ValueListCatalog/ValueList[@name='Bare']", K::valueList, "Bare", ".", ""},
    {"AccountCatalog/Account", K::account, "Admin", ".", ""},
    {"PrivilegesCatalog/PrivilegeSet", K::privilegeSet, "Data Entry", ".", ""},
    {"PrivilegesCatalog/PrivilegeSet/Records/FieldAccess", K::reference, "REFERENCE: PrivilegeSet: Data Entry",
     "PrivilegesCatalog/PrivilegeSet", ""},
    // Inside a privilege set's field access list there is no location.
    {"PrivilegesCatalog/PrivilegeSet//FieldList", K::reference, "REFERENCE: PrivilegeSet: Data Entry", "", ""},
    {"PrivilegesCatalog/PrivilegeSet//FieldList/Field", K::reference, "REFERENCE: Field: Note", "", ""},
    {"ExtendedPrivilegeCatalog/ExtendedPrivilege", K::extendedPrivilege, "fmwebdirect", ".", ""},

    {kMenu, K::customMenu, "Records", ".", ""},
    {"CustomMenuCatalog/CustomMenu/MenuItemList", K::reference, "REFERENCE: CustomMenu: Records", ".", kMenu},
    {"CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem[1]", K::menuItem, "Export (from: Export Records...)", ".", kMenu},
    {"CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem[1]/Name/Calculation", K::reference,
     "REFERENCE: CustomMenu: Records", "CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem[1]", kMenu},
    {"CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem[2]", K::menuItem,
     "\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013", ".", kMenu},
    {"CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem[3]", K::menuItem, "Tools (submenu)", ".", kMenu},
    {"CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem[3]/CustomMenu", K::customMenu, "Tools",
     "CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem[3]", kMenu},
    {"ThemeCatalog/Theme", K::theme, "Enlightened", ".", ""},
    {"WindowTriggers/OnFirstWindowOpen", K::optionReference, "File Option: ", ".", ""},
    {"WindowTriggers/OnFirstWindowOpen/Script", K::reference, "REFERENCE: Script: Post",
     "WindowTriggers/OnFirstWindowOpen", ""},
    {"DefaultCustomMenuSet/CustomMenuSet", K::reference, "REFERENCE: CustomMenuSet: [Standard FileMaker Menus]", ".",
     ""},
};

// The count check is non-fatal. When nothing matches, value(0) returns a null node, and the
// caller's ASSERT then ends the test.
XmlNode find(const XmlNode &file, const char *path)
{
    const XmlNodeList nodes = xpathNodes(file, path);
    EXPECT_EQ(nodes.size(), 1) << path;
    return nodes.value(0);
}

// "" gives a null node, "." gives the described element itself, and any other path is looked up
// from File and must match exactly once.
XmlNode resolve(const XmlNode &file, const XmlNode &self, const char *path)
{
    if (QByteArray(path).isEmpty())
        return {};
    return QByteArray(path) == "." ? self : find(file, path);
}

} // namespace

TEST(ElementDescriptions, EveryKindOfTheFixture)
{
    // An empty result means the fixture could not be read, so the test stops before parsing.
    const QByteArray bytes = test::readFixture(QStringLiteral("elements/elements.xml"));
    ASSERT_FALSE(bytes.isEmpty());
    // FileMaker writes reports as UTF-16LE; the fixture is kept in UTF-8.
    const XmlDocument doc = parse(test::utf16leWithBom(bytes));
    // The rows' paths are relative to this File element.
    const XmlNode file = only(doc, "/FMPReport/File");

    for (const Row &row : kRows) {
        // Each failure message names the row's path, because all rows run inside one test.
        SCOPED_TRACE(row.path);
        const XmlNode node = find(file, row.path);
        ASSERT_FALSE(node.isNull());
        const Description d = describe(node);
        EXPECT_EQ(kindName(d.kind), kindName(row.kind));
        EXPECT_EQ(utf8(d.name), row.name);
        // resolve() gets the described node as "self", so "." in a row compares the location with
        // the element itself.
        EXPECT_EQ(d.location, resolve(file, node, row.location));
        EXPECT_EQ(d.owner, resolve(file, node, row.owner));
    }
}

namespace {

// The kinds the classification gives; a layout object never comes out as the
// generic external object, a catalog field never as the plain field kinds.
QSet<XMLQueryType> classifiedKinds()
{
    // Kinds listed one by one. The two loops below add the ranges of layout-object kinds and
    // table-field kinds by their enum values.
    QSet<XMLQueryType> kinds{K::report, K::file, K::table, K::relationship, K::fileReference, K::tableOccurrence,
                             K::customFunction, K::privilegeSet, K::extendedPrivilege, K::valueList, K::valueListField,
                             K::valueListRemote, K::step, K::scriptGroup, K::layoutGroup, K::script,
                             K::scriptSeparator, K::layout, K::layoutSeparator, K::layoutObjectTrigger,
                             K::layoutTrigger, K::menuItem, K::customMenu, K::optionReference, K::account, K::theme,
                             K::reference, K::undefined, K::layoutObjectOther};
    // Inclusive range by enum value, from layoutObjectField to layoutObjectWebViewer. It covers
    // every kind that queryTypeValue places between those two.
    for (int v = queryTypeValue(K::layoutObjectField); v <= queryTypeValue(K::layoutObjectWebViewer); ++v)
        kinds.insert(XMLQueryType(v));
    // Taken out again after the range was added, so any layout object classified as an external
    // object fails the allowed-kinds check.
    kinds.remove(K::layoutObjectExternalObject);
    for (int v = queryTypeValue(K::tableFieldText); v <= queryTypeValue(K::tableFieldContainerSHADOW); ++v)
        kinds.insert(XMLQueryType(v));
    // Taken out of the table-field range, so a catalog field never passes with this kind.
    kinds.remove(K::tableField_Reference);
    return kinds;
}

// Climbs from node through its parents until the chain ends at a null node. It returns true on the
// first match, so a null node gives false at once.
bool isAncestorOrSelf(const XmlNode &candidate, const XmlNode &node)
{
    for (XmlNode n = node; n; n = n.parent()) {
        if (n == candidate)
            return true;
    }
    return false;
}

// Visits element before its element children, depth first. Only elements are visited, so
// attributes and text nodes are never described.
void forEachElement(const XmlNode &element, const std::function<void(const XmlNode &)> &visit)
{
    visit(element);
    for (const XmlNode &child : element.elementChildren())
        forEachElement(child, visit);
}

} // namespace

TEST(ElementDescriptions, EveryElementOfTheRealSamples)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QSet<XMLQueryType> allowed = classifiedKinds();
    QSet<XMLQueryType> seen;
    int reports = 0;

    // Recursive search below the samples directory for every file ending in .xml.
    QDirIterator it(test::ddrSamplesDir(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // The truncated sample parses only by recovering, which is what the import does too.
        const XmlParseResult parsed = XmlDocument::parse(file.readAll());
        ASSERT_TRUE(parsed.ok()) << path.toStdString();
        const XmlNode root = parsed.document->rootElement();
        // Only files whose root has type="Report" are checked and counted. Other XML files are
        // skipped.
        if (attributeValue(root, "type") != QLatin1String("Report"))
            continue;
        ++reports;
        SCOPED_TRACE(path.toStdString());

        // One callback for each element of the report, root included. Expectations are non-fatal,
        // so every failing element gets reported.
        forEachElement(root, [&](const XmlNode &node) {
            const Description d = describe(node);
            seen.insert(d.kind);
            // The message gives the element's name, because the kind alone does not say which
            // element went wrong.
            EXPECT_TRUE(allowed.contains(d.kind)) << kindName(d.kind) << " for " << node.name().toStdString();
            // This text is what a name looks like when it could not be worked out, and no real
            // element may produce it.
            EXPECT_NE(utf8(d.name), "INDETERMINATE - ERROR!!!");
            if (d.location) {
                // A location is either the element itself or one of its ancestors.
                EXPECT_TRUE(isAncestorOrSelf(d.location, node)) << node.name().toStdString();
            }
            if (d.owner) {
                // Checked against the location's parent, so the owner must lie strictly above the
                // location and can never be the location itself.
                EXPECT_TRUE(isAncestorOrSelf(d.owner, d.location.parent())) << node.name().toStdString();
            }

            // Steps belong to scripts, layout objects to layouts and catalog fields to tables.
            const XmlNode owner = owningCatalogObject(node, false);
            if (d.kind == K::step) {
                EXPECT_EQ(kindName(queryTypeForNode(owner)), kindName(K::script));
            }
            // A range by enum order, from layoutObjectOther to layoutObjectWebViewer, so that
            // every layout-object kind is included.
            if (d.kind >= K::layoutObjectOther && d.kind <= K::layoutObjectWebViewer) {
                EXPECT_EQ(kindName(queryTypeForNode(owner)), kindName(K::layout));
            }
            // The rule only applies when nearestAncestor(node) is named FieldCatalog.
            if (nearestAncestor(node).hasName("FieldCatalog")) {
                EXPECT_EQ(kindName(queryTypeForNode(owner)), kindName(K::table));
            }
        });
    }
    // At least ten report samples must have been read, so an empty or misplaced samples folder
    // cannot pass.
    EXPECT_GE(reports, 10);
    // The samples hold these, so a misspelt element or parent name shows here.
    for (K kind : {K::report, K::file, K::table, K::relationship, K::tableOccurrence, K::fileReference, K::layout,
                   K::layoutGroup, K::layoutObjectField, K::layoutObjectText, K::layoutObjectButtonObj, K::script,
                   K::scriptGroup, K::step, K::valueList, K::customFunction, K::privilegeSet, K::extendedPrivilege,
                   K::account, K::theme, K::customMenu, K::menuItem, K::optionReference, K::tableFieldText,
                   K::tableFieldNumber, K::tableFieldCalculation, K::reference})
        EXPECT_TRUE(seen.contains(kind)) << kindName(kind);
}
