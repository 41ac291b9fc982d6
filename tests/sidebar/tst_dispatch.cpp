/*
 * Checks how sidebar pages are routed and what every page has in common. nodePageRoute and
 * noNodePageRoute map each XMLQueryType to a PageShape for items with and without an XML element,
 * and pageFor renders through a SidebarGenerator that has no engine or columns. The tests count
 * the default routes and render each kind both ways to check the shared title table and
 * documentation tail. They also compare the openings of selected kinds, check list counts and
 * check kinds that have no name.
 */
#include "sidebartestsupport.h"

#include "model/querytypepresentation.h"
#include "model/texthelpers.h"
#include "sidebar/pagedispatch.h"

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::sidebar;
using namespace vantrel::test;

namespace {

// Opening of the h1 title table shared by most pages. Trigger pages that have an element use
// colspan 5 instead of 99.
const QString kTitleOpen = u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">"_s;

// Notice that a Default-shaped page carries right after its title, naming the item's kind as
// caseName.
QString defaultNote(const QString &caseName)
{
    return u"<span class=\"issue\">( Currently using default output.  See SidebarGenerator \u2799 "
           "sidebarTextForBrowserItem() for item code '"_s
        + caseName + u"' )</span>"_s;
}

// Tail that every rendered page ends with: a wide spacer, the Documentation heading, the kind's
// help text in a normal span and a narrow spacer.
QString documentationSection(XMLQueryType code)
{
    return u"<span class=\"normal\"><br><br></span><table><tr><th class=\"h2\" colspan=\"99\"><span "
           "class=\"h2\">Documentation</span></th></tr></table>"_s
        + htmlSpanNormal(queryTypeHelpText(code)) + u"<span class=\"normal\"><br></span>"_s;
}

// Walks every code from 0 to kXMLQueryTypeCount - 1 and counts those whose route in the given
// table has the given shape.
int countShape(const PageRoute &(*table)(XMLQueryType), PageShape shape)
{
    int n = 0;
    for (int code = 0; code < kXMLQueryTypeCount; ++code)
        n += table(XMLQueryType(code)).shape == shape ? 1 : 0;
    return n;
}

} // namespace

TEST(SidebarDispatch, TablesCoverTheKindsAsListed)
{
    // These counts pin how many kinds fall back to the default page in each table, so giving a
    // kind its own page changes them.
    EXPECT_EQ(countShape(nodePageRoute, PageShape::Default), 113);
    EXPECT_EQ(countShape(noNodePageRoute, PageShape::Default), 225);
    // files and aggregates have a Summary page only without an element, and fall back to Default
    // when they have one.
    EXPECT_EQ(noNodePageRoute(XMLQueryType::files).shape, PageShape::Summary);
    EXPECT_EQ(noNodePageRoute(XMLQueryType::aggregates).shape, PageShape::Summary);
    EXPECT_EQ(nodePageRoute(XMLQueryType::files).shape, PageShape::Default);
    // Code 400 also gets a Default route from both tables.
    EXPECT_EQ(nodePageRoute(XMLQueryType(400)).shape, PageShape::Default);
    EXPECT_EQ(noNodePageRoute(XMLQueryType(400)).shape, PageShape::Default);
}

// Every kind, with and without an element, gets a page that opens with a title
// table and closes with the footer; a default page names its kind.
TEST(SidebarDispatch, EveryKindGetsATitledPageWithFooter)
{
    const XmlNode fileNode = fixtureNode("/FMPReport/File");
    for (int value = 0; value < kXMLQueryTypeCount; ++value) {
        const XMLQueryType code = XMLQueryType(value);
        for (const bool withNode : { false, true }) {
            const BrowserItemPtr item = makeItem(u"Name <1>"_s, code, withNode ? fileNode : XmlNode());
            const QString page = pageFor(*item);
            const std::string context = queryTypeName(code).toStdString() + (withNode ? " with node" : " without");
            // Without an element, files and aggregates render as an empty string, so the title and
            // footer checks do not apply to them.
            if (!withNode && (code == XMLQueryType::files || code == XMLQueryType::aggregates)) {
                EXPECT_EQ(page, QString()) << context;
                continue;
            }
            const bool trigger
                = withNode && (code == XMLQueryType::layoutTrigger || code == XMLQueryType::layoutObjectTrigger);
            EXPECT_TRUE(page.startsWith(
                trigger ? u"<table><tr><th class=\"h1\" colspan=\"5\"><span class=\"h1\">"_s : kTitleOpen))
                << context;
            EXPECT_TRUE(page.endsWith(documentationSection(code))) << context;
            // The item name "Name <1>" may only appear escaped.
            EXPECT_FALSE(page.contains(u"<1>"_s)) << context;
            // Picks the route table the same way rendering does, by whether the item has an
            // element.
            const PageShape shape = withNode ? nodePageRoute(code).shape : noNodePageRoute(code).shape;
            if (shape == PageShape::Default) {
                // A Default page shows the escaped item name as its title, followed by the default
                // notice.
                EXPECT_TRUE(page.startsWith(
                    kTitleOpen + u"Name &lt;1&gt;</span></th></tr></table>"_s + defaultNote(queryTypeName(code))))
                    << context;
            }
        }
    }
}

