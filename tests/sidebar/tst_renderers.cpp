/*
 * Exercises the pieces of layout-object pages one renderer at a time. These are the region name
 * from a three-by-three grid, the location and size table, script trigger rows, conditional
 * formatting conditions, and the local CSS, placeholder and accessibility blocks. objectItem wraps
 * the first Object of a parsed snippet as a layoutObject item, so each case feeds exactly the XML
 * it needs. In the location cases the Object's Layout parent supplies the width that decides
 * whether a region row appears.
 */
#include "sidebartestsupport.h"

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::test;

namespace {

BrowserItemPtr objectItem(const XmlDocument &document)
{
    // The first Object in document order is used, so snippets put the object under test first.
    return makeItem(u"o"_s, XMLQueryType::layoutObject, xpathFirstNode(document.rootElement(), "//Object"));
}

} // namespace

TEST(SidebarRenderers, LayoutRegionTakesTheFirstCellWithAFifth)
{
    // The region grid has three columns and three rows over the layout rectangle.
    const QRectF layout(0, 0, 600, 300); // cells 200 wide, 100 high
    struct Case {
        const char *name;
        QRectF object;
        QString region;
    };
    // For (250, 70, 50, 100) the object spans y 70 to 170 inside the 200–400 column. That puts 30
    // of its 100 units in the upper-center cell and 70 in the center cell. Upper-center holds more
    // than a fifth and comes first in reading order, so it wins. An evenly split object likewise
    // takes the earlier cell.
    const Case cases[] = {
        { "inside the first cell", QRectF(10, 20, 100, 25), u"Upper-Left"_s },
        { "split evenly over two cells", QRectF(150, 10, 100, 50), u"Upper-Left"_s },
        { "30% upper-center, 70% center", QRectF(250, 70, 50, 100), u"Upper-Center"_s },
        { "lower right", QRectF(450, 250, 100, 40), u"Lower-Right"_s },
        { "right of the layout", QRectF(700, 10, 50, 50), u"Offscreen Right"_s },
        { "a line has no area", QRectF(900, 10, 100, 0), u"Upper-Left"_s },
        { "inverted bounds still need a fifth", QRectF(750, 60, -50, 50), u"Offscreen Right"_s },
        { "inverted bounds inside", QRectF(450, 250, -40, 40), u"Lower-Right"_s },
    };
    // Negative sizes are normalised first: (750, 60, -50, 50) covers x 700 to 750, entirely right
    // of 600. A zero-height line has no area to share out and falls back to Upper-Left even far
    // offscreen.
    for (const Case &c : cases)
        EXPECT_EQ(SidebarGenerator::layoutRegionName(layout, c.object), c.region) << c.name;
}

