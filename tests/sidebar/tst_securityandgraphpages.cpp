/*
 * Checks sidebar pages for security, menu, value-list and relationship-graph elements against a
 * one-file graph fixture that is loaded once and shared. body renders each page with a generator
 * that has no engine, so predicate fields are never resolved and every operator is marked broken.
 * Only PredicateMarksFromTheWindowsEngine passes the engine in. Besides golden pages, the tests
 * pin ordering rules, the escaping of names read from the DDR, the colour grammar that decides
 * whether a swatch style is written, sort-list text and the record-access outline of a privilege
 * set. The last test feeds markup and control characters into every page type and accepts only the
 * generator's own tags in the result.
 */
#include "sidebartestsupport.h"

#include "common/loadedddr.h"
#include "query/querycontroller.h"
#include "sidebar/pages/elementpagepieces.h"

#include <QtCore/QRegularExpression>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::test;

namespace {

// The one-file DDR of tests/fixtures/sidebar/graph, loaded as a window would.
QueryControllerPtr graphEngine()
{
    // The function-local static loads the DDR on the first call only. Every later call shares the
    // same controller, so a test that changed it would affect the others.
    static const QueryControllerPtr engine = loadDDRIntoController(fixturePath(u"sidebar/graph/Summary.xml"_s));
    return engine;
}

XmlNode graphNode(const char *xpath)
{
    // The file is found by its name. A missing file or one without a document gives a null node.
    const XMLFileDataPtr file = loadedFile(graphEngine(), u"Graph.fmp12"_s);
    if (!file || !file->xmlDocument)
        return {};
    return xpathFirstNode(file->xmlDocument->node(), xpath);
}

// The page of an element without its footer, from a generator without
// engine (so predicates can never be followed to their fields).
QString body(XMLQueryType code, const char *xpath, const QString &name = u"Item"_s)
{
    const XmlNode node = graphNode(xpath);
    // EXPECT_TRUE rather than an assertion lets rendering go on for a null node, so the report
    // names the XPath and the page comparison fails as well.
    EXPECT_TRUE(node) << xpath;
    const BrowserItemPtr item = makeItem(name, code, node);
    const SidebarGenerator generator;
    const QString page = generator.sidebarTextForBrowserItem(*item);
    // The footer length for this item is cut from the end, leaving the element's own tables.
    return page.left(page.size() - generator.sidebarFooter(*item).size());
}

QString row(const QString &label, const QString &valueHTML)
{
    // Mirrors the two-cell label/content row of the page helpers; the value is inserted as markup.
    return u"<tr><td><span class=\"label\">"_s + label + u"</span></td><td><span class=\"content\">"_s + valueHTML
        + u"</span></td></tr>"_s;
}

QString sidesRow(const QString &a, const QString &label, const QString &b)
{
    // Relationship rows hold the left side's value, the label and then the right side's value.
    return u"<tr><td><span class=\"content\">"_s + a + u"</span></td><td><span class=\"label\">"_s + label
        + u"</span></td><td><span class=\"content\">"_s + b + u"</span></td></tr>"_s;
}

// Privilege set 2 of the fixture, the custom set several tests read.
const char *const kClerks = "//PrivilegeSet[@id='2']";

} // namespace

