/*
 * Checks the display names that buildBrowserItemNameForNode gives layout objects: lines, shapes,
 * portals, tab and slide panels, button bars, buttons, texts and web viewers. Each case writes a
 * small Object element as XML and parses it. It then names either the root or a node picked by an
 * XPath, and compares the UTF-8 result with the exact expected string, trailing spaces and quotes
 * included. Table-driven cases run under SCOPED_TRACE, so a failure reports the bounds or XML that
 * produced it.
 */
#include "elementtestsupport.h"

#include "model/elementnames.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test::elements;
using K = XMLQueryType;

namespace {

// Names the root element of the parsed XML as the given kind. The result is converted to a UTF-8
// std::string so EXPECT_EQ can compare it with a string literal and print both on failure.
std::string nameOf(const QByteArray &objectXml, XMLQueryType kind)
{
    const XmlDocument doc = parse(objectXml);
    return utf8(buildBrowserItemNameForNode(doc.rootElement(), kind));
}

// The bounds text is pasted into the Bounds tag verbatim, so missing, padded or malformed
// coordinates reach the parser exactly as written. more, such as a Styles block, follows Bounds
// inside the Object.
QByteArray withBounds(const char *type, const char *bounds, const char *more = "")
{
    return QByteArray("<Object type=\"") + type + "\"><Bounds " + bounds + "/>" + more + "</Object>";
}

} // namespace

