/*
 * Checks the free HTML helpers that sidebar pages are built from, comparing their output string
 * for string. The helpers cover the page wrapper with its fixed style sheet, label/value rows and
 * header tables, rows read through XPath, the target-field row of a script step, path lists,
 * decimal text, and the sorting of texts and nodes. Each expectation pins exact markup. A change
 * to any helper's tags, classes or escaping therefore shows up here before it reaches the larger
 * page tests.
 */
#include "sidebartestsupport.h"

#include "sidebar/htmlblocks.h"

#include <limits>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::sidebar;
using namespace vantrel::test;

TEST(SidebarFrame, EmptyFragmentGivesTheFixedStyleSheetAndAnEmptyBody)
{
    // The whole style sheet is spelled out, so any edit to it fails here. That includes
    // whitespace, such as the double spaces before some closing braces.
    const QString expected
        = u"<!DOCTYPE html><html><head><style>"
          "body { border-style: solid; border-width: 5px; border-color: white; margin: 0; padding: 0; }"
          "table td tr th { border: 0px; padding: 2px; border-spacing: 0px; border-collapse: collapse; }"
          "table { min-width:100%; max-width:350px; width:100%; }"
          "th { text-align: left; padding: 5px; }"
          "th.h1 { background: black; }"
          "th.h2 { background: lightgray; }"
          "th.h3 { background: white; border-bottom: 1px solid #000 }"
          "tr { vertical-align: text-top; }"
          "td { word-break: keep-all; }"
          "td { border-bottom: 1px solid #ccc; }"
          "span.issue { font: bold 12px arial, sans-serif; background: red; color: black; }"
          "span.h1 { font: bold 14px arial, sans-serif; background: black; color: white; }"
          "span.h2 { font: bold 12px arial, sans-serif; background: lightgray; color: black;  }"
          "span.h3 { font: bold 12px arial, sans-serif; color: black; text-decoration: underline;  }"
          "span.label { font: 12px arial, sans-serif; }"
          "span.content { font: bold 12px arial, sans-serif; word-wrap:break-word; }"
          "span.normal { font: 12px arial, sans-serif; word-wrap:break-word; }"
          "span.calculation {  font-family: monospace; word-wrap:break-word; }"
          "span.underline { font: 12px arial; text-decoration: underline; }"
          "a { font: 12px arial, sans-serif; }"
          ".security { text-decoration: none; color: transparent; }"
          ".security:hover { color: black; }"
          "</style></head><body></body></html>"_s;
    // An empty fragment still yields the full page with an empty body.
    EXPECT_EQ(wrapInHTMLPage(QString()), expected);
    // A fragment goes between the body tags as given, without escaping.
    EXPECT_TRUE(wrapInHTMLPage(u"<b>x</b>"_s).endsWith(u"</head><body><b>x</b></body></html>"_s));
}

TEST(SidebarBlocks, RowsAndTables)
{
    // A count of zero still prints its row, unlike the value rows below that vanish when empty.
    EXPECT_EQ(headerWithCountTable(u"Tables"_s, u"Tables:"_s, 0),
        u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Tables</span></th></tr><tr><td><span "
        "class=\"label\">Tables:</span></td><td><span class=\"content\">0</span></td></tr></table>"_s);
    // An empty value drops the whole row, label included.
    EXPECT_EQ(labelValueRow(u"Comment:"_s, QString()), QString());
    // Label and value are both escaped. In the value a tab becomes four non-breaking spaces, and
    // the CR and the LF each give a line break, so "\r\n" ends as two.
    EXPECT_EQ(labelValueRow(u"A<b"_s, u"x&y\tz\r\n"_s),
        u"<tr><td><span class=\"label\">A&lt;b</span></td><td><span "
        "class=\"content\">x&amp;y&nbsp;&nbsp;&nbsp;&nbsp;z<br><br></span></td></tr>"_s);
    // The Always variant keeps the row even with an empty calculation span.
    EXPECT_EQ(labelCalculationRowAlways(u"Target:"_s, QString()),
        u"<tr><td><span class=\"label\">Target:</span></td><td><span class=\"calculation\"></span></td></tr>"_s);
    // The security class sits on the cell, which the style sheet's .security rules make
    // transparent until hover. An empty password gives no row at all.
    EXPECT_EQ(labelPasswordRow(u"Password:"_s, u"s<3"_s),
        u"<tr><td><span class=\"label\">Password:</span></td><td class=\"security\"><span "
        "class=\"calculation\">s&lt;3</span></td></tr>"_s);
    EXPECT_EQ(labelPasswordRow(u"Password:"_s, QString()), QString());
    // This row inserts its value as markup, unescaped, so callers must pass ready HTML.
    EXPECT_EQ(labelHTMLRow(u"L"_s, u"<i>x</i>"_s),
        u"<tr><td><span class=\"label\">L</span></td><td><span class=\"content\"><i>x</i></span></td></tr>"_s);
    EXPECT_EQ(sectionHeaderTableH2(u"a&b"_s),
        u"<table><tr><th class=\"h2\" colspan=\"99\"><span class=\"h2\">a&amp;b</span></th></tr></table>"_s);

    // xpathValueRow appends a line break after the value. It drops the row when the attribute is
    // empty or absent.
    const XmlDocument document = parseXml(u"<a name=\"n\" empty=\"\"/>"_s);
    EXPECT_EQ(xpathValueRow(document.rootElement(), "./@name", u"Name:"_s),
        u"<tr><td><span class=\"label\">Name:</span></td><td><span class=\"content\">n<br></span></td></tr>"_s);
    EXPECT_EQ(xpathValueRow(document.rootElement(), "./@empty", u"Name:"_s), QString());
    EXPECT_EQ(xpathValueRow(document.rootElement(), "./@missing", u"Name:"_s), QString());
}