TEST(SecurityAndGraphPages, GoldenPagesPerFamily)
{
    struct Case {
        const char *golden;
        XMLQueryType code;
        const char *xpath;
        QString name;
    };
    // Rule cases find their elements under privilege set 2. Names holding markup, such as "Add
    // <row>", make the goldens record how titles are escaped.
    const Case cases[] = {
        { "privilege_set_custom", XMLQueryType::privilegeSet, kClerks, u"Clerks"_s },
        { "privilege_set_full", XMLQueryType::privilegeSet, "//PrivilegeSet[@id='1']", u"Full"_s },
        { "table_rule", XMLQueryType::tableRule, "//PrivilegeSet[@id='2']//BaseTable[@name='Alpha']", u"Alpha"_s },
        { "layout_rule", XMLQueryType::layoutRule, "//PrivilegeSet[@id='2']//LayoutList/Layout", u"Entry"_s },
        { "script_rule", XMLQueryType::scriptRule, "//PrivilegeSet[@id='2']//ScriptList/Script", u"Close"_s },
        { "value_list_rule", XMLQueryType::valueListRule, "//PrivilegeSet[@id='2']//ValueListList/ValueList",
            u"Sizes"_s },
        { "extended_privilege", XMLQueryType::extendedPrivilege, "//ExtendedPrivilege[@id='2']", u"fmapp"_s },
        { "custom_menu_set", XMLQueryType::customMenuSet, "//CustomMenuSetCatalog/CustomMenuSet[@id='1']",
            u"Main Set"_s },
        { "custom_menu", XMLQueryType::customMenu, "//CustomMenuCatalog/CustomMenu[@id='1']", u"File"_s },
        { "menu_item", XMLQueryType::menuItem, "//MenuItem[1]", u"Add <row>"_s },
        { "value_list_custom", XMLQueryType::valueList, "//ValueListCatalog/ValueList[@id='1']", u"Sizes"_s },
        { "value_list_field", XMLQueryType::valueListField, "//ValueListCatalog/ValueList[@id='3']", u"Keys"_s },
        { "value_list_remote", XMLQueryType::valueListRemote, "//ValueListCatalog/ValueList[@id='4']", u"Far"_s },
        { "relationship", XMLQueryType::relationship, "//Relationship[@id='1']", u"Zeta Alpha"_s },
        { "predicate", XMLQueryType::predicate, "//Relationship[@id='1']//JoinPredicate[2]", u"Label = Key"_s },
        { "table_occurrence_remote", XMLQueryType::tableOccurrence, "//TableList/Table[@id='1065094']", u"Remote"_s },
        { "file_reference", XMLQueryType::fileReference, "//ExternalDataSourcesCatalog/FileReference[@id='2']",
            u"Invoices"_s },
        { "reference", XMLQueryType::reference, "//Relationship[@id='1']//JoinPredicate[1]/LeftField/Field",
            u"Zeta::AlphaKey <ref>"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        expectGoldenPage(QString::fromLatin1(c.golden), body(c.code, c.xpath, c.name));
    }
}

TEST(SecurityAndGraphPages, PrivilegeSetRulesOnlyForExactCustomAndInFixedOrder)
{
    const QString clerks = body(XMLQueryType::privilegeSet, kClerks);
    // The DDR lists scripts, value lists, layouts, records; the page keeps its own order.
    const qsizetype table = clerks.indexOf(u"Table-Specific Rules:"_s);
    const qsizetype layout = clerks.indexOf(u"Layout-Specific Rules:"_s);
    const qsizetype valueList = clerks.indexOf(u"Value List-Specific Rules:"_s);
    const qsizetype script = clerks.indexOf(u"Script-Specific Rules:"_s);
    // The rules follow the order table, layout, value list, script whatever the DDR's order. table
    // > 0 also shows the table heading exists and is not at the very start.
    EXPECT_TRUE(table > 0 && table < layout && layout < valueList && valueList < script);
    // Two extended privileges list the set; the one without a name is skipped.
    EXPECT_TRUE(clerks.contains(row(u"Extended Privileges:"_s, u"fmrest<br>fmapp"_s)));

    // "custom", "Custom " and "" are not "Custom", even with rule elements present.
    const QString lower = body(XMLQueryType::privilegeSet, "//PrivilegeSet[@id='3']");
    // Set 3 and its kin are not exactly Custom, so no rule section, underlined outline, extended
    // privilege list or comment appears.
    EXPECT_FALSE(lower.contains(u"Specific Rules"_s));
    EXPECT_FALSE(lower.contains(u"underline"_s));
    EXPECT_FALSE(lower.contains(u"Extended Privileges:"_s));
    EXPECT_FALSE(lower.contains(u"Comment:"_s));

    // Custom layouts without a layout list: spacer, header and a heading-only grid.
    const QString empty = body(XMLQueryType::privilegeSet, "//PrivilegeSet[@id='4']");
    // A Custom layouts value with no LayoutList still ends the page with the spacer, the section
    // header and a table holding only the three column headings.
    EXPECT_TRUE(empty.endsWith(u"<span class=\"normal\"><br><br></span><table><tr><th class=\"h2\" colspan=\"99\">"
                               "<span class=\"h2\">Layout-Specific Rules:</span></th></tr></table><table><tr>"
                               "<th class=\"h2\"><span class=\"label\">Layout<br>Name</span></th>"
                               "<th class=\"h2\"><span class=\"label\">Layout<br>Access</span></th>"
                               "<th class=\"h2\"><span class=\"label\">Data<br>Access</span></th></tr></table>"_s))
        << empty.toStdString();
}

TEST(SecurityAndGraphPages, AccountTitleIsTheItemsName)
{
    // The account page consists only of a title made from the item's escaped name.
    EXPECT_EQ(body(XMLQueryType::account, "//Account", u"Guest & <Kiosk>"_s),
        u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Account: Guest &amp; &lt;Kiosk&gt;</span>"
        "</th></tr></table>"_s);
}

TEST(SecurityAndGraphPages, CustomMenuSetsAndMenus)
{
    const QString main = body(XMLQueryType::customMenuSet, "//CustomMenuSetCatalog/CustomMenuSet[@id='1']");
    // Set 1 is the file's default set, so it gets the File Default? row.
    EXPECT_TRUE(main.contains(row(u"File Default?"_s, u"True"_s)));
    // Menu names are joined with line breaks in list order.
    EXPECT_TRUE(main.contains(row(u"Menu Names:"_s, u"File<br>Edit"_s)));
    const QString kiosk = body(XMLQueryType::customMenuSet, "//CustomMenuSetCatalog/CustomMenuSet[@id='2']");
    // Set 2 is not the default and has no comment, so both rows are left out.
    EXPECT_FALSE(kiosk.contains(u"File Default?"_s));
    EXPECT_FALSE(kiosk.contains(u"Comment:"_s));
    EXPECT_TRUE(kiosk.contains(row(u"File Path List:"_s, u"file:Kiosk"_s)));

    const QString file = body(XMLQueryType::customMenu, "//CustomMenuCatalog/CustomMenu[@id='1']");
    EXPECT_TRUE(file.contains(row(u"Menu Sets:"_s, u"Main Set<br>Kiosk Set"_s)));
    EXPECT_TRUE(file.contains(row(u"Modes:"_s, u"Browse<br>Preview"_s)));
    EXPECT_TRUE(file.contains(row(u"Platforms:"_s, u"Mac"_s)));
    // A command item shows its quoted, escaped title and the command it comes from. The second
    // item appears as nine en dashes, and a submenu is marked as such.
    EXPECT_TRUE(file.contains(row(u"Menu Items:"_s,
        u"\"Add &lt;row&gt;\" (from: New Record)<br>\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013<br>"
        "Recent (submenu)<br>Close"_s)));

    const QString bare = body(XMLQueryType::customMenu, "//CustomMenuCatalog/CustomMenu[@id='3']", u"Bare"_s);
    // A menu with nothing else renders just its title and a zero item count.
    EXPECT_EQ(bare,
        u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Custom Menu: Bare</span></th></tr>"_s
            + row(u"Menu Item Count:"_s, u"0"_s) + u"</table>"_s);
}

TEST(SecurityAndGraphPages, ValueListVariants)
{
    const QString custom = body(XMLQueryType::valueList, "//ValueListCatalog/ValueList[@id='1']");
    // The empty line between Medium and Large comes from an empty custom value.
    EXPECT_TRUE(custom.contains(row(u"Values:"_s, u"Small<br>Medium<br><br>Large"_s)));

    // List 2 has only a primary field, so the secondary and related rows are absent. The Show
    // Field value ends with a line break.
    const QString primaryOnly = body(XMLQueryType::valueListField, "//ValueListCatalog/ValueList[@id='2']");
    EXPECT_TRUE(primaryOnly.contains(u"Primary Field"_s));
    EXPECT_FALSE(primaryOnly.contains(u"Secondary Field"_s));
    EXPECT_FALSE(primaryOnly.contains(u"Show Related"_s));
    EXPECT_TRUE(primaryOnly.contains(row(u"Show Field:"_s, u"True<br>"_s)));

    // A secondary field named by its table only still gets its table.
    const QString both = body(XMLQueryType::valueListField, "//ValueListCatalog/ValueList[@id='3']");
    EXPECT_LT(both.indexOf(u"Primary Field"_s), both.indexOf(u"Secondary Field"_s));
    // A secondary field named only by its table still prints that table followed by an empty field
    // name.
    EXPECT_TRUE(both.contains(row(u"Field:"_s, u"Alpha::"_s)));
    EXPECT_TRUE(both.contains(row(u"Relationship:"_s, u"Zeta<br>"_s)));

    const QString remote = body(XMLQueryType::valueListRemote, "//ValueListCatalog/ValueList[@id='4']");
    // An absent remote list name gets a placeholder, and the file name is escaped.
    EXPECT_TRUE(remote.contains(row(u"Value List:"_s, u"&lt;Value List Missing&gt;"_s)));
    EXPECT_TRUE(remote.contains(row(u"From File:"_s, u"Invoices &amp; Co"_s)));
}

TEST(SecurityAndGraphPages, RelationshipSidesFollowNameOrder)
{
    struct Case {
        const char *label;
        const char *xpath;
        QString title;
        QStringList rows;
        QStringList absent;
    };
    const QString broken = u" [BROKEN]"_s;
    // The sides, title and operators follow the order of the two table names, not the stored
    // order. Case 1, stored reversed, has its operators turned round. Case 2 orders TO 2 before TO
    // 10 by the numbers' values. Case 3's right side comes from another file, and case 4's data
    // source has no loaded report. absent lists labels whose rows must not appear for that
    // relationship.
    const QList<Case> cases = {
        { "stored right-to-left: operators turn round", "//Relationship[@id='1']", u"Alpha \u2799 Zeta"_s,
            { sidesRow(u"Alpha"_s, u"Table"_s, u"Zeta"_s), sidesRow(u"Alpha"_s, u"Base Table"_s, u"Zeta"_s),
                sidesRow(u"Key"_s, u"&gt;"_s + broken, u"AlphaKey"_s),
                sidesRow(u"Date"_s, u"\u2264"_s + broken, u"Removed"_s),
                sidesRow(u"False"_s, u"Auto-Create"_s, u"True"_s),
                sidesRow(u"Code \u279A <br>Date \u2798 SUMMARY:Key LANGUAGE:German "_s, u"Sort"_s, {}) },
            { u"Auto-Delete"_s, u"Remote File"_s } },
        { "numbers in names by value", "//Relationship[@id='2']", u"TO 2 \u2799 TO 10"_s,
            { sidesRow(u"Alpha"_s, u"Base Table"_s, {}), sidesRow(u"Key"_s, u"\u2260"_s + broken, u"Key"_s),
                sidesRow(u"False"_s, u"Auto-Delete"_s, u"True"_s) },
            { u"Auto-Create"_s, u"Sort"_s } },
        { "stored left-to-right", "//Relationship[@id='3']", u"Alpha \u2799 Remote &lt;Inv&gt;"_s,
            { sidesRow(u"Key"_s, u"&lt;"_s + broken, u"Customer"_s),
                sidesRow(u"Alpha"_s, u"Base Table"_s, u"Invoices"_s),
                sidesRow({}, u"Remote File"_s, u"Invoices.fmp12"_s) },
            { u"Auto-Create"_s } },
        { "data source without a report", "//Relationship[@id='4']", u"Alpha \u2799 Lost"_s,
            { sidesRow({}, u"Remote File"_s, u"[FILE MISSING FROM DDR - External Data Source: Old Archive]"_s) }, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString page = body(XMLQueryType::relationship, c.xpath);
        EXPECT_TRUE(page.startsWith(
            u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Relationship: "_s + c.title))
            << page.toStdString();
        for (const QString &expected : c.rows)
            EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
        for (const QString &label : c.absent)
            EXPECT_FALSE(page.contains(u">"_s + label + u"<"_s)) << label.toStdString();
    }
}

TEST(SecurityAndGraphPages, PredicatePageShowsItsOwnRowOnly)
{
    // Predicate 3 renders only its own row. The other predicates, the cascade rows and the sort
    // row of its relationship stay out.
    const QString page = body(XMLQueryType::predicate, "//Relationship[@id='1']//JoinPredicate[3]");
    EXPECT_TRUE(page.contains(sidesRow(u"Date"_s, u"\u2264 [BROKEN]"_s, u"Removed"_s)));
    EXPECT_FALSE(page.contains(u"AlphaKey"_s));
    EXPECT_FALSE(page.contains(u"Auto-Create"_s));
    EXPECT_FALSE(page.contains(u"Sort"_s));

    // A predicate outside any relationship still gets a page.
    const XmlDocument loose = parseXml(u"<JoinPredicate type=\"Equal\"/>"_s);
    const BrowserItemPtr item = makeItem(u"p"_s, XMLQueryType::predicate, loose.rootElement());
    // With no Relationship parent both side cells are empty, and only the Equal operator with its
    // mark shows.
    EXPECT_TRUE(pageFor(*item).contains(sidesRow({}, u"= [BROKEN]"_s, {})));
}

TEST(SecurityAndGraphPages, PredicateMarksFromTheWindowsEngine)
{
    const QueryControllerPtr engine = graphEngine();
    const XmlNode reference = graphNode("//Relationship[@id='1']//JoinPredicate[1]/LeftField/Field");
    // The marks need the engine to follow a field reference to its definition. When that gives
    // nothing, or the reference itself, the test is skipped.
    const XmlNode field = engine->references().dereferenceReferenceNode(reference);
    if (!field || field == reference)
        GTEST_SKIP() << "field references are not followed to their definitions yet";

    // With the engine the generator compares field types: matching types give a bare operator and
    // differing ones a mismatch mark, while a deleted field stays broken.
    const SidebarGenerator generator(engine.get());
    const BrowserItemPtr item = makeItem(u"r"_s, XMLQueryType::relationship, graphNode("//Relationship[@id='1']"));
    const QString page = generator.sidebarTextForBrowserItem(*item);
    EXPECT_TRUE(page.contains(sidesRow(u"Key"_s, u"&gt;"_s, u"AlphaKey"_s))); // Number, Number
    EXPECT_TRUE(page.contains(sidesRow(u"Key"_s, u"= [TYPE MISMATCH]"_s, u"Label"_s))); // Number, Text
    EXPECT_TRUE(page.contains(sidesRow(u"Date"_s, u"\u2264 [BROKEN]"_s, u"Removed"_s))); // deleted field
}

TEST(SecurityAndGraphPages, TableOccurrenceFacts)
{
    struct Case {
        const char *name;
        QStringList rows;
        QStringList absent;
    };
    // Ghost has no base table reference, and TO 10 keeps only the internal ID 129 of a deleted
    // table. The two remote occurrences differ in whether their file's report is loaded, which
    // decides the Defined In row.
    const QList<Case> cases = {
        { "Alpha",
            { row(u"Base Table:"_s, u"Alpha"_s), row(u"Remote?:"_s, u"False"_s), row(u"Relationships:"_s, u"3"_s),
                row(u"Layouts:"_s, u"2"_s) }, // one layout two folders deep
            { u"Defined In:"_s } },
        { "Ghost",
            { row(u"Base Table:"_s, u"ERROR: The base table for this TO is missing.  No further info is available"_s),
                row(u"Relationships:"_s, u"0"_s), row(u"Layouts:"_s, u"0"_s) },
            {} },
        { "TO 10",
            { row(u"Base Table:"_s,
                u"ERROR: The base table for this TO is missing/deleted.  All that remains is the internal ID "
                "(129)."_s) },
            {} },
        { "Remote <Inv>", { row(u"Remote?:"_s, u"True"_s), row(u"Defined In:"_s, u"Invoices.fmp12"_s) }, {} },
        { "Lost", { row(u"Remote?:"_s, u"True"_s) }, { u"Defined In:"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // xpathLiteral quotes the name so a name like "Remote <Inv>" still forms a valid
        // predicate. The QByteArray keeps the bytes alive while body uses constData.
        const QByteArray xpath
            = (u"//TableList/Table[@name="_s + xpathLiteral(QString::fromUtf8(c.name)) + u"]"_s).toUtf8();
        const QString page = body(XMLQueryType::tableOccurrence, xpath.constData());
        for (const QString &expected : c.rows)
            EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
        for (const QString &label : c.absent)
            EXPECT_FALSE(page.contains(label));
    }
}

TEST(SecurityAndGraphPages, ColourGrammar)
{
    struct Case {
        const char *colour;
        bool drawable;
    };
    // Per these cases, a colour is drawable only as # with three or six hex digits of either case,
    // or lowercase rgb() with three components from 0 to 255. Any trailing text, whitespace, quote
    // or semicolon makes it plain text.
    const Case cases[] = {
        { "#777777", true },
        { "#aBc", true },
        { "rgb(10, 20, 30)", true },
        { "rgb(0,0,255)", true },
        { "", false },
        { "#12345", false },
        { "#1234567", false },
        { "#GGGGGG", false },
        { "777777", false },
        { "rgb(256, 0, 0)", false },
        { "rgb(1, 2)", false },
        { "RGB(1, 2, 3)", false },
        { "red", false },
        { "red;background:url(x)", false },
        { "#777777;x:y", false },
        { "#777777\n", false },
        { "#777777\" onmouseover=\"x", false },
        { "rgb(1, 2, 3)); background: url(x", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(sidebar::isDrawableColour(QString::fromUtf8(c.colour)), c.drawable);
    }

    // Nine non-breaking spaces form the swatch painted with the colour, and the colour text
    // follows in parentheses.
    const QString swatch = u"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"_s;
    EXPECT_TRUE(body(XMLQueryType::tableOccurrence, "//TableList/Table[@name='Zeta']")
                    .contains(row(u"Color on Relationship Graph:"_s,
                        u"<span style=\"background: rgb(10, 20, 30);\">"_s + swatch + u"</span> (rgb(10, 20, 30))"_s)));
    // Outside the grammar the colour is only text: no style attribute at all.
    const QString hostile = body(XMLQueryType::tableOccurrence, "//TableList/Table[@name='TO 2']");
    EXPECT_TRUE(hostile.contains(row(u"Color on Relationship Graph:"_s, u"red;background:url(x)"_s)));
    // The swatch is the only style attribute this page could carry, so its absence shows the value
    // was not drawn.
    EXPECT_FALSE(hostile.contains(u"style="_s));
}

TEST(SecurityAndGraphPages, TableOccurrencesOfABaseTableCountTheList)
{
    const XmlNode table = graphNode("//BaseTable[@name='Alpha']");
    // The count comes from the item's children, which need no nodes. A lone no-found-items child
    // counts as zero.
    const BrowserItemPtr empty = makeItem(u"Alpha"_s, XMLQueryType::tableSpecificTableOccurrences, table);
    empty->children = { makeItem(u"No Found Items"_s, XMLQueryType::nothingfoundindicator) };
    const QString title = u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Table Occurrences for "
                          "Base Table: Alpha</span></th></tr>"_s;
    EXPECT_TRUE(pageFor(*empty).startsWith(title + row(u"Table Occurrences:"_s, u"0"_s) + u"</table>"_s));

    const BrowserItemPtr two = makeItem(u"Alpha"_s, XMLQueryType::tableSpecificTableOccurrences, table);
    two->children
        = { makeItem(u"Alpha"_s, XMLQueryType::tableOccurrence), makeItem(u"TO 2"_s, XMLQueryType::tableOccurrence) };
    EXPECT_TRUE(pageFor(*two).startsWith(title + row(u"Table Occurrences:"_s, u"2"_s) + u"</table>"_s));
}

TEST(SecurityAndGraphPages, FileReferenceWithoutLink)
{
    // A reference without a link attribute shows only its path list.
    EXPECT_EQ(body(XMLQueryType::fileReference, "//ExternalDataSourcesCatalog/FileReference[@id='9']"),
        u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">File Reference: Old Archive</span></th>"
        "</tr>"_s
            + row(u"File Path List:"_s, u"file:Archive.fmp12"_s) + u"</table>"_s);
}

TEST(SecurityAndGraphPages, ReferencePages)
{
    const XmlNode node = graphNode("//Relationship[@id='1']//JoinPredicate[1]/LeftField/Field");
    const QString title = u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Invoices::Total &lt;x&gt;"
                          "</span></th></tr></table>"_s;
    // Field and script reference items both render only the escaped title table, directly followed
    // by the footer.
    for (XMLQueryType code : { XMLQueryType::fieldReference, XMLQueryType::scriptReference }) {
        const BrowserItemPtr item = makeItem(u"Invoices::Total <x>"_s, code, node);
        const SidebarGenerator generator;
        EXPECT_EQ(generator.sidebarTextForBrowserItem(*item), title + generator.sidebarFooter(*item));
    }
}

TEST(SortListText, OneLinePerSortField)
{
    struct Case {
        const char *label;
        QString xml;
        bool fieldNameOnly;
        QString line;
    };
    const QString field = u"<PrimaryField><Field table=\"Inv\" name=\"Date\"/></PrimaryField>"_s;
    // Each line is built from the field name (table-qualified unless fieldNameOnly), then a
    // direction mark or the value list in parentheses, then optional SUMMARY: and LANGUAGE: parts,
    // then a trailing space. Type matching is case-sensitive, and an unknown or missing type puts
    // [UNKNOWN] right after the name with no space. The text is not escaped.
    const QList<Case> cases = {
        { "ascending", u"<Sort type=\"Ascending\">"_s + field + u"</Sort>"_s, true, u"Date \u279A "_s },
        { "descending with summary and language",
            u"<Sort type=\"Descending\">"_s + field
                + u"<SummaryField><Field name=\"Total\"/></SummaryField><OverrideLanguage language=\"German\"/>"
                  "</Sort>"_s,
            true, u"Date \u2798 SUMMARY:Total LANGUAGE:German "_s },
        { "custom order", u"<Sort type=\"Custom\">"_s + field + u"<ValueList name=\"Sizes\"/></Sort>"_s, true,
            u"Date (list:Sizes) "_s },
        { "custom order, unnamed list", u"<Sort type=\"Custom\">"_s + field + u"<ValueList/></Sort>"_s, true,
            u"Date (list:) "_s },
        { "type in other case", u"<Sort type=\"ascending\">"_s + field + u"</Sort>"_s, true, u"Date[UNKNOWN] "_s },
        { "no type", u"<Sort>"_s + field + u"</Sort>"_s, true, u"Date[UNKNOWN] "_s },
        { "qualified", u"<Sort type=\"Ascending\">"_s + field + u"</Sort>"_s, false, u"Inv::Date \u279A "_s },
        { "qualified without table",
            u"<Sort type=\"Ascending\"><PrimaryField><Field name=\"D\"/></PrimaryField></Sort>"_s, false,
            u"::D \u279A "_s },
        { "no field", u"<Sort type=\"Descending\"/>"_s, true, u" \u2798 "_s },
        { "markup stays plain",
            u"<Sort type=\"Ascending\"><PrimaryField><Field name=\"&lt;b&gt;\"/></PrimaryField></Sort>"_s, true,
            u"<b> \u279A "_s },
    };
    const SidebarGenerator generator;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const XmlDocument document = parseXml(c.xml);
        EXPECT_EQ(generator.sortListText(document.rootElement(), c.fieldNameOnly), c.line);
    }
}

TEST(RecordAccessHTML, OutlineOfOneTable)
{
    const SidebarGenerator generator;
    const XmlNode alpha = graphNode("//PrivilegeSet[@id='2']//BaseTable[@name='Alpha']");
    const QString tab = u"&nbsp;&nbsp;&nbsp;&nbsp;"_s;
    const auto normal = [](const QString &html) -> QString { return u"<span class=\"normal\">"_s + html + u"</span>"_s; };
    const auto content = [](const QString &html) -> QString { return u"<span class=\"content\">"_s + html + u"</span>"_s; };
    // The limited Create privilege shows no calculation; a field without a
    // restriction shows "[]"; the calculation keeps its two lines.
    EXPECT_EQ(generator.recordAccessHTML(alpha),
        u"<span class=\"underline\">Alpha<br></span>"_s + normal(tab + u"View: "_s) + content(u"Limited<br>"_s)
            + normal(u"Starting from table occurrence: Alpha<br>"_s)
            + u"<span class=\"calculation\">Get ( AccountName ) = Owner<br>or Get ( AccountPrivilegeSetName ) = "
              "\"Boss\"<br></span>"_s
            + normal(tab + u"Edit: "_s) + content(u"Yes<br>"_s) + normal(tab + u"Create: "_s)
            + content(u"Limited<br>"_s) + normal(tab + u"Delete: "_s) + content(u"No<br>"_s)
            + normal(tab + u"Field Access: "_s) + content(u"Limited<br>"_s) + content(tab + tab + u"Code  "_s)
            + normal(u"[ViewOnly]<br>"_s) + content(tab + tab + u"Date  "_s) + normal(u"[]<br>"_s));

    // Without a field list the block ends after the field access line.
    const XmlNode zeta = graphNode("//PrivilegeSet[@id='2']//BaseTable[@name='Zeta']");
    // Zeta has no field list, so the Field Access value span holds only the line break.
    EXPECT_TRUE(generator.recordAccessHTML(zeta).endsWith(normal(tab + u"Field Access: "_s) + content(u"<br>"_s)));

    // Blocks of a privilege set follow each other directly.
    const QString set = body(XMLQueryType::privilegeSet, kClerks);
    // The privilege set page must contain the two outlines back to back, with nothing between
    // them.
    EXPECT_TRUE(set.contains(generator.recordAccessHTML(alpha) + generator.recordAccessHTML(zeta)));
}

TEST(RecordAccessHTML, HostileTableNameIsEscaped)
{
    // The table name ends in an ampersand, a tab, a CR and an LF. Markup also sits in the View
    // value and in the Calculation's table attribute.
    const XmlDocument document = parseXml(
        u"<BaseTable name=\"&lt;img src=x onerror=alert(1)&gt;&amp;&#9;&#13;&#10;\"><View value=\"&lt;b&gt;\">"
        "<Calculation table=\"&lt;i&gt;\">1 &lt; 2</Calculation></View></BaseTable>"_s);
    const QString html = SidebarGenerator().recordAccessHTML(document.rootElement());
    // The tab becomes four non-breaking spaces, and CR and LF give two line breaks, plus the one
    // that always closes the heading, for three in all.
    EXPECT_TRUE(html.startsWith(
        u"<span class=\"underline\">&lt;img src=x onerror=alert(1)&gt;&amp;&nbsp;&nbsp;&nbsp;&nbsp;<br><br><br>"
        "</span>"_s))
        << html.toStdString();
    EXPECT_FALSE(html.contains(u"<img"_s));
    EXPECT_FALSE(html.contains(u"<b>"_s));
    EXPECT_FALSE(html.contains(u"<i>"_s));
    EXPECT_TRUE(html.contains(u"Starting from table occurrence: &lt;i&gt;<br>"_s));
}

// Hostile names in every element these pages read come out as text.
TEST(SecurityAndGraphPages, HostileNamesAreInert)
{
    // h is the XML-escaped form of markup, quotes, an apostrophe, CR, LF and tab. After parsing,
    // every value that held H carries those raw characters.
    const QString h = u"&lt;img src=x onerror=alert(1)&gt;&quot;q&quot; &apos;a&apos;&#13;&#10;&#9;"_s;
    QString xml = uR"(<FMPReport><File name="H">
<RelationshipGraph><TableList><Table name="H" color="H" baseTable="H" baseTableId="H"><FileReference id="H" name="H"/></Table>
<Table name="HB" color="H"/></TableList>
<RelationshipList><Relationship id="1"><LeftTable name="H" cascadeCreate="True"><SortList value="True"><Sort type="Custom">
<PrimaryField><Field table="H" name="H"/></PrimaryField><ValueList name="H"/><SummaryField><Field name="H"/></SummaryField>
<OverrideLanguage language="H"/></Sort></SortList></LeftTable><RightTable name="HB" cascadeCreate="H"/>
<JoinPredicateList><JoinPredicate type="H"><LeftField><Field table="H" name="H"/></LeftField><RightField><Field name="H"/></RightField></JoinPredicate></JoinPredicateList>
</Relationship></RelationshipList></RelationshipGraph>
<ValueListCatalog><ValueList name="H"><CustomValues><Text>H</Text></CustomValues><PrimaryField sort="H" resortLanguage="H" show="H"><Field table="H" name="H"/></PrimaryField>
<SecondaryField sort="H"><Field table="H" name="H"/></SecondaryField><ShowRelated value="True"><Table name="H"/></ShowRelated>
<External><FileReference name="H"/><ValueList name="H"/></External></ValueList></ValueListCatalog>
<PrivilegesCatalog><PrivilegeSet id="H" name="H" comment="H" printing="H" menu="H">
<Records value="Custom"><TableList><BaseTable name="H"><View value="H"><Calculation table="H">H</Calculation></View>
<FieldAccess value="H"><FieldList><Field name="H" accessRestriction="H"/></FieldList></FieldAccess></BaseTable></TableList></Records>
<Layouts value="Custom" allowCreation="H"><LayoutList><Layout name="H"><LayoutAccess value="H"/><DataAccess value="H"/></Layout></LayoutList></Layouts>
<ValueLists value="Custom"><ValueListList><ValueList name="H"><Access value="H"/></ValueList></ValueListList></ValueLists>
<Scripts value="Custom"><ScriptList><Script name="H" runFullAccess="H"><Access value="H"/></Script></ScriptList></Scripts>
</PrivilegeSet></PrivilegesCatalog>
<ExtendedPrivilegeCatalog><ExtendedPrivilege name="H" comment="H"><PrivilegeSetList><PrivilegeSet id="H" name="H"/></PrivilegeSetList></ExtendedPrivilege></ExtendedPrivilegeCatalog>
<ExternalDataSourcesCatalog><FileReference id="H" name="H" link="H" pathList="H"/></ExternalDataSourcesCatalog>
<CustomMenuSetCatalog><CustomMenuSet id="H" name="H" pathList="H"><Comment>H</Comment><CustomMenuList><CustomMenu id="H" name="H"/></CustomMenuList></CustomMenuSet></CustomMenuSetCatalog>
<CustomMenuCatalog><CustomMenu id="H" name="H"><Comment>H</Comment><BaseMenu name="H"/><Title><Calculation>H</Calculation></Title>
<Conditions><Install><Calculation>H</Calculation></Install></Conditions>
<MenuItemList><MenuItem><Command name="H"/><Name><Calculation>H</Calculation></Name></MenuItem><MenuItem><CustomMenu name="H"/></MenuItem></MenuItemList></CustomMenu></CustomMenuCatalog>
<Options><DefaultCustomMenuSet><CustomMenuSet id="H" name="H"/></DefaultCustomMenuSet></Options>
</File></FMPReport>)"_s;
    // Only quoted attribute values and whole element texts equal to H are replaced, so tag names
    // are untouched.
    xml.replace(u"\"H\""_s, u"\""_s + h + u"\""_s);
    xml.replace(u">H<"_s, u">"_s + h + u"<"_s);
    const XmlDocument document = parseXml(xml);
    // Stops before the loop if the substituted XML does not parse.
    ASSERT_FALSE(document.isNull());

    struct Case {
        XMLQueryType code;
        const char *xpath;
    };
    // Each page type of these families runs on the first matching element, including account on a
    // privilege set.
    const Case cases[] = {
        { XMLQueryType::privilegeSet, "//PrivilegeSet" },
        { XMLQueryType::tableRule, "//Records//BaseTable" },
        { XMLQueryType::layoutRule, "//LayoutList/Layout" },
        { XMLQueryType::scriptRule, "//ScriptList/Script" },
        { XMLQueryType::valueListRule, "//ValueListList/ValueList" },
        { XMLQueryType::extendedPrivilege, "//ExtendedPrivilege" },
        { XMLQueryType::customMenuSet, "//CustomMenuSetCatalog/CustomMenuSet" },
        { XMLQueryType::customMenu, "//CustomMenuCatalog/CustomMenu" },
        { XMLQueryType::menuItem, "//MenuItem" },
        { XMLQueryType::valueList, "//ValueListCatalog/ValueList" },
        { XMLQueryType::valueListField, "//ValueListCatalog/ValueList" },
        { XMLQueryType::valueListRemote, "//ValueListCatalog/ValueList" },
        { XMLQueryType::relationship, "//Relationship" },
        { XMLQueryType::predicate, "//JoinPredicate" },
        { XMLQueryType::tableOccurrence, "//TableList/Table" },
        { XMLQueryType::tableSpecificTableOccurrences, "//TableList/Table" },
        { XMLQueryType::fileReference, "//ExternalDataSourcesCatalog/FileReference" },
        { XMLQueryType::reference, "//LeftField/Field" },
        { XMLQueryType::fieldReference, "//LeftField/Field" },
        { XMLQueryType::account, "//PrivilegeSet" },
    };
    static const QRegularExpression anyTag(u"<[^>]*>"_s);
    // ownTag accepts only the generator's own tags: table, tr, th, td and span open or closed,
    // plus br. Their only allowed attributes are class or colspan with lowercase letters and
    // digits. DDR text that survived as markup would yield some other tag here.
    static const QRegularExpression ownTag(u"^<(/?(table|tr|th|td|span)|br)( (class|colspan)=\"[a-z0-9]+\")*>$"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(queryTypeName(c.code).toStdString());
        // The item name also holds markup, a tab, CR, LF and quotes, so titles are checked along
        // with DDR values.
        const BrowserItemPtr item = makeItem(
            u"<img src=x onerror=alert(2)>\t\r\n\"q\""_s, c.code, xpathFirstNode(document.rootElement(), c.xpath));
        const SidebarGenerator generator;
        QString page = generator.sidebarTextForBrowserItem(*item);
        // The footer is removed so that only the element's page is scanned.
        page.chop(generator.sidebarFooter(*item).size());
        QRegularExpressionMatchIterator tags = anyTag.globalMatch(page);
        while (tags.hasNext()) {
            const QString tag = tags.next().captured();
            EXPECT_TRUE(ownTag.match(tag).hasMatch()) << tag.toStdString();
        }
        // Raw tabs and line breaks must all have been turned into entities or br tags.
        EXPECT_FALSE(page.contains(u'\t'));
        EXPECT_FALSE(page.contains(u'\n'));
        EXPECT_FALSE(page.contains(u'\r'));
    }
}