TEST(LayoutObjectNames, Lines)
{
    struct Case {
        const char *bounds, *expected;
    };
    // Equal top and bottom texts give Horizontal, else equal left and right give Vertical, else
    // Diagonal. The length is right minus left, bottom minus top, or the hypotenuse: 60 by 60
    // gives √7200 ≈ 84.85, shown as 84.9, and 30 by 40 gives 50.0. A span of 130.5 − 10 = 120.5
    // shows as 121.0, and reversed as −121.0. A missing right, a leading space in " 10" or "inf"
    // gives 0.0, while "1e2" reads as 100, giving 90.0.
    const Case cases[] = {
        {R"(top="120" left="10" bottom="120" right="110")", "Line-Horizontal (1pt thick & 100.0 long)"},
        // Equal top and bottom decide before equal left and right.
        {R"(top="120" left="5" bottom="120" right="5")", "Line-Horizontal (1pt thick & 0.0 long)"},
        // The bounds are compared as texts: 120 and 120.0 differ.
        {R"(top="120" left="7" bottom="120.0" right="7")", "Line-Vertical (1pt thick & 0.0 long)"},
        {R"(top="10.0000000" left="7" bottom="130.5000000" right="7")", "Line-Vertical (1pt thick & 121.0 long)"},
        {R"(top="130.5" left="7" bottom="10" right="7")", "Line-Vertical (1pt thick & -121.0 long)"},
        {R"(top="0" left="0" bottom="60" right="60")", "Line-Diagonal (1pt thick & 84.9 long)"},
        {R"(top="0" left="0" bottom="30" right="40")", "Line-Diagonal (1pt thick & 50.0 long)"},
        {R"(top="120" left="10" bottom="120")", "Line-Horizontal (1pt thick & 0.0 long)"},
        {R"(top="0" left="0" bottom="60")", "Line-Diagonal (1pt thick & 0.0 long)"},
        {R"(top="120" left=" 10" bottom="120" right="110")", "Line-Horizontal (1pt thick & 0.0 long)"},
        {R"(top="120" left="10" bottom="120" right="1e2")", "Line-Horizontal (1pt thick & 90.0 long)"},
        {R"(top="120" left="0" bottom="120" right="inf")", "Line-Horizontal (1pt thick & 0.0 long)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bounds);
        EXPECT_EQ(nameOf(withBounds("Line", c.bounds), K::layoutObjectLine), c.expected);
    }

    // A border-top-width in the object's local CSS replaces the 1pt default thickness.
    EXPECT_EQ(nameOf(withBounds("Line", R"(top="1" left="0" bottom="1" right="5")",
                                "<Styles><LocalCSS>self\n{\n\tborder-top-width: 3pt;\n}\n</LocalCSS></Styles>"),
                     K::layoutObjectLine),
              "Line-Horizontal (3pt thick & 5.0 long)");
}

TEST(LayoutObjectNames, ShapesAndBorders)
{
    const char *square = R"(top="0" left="0" bottom="50" right="50")";
    const char *tall = R"(top="0" left="0" bottom="80" right="50")";
    const char *wide = R"(top="0" left="0" bottom="50" right="90")";
    // With only top and left present, both empty, width and height both read as 0, so the shape
    // counts as square or circular.
    const char *missing = R"(top="" left="")";
    const char *unparsable = R"(top="0" left="0" bottom="x" right="50")";
    // The top and left borders differ, and the expected names show 2pt, so only the top width
    // feeds the thickness.
    const char *thick = "<Styles><LocalCSS>self\n{\n\tborder-top-width: 2pt;\n\tborder-left-width: 5pt;\n}</LocalCSS></Styles>";

    struct Case {
        QByteArray xml;
        K kind;
        const char *expected;
    };
    // Height (bottom − top) is compared with width (right − left). Equal gives Square for
    // rectangles and Circle for ovals, taller gives Vertical, and wider gives Horizontal. The last
    // row has a border-top-width with no number, outside any self block, and the thickness stays
    // at 1pt.
    const Case cases[] = {
        {withBounds("Rect", square), K::layoutObjectRect, "Rectangle-Square (1pt thick )"},
        {withBounds("Rect", tall), K::layoutObjectRect, "Rectangle-Vertical (1pt thick )"},
        {withBounds("Rect", wide), K::layoutObjectRect, "Rectangle-Horizontal (1pt thick )"},
        {withBounds("Rect", missing), K::layoutObjectRect, "Rectangle-Square (1pt thick )"},
        // A height that cannot be read is 0, less than the width.
        {withBounds("Rect", unparsable), K::layoutObjectRect, "Rectangle-Horizontal (1pt thick )"},
        {withBounds("Rect", square, thick), K::layoutObjectRect, "Rectangle-Square (2pt thick )"},
        {withBounds("RRect", tall, thick), K::layoutObjectRRect, "Rounded Rectangle-Vertical (2pt thick )"},
        {withBounds("Oval", square), K::layoutObjectOval, "Oval-Circle (1pt thick )"},
        {withBounds("Oval", missing), K::layoutObjectOval, "Oval-Circle (1pt thick )"},
        {withBounds("Oval", wide), K::layoutObjectOval, "Oval-Horizontal (1pt thick )"},
        {withBounds("Rect", square, "<Styles><LocalCSS>border-top-width: pt;</LocalCSS></Styles>"), K::layoutObjectRect,
         "Rectangle-Square (1pt thick )"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        EXPECT_EQ(nameOf(c.xml, c.kind), c.expected);
    }
}

TEST(LayoutObjectNames, PortalsNameTheirSource)
{
    // One alias is padded with spaces and a newline, one names another table, and one differs from
    // the layout's table only in case.
    const XmlDocument doc = parse(R"(<Layout name="L">
<Table name="Invoices"/>
<Object type="Portal" key="1"><PortalObj><TableAliasKey>  Invoices
</TableAliasKey></PortalObj></Object>
<Object type="Portal" key="2"><PortalObj><TableAliasKey>Invoice Lines</TableAliasKey></PortalObj></Object>
<Object type="Portal" key="3"><PortalObj><TableAliasKey>invoices</TableAliasKey></PortalObj></Object>
</Layout>)");
    // After trimming, the alias equals the layout's table, so the portal names the current found
    // set instead of a table.
    EXPECT_EQ(utf8(buildBrowserItemNameForNode(only(doc, "//Object[@key='1']"), K::layoutObjectPortal)),
              "Portal (Current Found Set)");
    EXPECT_EQ(utf8(buildBrowserItemNameForNode(only(doc, "//Object[@key='2']"), K::layoutObjectPortal)),
              "Portal (\"Invoice Lines\")");
    // The match is case-sensitive: invoices is not Invoices, so it is quoted like any other table.
    EXPECT_EQ(utf8(buildBrowserItemNameForNode(only(doc, "//Object[@key='3']"), K::layoutObjectPortal)),
              "Portal (\"invoices\")");
}

TEST(LayoutObjectNames, PanelsCountTheirSiblings)
{
    // Four TabPanel objects and one Panel element share the TabControlObj; the expected total of 4
    // shows that only the TabPanel objects are counted.
    const XmlDocument doc = parse(R"(<Object type="TabControl"><TabControlObj>
<Object type="TabPanel" key="1"/>
<Object type="TabPanel" key="2"><TextObj><CharacterStyleVector><Style><Data>Lines</Data></Style></CharacterStyleVector></TextObj></Object>
<Object type="TabPanel" key="3"><TitleCalc><Calculation>Notes</Calculation></TitleCalc></Object>
<Object type="TabPanel" key="4"/>
<Panel key="5"/>
</TabControlObj></Object>)");
    EXPECT_EQ(utf8(buildBrowserItemNameForNode(doc.rootElement(), K::layoutObjectTabControl)), "Tab Control (4 tabs)");
    // Key 1 has no title and leaves nothing after the dash, key 2 takes its text object's Data,
    // and key 3 takes its title calculation. The Panel element is not among the counted ones, so
    // its position is [INDETERMINATE] while the total stays 4.
    const std::pair<const char *, const char *> cases[] = {
        {"//*[@key='1']", "Tab Panel (#1 of 4 - )"},
        {"//*[@key='2']", "Tab Panel (#2 of 4 - Lines)"},
        {"//*[@key='3']", "Tab Panel (#3 of 4 - Notes)"},
        {"//*[@key='5']", "Tab Panel (#[INDETERMINATE] of 4 - )"},
    };
    for (const auto &[path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(utf8(buildBrowserItemNameForNode(only(doc, path), K::layoutObjectTabPanel)), expected);
    }
    // Named as a slide panel, the same node keeps position and total but drops the title part.
    EXPECT_EQ(utf8(buildBrowserItemNameForNode(only(doc, "//*[@key='4']"), K::layoutObjectSlidePanel)),
              "Slide Panel (#4 of 4)");
    EXPECT_EQ(utf8(buildBrowserItemNameForNode(only(doc, "//*[@key='5']"), K::layoutObjectSlidePanel)),
              "Slide Panel (#[INDETERMINATE] of 4)");
}

TEST(LayoutObjectNames, SlideControlsAndButtonBarsReadTheirFlags)
{
    // flags is spliced into the SlideControlObj start tag, so it must be empty or begin with a
    // space; the two SlidePanel objects give the panel count.
    auto slide = [](const char *flags) -> QByteArray {
        return QByteArray("<Object type=\"SlideControl\"><SlideControlObj") + flags
            + "><Object type=\"SlidePanel\"/><Object type=\"SlidePanel\"/></SlideControlObj></Object>";
    };
    // The three Button objects give the segment count.
    auto bar = [](const char *flags) -> QByteArray {
        return QByteArray("<Object type=\"ButtonBar\"><ButtonBarObj") + flags
            + "><Object type=\"Button\"/><Object type=\"Button\"/><Object type=\"Button\"/></ButtonBarObj></Object>";
    };
    struct Case {
        QByteArray xml;
        K kind;
        const char *expected;
    };
    // slideFlagSet 1 hides the dots and 2 disables swipe, so 3 does both, and "+1" parses as 1. An
    // empty or absent attribute shows both features. Text that does not parse, including " 1" with
    // a leading space, leaves only the panel count. For button bars, flags 1 gives Vertical, while
    // 2, no attribute and the unparsable "x" give Horizontal.
    const Case cases[] = {
        {slide(" slideFlagSet=\"3\""), K::layoutObjectSlideControl, "Slide Control (2 panels, no dots, no swipe gestures)"},
        {slide(" slideFlagSet=\"2\""), K::layoutObjectSlideControl, "Slide Control (2 panels, dots shown, no swipe gestures)"},
        {slide(" slideFlagSet=\"\""), K::layoutObjectSlideControl, "Slide Control (2 panels, dots shown, swipe enabled)"},
        {slide(""), K::layoutObjectSlideControl, "Slide Control (2 panels, dots shown, swipe enabled)"},
        {slide(" slideFlagSet=\"+1\""), K::layoutObjectSlideControl, "Slide Control (2 panels, no dots, swipe enabled)"},
        {slide(" slideFlagSet=\"a\""), K::layoutObjectSlideControl, "Slide Control (2 panels)"},
        {slide(" slideFlagSet=\" 1\""), K::layoutObjectSlideControl, "Slide Control (2 panels)"},
        {bar(" flags=\"1\""), K::layoutObjectButtonBar, "Button Bar (Vertical w/ 3 segments)"},
        {bar(" flags=\"2\""), K::layoutObjectButtonBar, "Button Bar (Horizontal w/ 3 segments)"},
        {bar(""), K::layoutObjectButtonBar, "Button Bar (Horizontal w/ 3 segments)"},
        {bar(" flags=\"x\""), K::layoutObjectButtonBar, "Button Bar (Horizontal w/ 3 segments)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        EXPECT_EQ(nameOf(c.xml, c.kind), c.expected);
    }
}

TEST(LayoutObjectNames, ButtonsAndTexts)
{
    // The first run ends in a carriage return (&#13;) and a newline, and the second starts with a
    // space. Joined, they read "Save   now": each line break becomes a space and the run's own
    // space makes the third.
    const char *textData = "<TextObj><CharacterStyleVector><Style><Data>Save&#13;\n</Data></Style>"
                           "<Style><Data> now</Data></Style></CharacterStyleVector></TextObj>";
    auto object = [](const char *type, const QByteArray &body) -> QByteArray {
        return QByteArray("<Object type=\"") + type + "\">" + body + "</Object>";
    };
    struct Case {
        QByteArray xml;
        K kind;
        const char *expected;
    };
    // Step text is trimmed, and a quoted label calculation keeps its quotes. An image name adds an
    // Icon part. A group button counts its Object children. A popover takes its text unless a
    // title calculation is present, which wins after its tab and carriage return are trimmed.
    // Without either, a popover button shows [UNTITLED]. An empty field shows "::", and a web
    // viewer's calculation is trimmed but keeps its quotes.
    const Case cases[] = {
        {object("Text", textData), K::layoutObjectText, "Text (\"Save   now\")"},
        {object("Text", ""), K::layoutObjectText, "Text (\"\")"},
        // An empty label calculation gives way to the button's text.
        {object("Button", QByteArray(textData) + "<ButtonObj><LabelCalc><Calculation> </Calculation></LabelCalc>"
                                                 "<Step><StepText> Commit Records/Requests\n</StepText></Step></ButtonObj>"),
         K::layoutObjectButtonObj, "Button (Label: Save   now, Action: Commit Records/Requests)"},
        {object("Button", "<ButtonObj><Image><Name>gear</Name></Image></ButtonObj>"), K::layoutObjectButtonObj,
         "Button ([No label] Icon: gear, no action)"},
        {object("Button", "<ButtonObj><LabelCalc><Calculation>\"Go\"</Calculation></LabelCalc>"
                          "<Image><Name>gear</Name></Image></ButtonObj>"),
         K::layoutObjectButtonObj, "Button (Label: \"Go\", Icon: gear, no action)"},
        {object("Button", ""), K::layoutObjectButtonObj, "Button (No label or icon, no action)"},
        {object("GroupButton", "<GroupButtonObj><Object/><Object/><Object/></GroupButtonObj>"),
         K::layoutObjectGroupButton, "Group/Button (3 grouped objects, no action)"},
        {object("PopoverButton", ""), K::layoutObjectPopoverButton, "Popover Button ([UNTITLED])"},
        {object("PopoverButton", textData), K::layoutObjectPopoverButton, "Popover Button (Save   now)"},
        {object("Popover", textData), K::layoutObjectPopover, "Popover (Save   now)"},
        {object("Popover", QByteArray(textData) + "<TitleCalc><Calculation>\tFilters&#13;</Calculation></TitleCalc>"),
         K::layoutObjectPopover, "Popover (Filters)"},
        {object("Field", ""), K::layoutObjectField, "Field (\"::\")"},
        {object("Graphic", ""), K::layoutObjectGraphic, "Graphic ()"},
        {object("ExternalObject", "<ExternalObj><Calculation>\n  \"https://example.com\"\n</Calculation></ExternalObj>"),
         K::layoutObjectWebViewer, "Web Viewer (\"https://example.com\")"},
        {object("ExternalObject", "<ExternalObj/>"), K::layoutObjectChart, "Chart ()"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        EXPECT_EQ(nameOf(c.xml, c.kind), c.expected);
    }
}