TEST(SidebarDispatch, TitlesAndLists)
{
    // The fixture's File element, named Works & Co.fmp12, is the element for the cases that set
    // withNode.
    const XmlNode fileNode = fixtureNode("/FMPReport/File");
    struct Case {
        const char *name;
        XMLQueryType code;
        bool withNode;
        QString itemName;
        QString opening;
    };
    const QString h1 = kTitleOpen;
    const QString close = u"</span></th></tr>"_s;
    // Titles come from the kind, the item name or the file element. The report card case ignores
    // the item name x and reads the file's name, and the tables case ignores its name and counts
    // the item's zero children.
    const Case cases[] = {
        { "report with node", XMLQueryType::report, true, u"R"_s,
            h1 + u"Database Design Report: R"_s + close + u"</table>"_s },
        { "report card reads the file name", XMLQueryType::reportCard, true, u"x"_s,
            h1 + u"Report Card: Works &amp; Co.fmp12"_s + close + u"</table>"_s },
        { "all files report card", XMLQueryType::reportCard_AGGREGATE, false, u"x"_s,
            h1 + u"All Files Report Card"_s + close + u"</table>"_s },
        { "no found items", XMLQueryType::nothingfoundindicator, false, u"No Found Items"_s,
            h1 + u"No Found Items"_s + close + u"</table><span class=\"normal\"><br><br></span>"_s },
        { "tables list", XMLQueryType::tables, true, u"ignored"_s,
            h1 + u"Tables"_s + close
                + u"<tr><td><span class=\"label\">Tables:</span></td><td><span class=\"content\">0</span></td></tr></table>"_s },
        { "layout folder", XMLQueryType::layoutGroup, true, u"Sales"_s,
            h1 + u"Layout Folder: Sales"_s + close + u"<tr><td><span class=\"label\">Layouts / Folders:</span>"_s },
        { "unreferenced with own name", XMLQueryType::unreferencedObjects_Scripts_AGGREGATE, false, u"Scripts"_s,
            h1 + u"Scripts"_s + close + u"<tr><td><span class=\"label\">Unreferenced Scripts (Aggregated):</span>"_s },
        { "unreferenced single file", XMLQueryType::unreferencedObjects_Fields, true, u"Fields"_s,
            h1 + u"Fields"_s + close + u"<tr><td><span class=\"label\">Unreferenced Fields:</span>"_s },
        { "grey", XMLQueryType::tables_Grey, true, u"Tables"_s, h1 + u"Tables"_s + close + u"</table><span"_s },
    };
    for (const Case &c : cases) {
        const BrowserItemPtr item = makeItem(c.itemName, c.code, c.withNode ? fileNode : XmlNode());
        // The whole page is printed on failure to show where the opening differs.
        EXPECT_TRUE(pageFor(*item).startsWith(c.opening)) << c.name << "\n" << pageFor(*item).toStdString();
    }
}

TEST(SidebarDispatch, ListCountsItsChildrenButNotTheNoFoundMarker)
{
    const BrowserItemPtr list = makeItem(u"Scripts"_s, XMLQueryType::scriptsFlat_AGGREGATE);
    // The no-found marker is not counted, so a list holding only that marker shows 0, while two
    // real children show 2.
    list->children = { noFoundItemsBrowserItem() };
    EXPECT_TRUE(pageFor(*list).contains(u"Scripts (Aggregated):</span></td><td><span class=\"content\">0<"_s));
    list->children = { makeItem(u"a"_s, XMLQueryType::script), makeItem(u"b"_s, XMLQueryType::script) };
    EXPECT_TRUE(pageFor(*list).contains(u"Scripts (Aggregated):</span></td><td><span class=\"content\">2<"_s));
}

TEST(SidebarDispatch, KindsOutsideTheVocabularyPrintABoundedName)
{
    const BrowserItemPtr item = makeItem(u"odd"_s, XMLQueryType(65535));
    const QString page = pageFor(*item);
    // A kind with no name in the vocabulary is printed as XMLQueryType(65535) in the default
    // notice.
    EXPECT_TRUE(page.contains(defaultNote(u"XMLQueryType(65535)"_s))) << page.toStdString();
}