TEST(SidebarRenderers, LocationAndSize)
{
    const SidebarGenerator generator;
    const auto table = [&](const QString &xml) -> QString {
        const XmlDocument document = parseXml(xml);
        return generator.locationAndSizeHTML(*objectItem(document));
    };
    const QString caption
        = u"<table><tr><th class=\"h2\" colspan=\"4\"><span class=\"h2\">Location / Size</span></th></tr>"_s;
    const auto cells = [](const QString &a, const QString &b, const QString &c, const QString &d) -> QString {
        return u"<tr><td><span class=\"label\">"_s + a + u"</span></td><td><span class=\"content\">"_s + b
            + u"</span></td><td><span class=\"label\">"_s + c + u"</span></td><td><span class=\"content\">"_s + d
            + u"</span></td></tr>"_s;
    };
    const QString region = u"<tr><td><span class=\"label\">Region</span></td><td colspan=\"3\"><span "
                           "class=\"content\">"_s;

    // Only the first Object's bounds are shown, each with one decimal place. Width is 110 − 10 =
    // 100 and height is 45 − 20 = 25. The region cell spans the remaining three columns.
    EXPECT_EQ(table(u"<Layout width=\"600\"><Object><Bounds top=\"20\" left=\"10\" bottom=\"45\" right=\"110\"/>"
                    "</Object><Object><Bounds top=\"0\" left=\"0\" bottom=\"400\" right=\"580\"/></Object></Layout>"_s),
        caption + cells(u"Left"_s, u"10.0"_s, u"Right"_s, u"110.0"_s)
            + cells(u"Top"_s, u"20.0"_s, u"Bottom"_s, u"45.0"_s) + cells(u"Width"_s, u"100.0"_s, u"Height"_s, u"25.0"_s)
            + region + u"Upper-Left</span></td></tr>"_s + u"</table>"_s);

    // No width: no region row; minus zero shows as zero.
    EXPECT_EQ(table(u"<Layout><Object><Bounds top=\"1.5\" left=\"-0\" bottom=\"2\" right=\"0\"/></Object></Layout>"_s),
        caption + cells(u"Left"_s, u"0.0"_s, u"Right"_s, u"0.0"_s) + cells(u"Top"_s, u"1.5"_s, u"Bottom"_s, u"2.0"_s)
            + cells(u"Width"_s, u"0.0"_s, u"Height"_s, u"0.5"_s) + u"</table>"_s);

    // Each of these bounds gives one ERROR row instead of the grid: a missing top, text, NaN, or
    // an extent of 1.7e308 + 1e308 that overflows to infinity.
    const QString error = caption
        + u"<tr><td><span class=\"label\">ERROR</span></td><td><span class=\"content\">Object Bounds "
          "Indeterminable</span></td></tr></table>"_s;
    for (const char *bounds : { "left=\"1\" bottom=\"2\" right=\"3\"", "top=\"x\" left=\"1\" bottom=\"2\" right=\"3\"",
             "top=\"nan\" left=\"1\" bottom=\"2\" right=\"3\"",
             "top=\"0\" left=\"-1e308\" bottom=\"2\" right=\"1.7e308\"" }) {
        EXPECT_EQ(table(u"<Layout width=\"600\"><Object><Bounds "_s + QString::fromLatin1(bounds)
                      + u"/></Object></Layout>"_s),
            error)
            << bounds;
    }

    // Phantom fields show where they live instead of a region.
    EXPECT_TRUE(
        table(u"<Layout width=\"600\"><Object flags=\"4224\"><Bounds top=\"0\" left=\"0\" bottom=\"1\" "
              "right=\"1\"/></Object></Layout>"_s)
            .contains(region + u"Phantom Field (Not physically on layout.  Available only in table view)</span>"_s));
    EXPECT_TRUE(table(u"<Layout width=\"600\"><Object flags=\"128\"><Bounds top=\"0\" left=\"0\" bottom=\"1\" "
                      "right=\"1\"/></Object></Layout>"_s)
                    .contains(u"SUPPRESSED from the table view"_s));
    // A non-finite layout width is treated like a missing one, so no region row is shown.
    EXPECT_FALSE(table(u"<Layout width=\"inf\"><Object><Bounds top=\"0\" left=\"0\" bottom=\"1\" right=\"1\"/>"
                       "</Object></Layout>"_s)
                     .contains(u"Region"_s));
}

TEST(SidebarRenderers, TriggerModes)
{
    const SidebarGenerator generator;
    struct Case {
        QString flags;
        QString modes;
    };
    // Trigger flags act as bits: 7 lists all three modes and 5 leaves out Find. The values 0, 8,
    // text and a missing attribute list none.
    const Case cases[] = {
        { u"0"_s, QString() },
        { u"8"_s, QString() },
        { u"7"_s, u"Browse<br>Find<br>Preview"_s },
        { u"5"_s, u"Browse<br>Preview"_s },
        { u"junk"_s, QString() },
        { QString(), QString() },
    };
    for (const Case &c : cases) {
        const XmlDocument document
            = parseXml(u"<Trigger event=\"OnX\" triggerFlags=\""_s + c.flags + u"\"><Script name=\"S\"/></Trigger>"_s);
        // For this snippet the two cells between script name and modes stay empty.
        EXPECT_EQ(generator.triggerRowHTML(document.rootElement()),
            u"<tr><td><span class=\"content\">OnX</span></td><td><span class=\"content\">S</span></td><td><span "
            "class=\"content\"></span></td><td><span class=\"content\"></span></td><td><span class=\"content\">"_s
                + c.modes + u"</span></td></tr>"_s)
            << c.flags.toStdString();
    }
    // For the fixture's Layout 2 the triggers block is empty rather than an empty table.
    EXPECT_EQ(generator.scriptTriggersHTML(*makeItem(u"x"_s, XMLQueryType::layout, fixtureNode("//Layout[@id='2']"))),
        QString());
}