TEST(SidebarBlocks, TargetFieldRow)
{
    struct Case {
        const char *name;
        QString step;
        QString target;
    };
    // A missing or empty Field falls back to [CURRENT FIELD]. A repetition attribute adds a
    // [rep:N] suffix to whichever text is used.
    const Case cases[] = {
        { "no field", u"<Step/>"_s, u"[CURRENT FIELD]"_s },
        { "empty field", u"<Step><Field/></Step>"_s, u"[CURRENT FIELD]"_s },
        { "repetition only", u"<Step><Field repetition=\"2\"/></Step>"_s, u"[CURRENT FIELD] [rep:2]"_s },
        { "field text", u"<Step><Field>$x</Field></Step>"_s, u"$x"_s },
        { "table and name", u"<Step><Field table=\"T\" name=\"F\" repetition=\"3\">T::F</Field></Step>"_s,
            u"T::F [rep:3]"_s },
    };
    for (const Case &c : cases) {
        const XmlDocument document = parseXml(c.step);
        EXPECT_EQ(targetFieldRow(document.rootElement()),
            u"<tr><td><span class=\"label\">Target:</span></td><td><span class=\"calculation\">"_s + c.target
                + u"</span></td></tr>"_s)
            << c.name;
    }
}

TEST(SidebarBlocks, PathListsAndNumbers)
{
    // Semicolons before file:, filemac: and image: entries become carriage returns. The one before
    // fileX: stays, so a prefix that merely starts with "file" does not begin a new line.
    EXPECT_EQ(formatPathList(u"file:A.fmp12;filemac:/Mac/A.fmp12;image:x;fileX:y"_s),
        u"file:A.fmp12\rfilemac:/Mac/A.fmp12\rimage:x;fileX:y"_s);

    struct Case {
        double value;
        QString text;
    };
    // Whole numbers keep one fractional digit, and other values keep their full round-trip digits,
    // so 0.1 + 0.2 shows its binary error. NaN and infinity both print as 0.0.
    const Case numbers[] = {
        { 12.0, u"12.0"_s },
        { 105.5, u"105.5"_s },
        { 0.0, u"0.0"_s },
        { 0.1 + 0.2, u"0.30000000000000004"_s },
        { -3.25, u"-3.25"_s },
        { std::numeric_limits<double>::quiet_NaN(), u"0.0"_s },
        { std::numeric_limits<double>::infinity(), u"0.0"_s },
    };
    for (const Case &c : numbers)
        EXPECT_EQ(decimalText(c.value), c.text) << c.value;
}

TEST(SidebarBlocks, SortsAndNodeLists)
{
    // After sorting, upper-case A precedes lower-case a, and both precede b.
    QStringList texts = { u"b"_s, u"A"_s, u"a"_s };
    sortTexts(texts);
    EXPECT_EQ(texts, (QStringList { u"A"_s, u"a"_s, u"b"_s }));

    // Four n nodes: item10, Item2 with a FileReference child, item2, and one without a name.
    const XmlDocument document = parseXml(
        u"<r><n name=\"item10\"/><n name=\"Item2\"><FileReference id=\"3\"/></n><n name=\"item2\"/><n/></r>"_s);
    XmlNodeList nodes = xpathNodes(document.rootElement(), "./n");
    // Only Item2 has a FileReference child with an id, so one node is kept.
    EXPECT_EQ(nodesWithFileReferenceID(nodes).size(), 1);
    // The expected order puts the unnamed node first and Item2 before item2. Digits compare by
    // value, so item2 precedes item10.
    sortNodesByName(nodes);
    EXPECT_EQ(namesOfNodes(nodes), (QStringList { QString(), u"Item2"_s, u"item2"_s, u"item10"_s }));
}