TEST(SidebarRenderers, ConditionalFormattingConditions)
{
    const SidebarGenerator generator;
    struct Case {
        QString op;
        QString condition;
    };
    // Each op code picks a phrase built from the escaped Calculation, RangeBegin and RangeEnd
    // texts. An unknown code such as 21 falls back to joining all three with slashes, and "01"
    // does too, so it is not read as 1.
    const Case cases[] = {
        { u"0"_s, u"Self &gt; 10"_s },
        { u"1"_s, u"Between 1 and 2"_s },
        { u"2"_s, u"Not between 1 and 2"_s },
        { u"3"_s, u"= 1"_s },
        { u"4"_s, u"\u2260 1"_s },
        { u"6"_s, u"&lt; 1"_s },
        { u"7"_s, u"\u2265 1"_s },
        { u"8"_s, u"\u2264 1"_s },
        { u"10"_s, u"Not contains 1"_s },
        { u"13"_s, u"Empty"_s },
        { u"17"_s, u"More than 1 days passed"_s },
        { u"20"_s, u"Less than 1 days ahead"_s },
        { u"21"_s, u"Self &gt; 10 / 1 / 2"_s },
        { u"01"_s, u"Self &gt; 10 / 1 / 2"_s },
    };
    for (const Case &c : cases) {
        const XmlDocument document
            = parseXml(u"<Object><ConditionalFormatting><Item flags=\"1\"><Condition op=\""_s + c.op
                + u"\"><Calculation>Self &gt; 10</Calculation><RangeBegin>1</RangeBegin><RangeEnd>2</RangeEnd>"
                  "</Condition></Item></ConditionalFormatting></Object>"_s);
        EXPECT_TRUE(generator.conditionalFormattingHTML(*objectItem(document))
                        .contains(u"<td><span class=\"content\">On</span></td><td><span class=\"content\">"_s
                            + c.condition + u"</span></td>"_s))
            << c.op.toStdString();
    }
    const XmlDocument bare = parseXml(u"<Object><ConditionalFormatting><Item><Condition/></Item>"
                                      "</ConditionalFormatting></Object>"_s);
    // Without a flags attribute the item shows Off, and with no texts the fallback is left with
    // its bare slashes.
    EXPECT_TRUE(generator.conditionalFormattingHTML(*objectItem(bare))
                    .contains(u"<td><span class=\"content\">Off</span></td><td><span class=\"content\"> /  / "
                              "</span></td><td><span class=\"content\"></span></td>"_s));
}

TEST(SidebarRenderers, LocalCSSPlaceholderAndAccessibility)
{
    const SidebarGenerator generator;
    // The three blocks are joined with bars, so one string shows which of them rendered. An Object
    // with none of the elements gives "||".
    const auto render = [&](const QString &inner) -> QString {
        const XmlDocument document = parseXml(u"<Object>"_s + inner + u"</Object>"_s);
        const BrowserItemPtr item = objectItem(document);
        return generator.localCSSHTML(*item) + u"|"_s + generator.placeholderTextHTML(*item) + u"|"_s
            + generator.accessibilityHTML(*item);
    };
    EXPECT_EQ(render(QString()), u"||"_s);
    // The CSS drops its leading and trailing newlines, keeps its inner text and is escaped again
    // for display.
    EXPECT_TRUE(render(u"<Styles><LocalCSS>\n\na { x: 1; } b { y: 2 } c { z &lt; 3 }\n</LocalCSS></Styles>"_s)
                    .startsWith(u"<table><tr><th class=\"h2\" colspan=\"99\"><span class=\"h2\">Local CSS</span></th>"
                                "</tr><tr><td><span class=\"label\">Overridden Nodes</span></td><td><span "
                                "class=\"content\">1</span></td></tr></table><span class=\"calculation\">a { x: 1; } "
                                "b { y: 2 } c { z &lt; 3 }</span>|"_s));
    // A placeholder calculation without findMode leaves the Display in Find? value empty.
    EXPECT_TRUE(render(u"<FieldObj><PlaceholderText><Calculation>\"Q\"</Calculation></PlaceholderText></FieldObj>"_s)
                    .contains(u"<tr><td><span class=\"label\">Display in Find?</span></td><td><span "
                              "class=\"content\"></span></td></tr></table>|"_s));
    // With findMode but no calculation the placeholder block is left out entirely.
    EXPECT_EQ(render(u"<FieldObj><PlaceholderText findMode=\"True\"/></FieldObj>"_s), u"||"_s);
    // The Title row is printed empty before the Help row even when no title element exists.
    EXPECT_TRUE(render(u"<AccHelp><Calculation>H</Calculation></AccHelp>"_s)
                    .endsWith(u"<tr><td><span class=\"label\">Title</span></td><td><span class=\"content\"></span>"
                              "</td></tr><tr><td><span class=\"label\">Help</span></td><td><span "
                              "class=\"content\">H</span></td></tr></table>"_s));
}
