/*
 * Tests the clipboard documents built from browser items. Each family case picks items from the
 * shared fixture, compares the built document with a golden file, and checks the pasteboard
 * flavours its family gets: three text flavours for the custom menu families, two snippet flavours
 * for most others, and only a plain string for layouts. Further tests cover the text rewrites made
 * per family, selections that mix families or are empty, and the plain XML text copy. The last
 * test checks that documents built from values with quotes, markup and undeclared entities still
 * parse without recovery.
 */
#include "export/custommenutransfer.h"
#include "export/fmclipboard.h"

#include "common/golden.h"
#include "export/clipboardfixture.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <vector>

using namespace vantrel;
using namespace vantrel::clipboardfixture;
using T = XMLQueryType;

namespace {

// Goldens sit beside the fixture as "golden/<case name>.xml", so each family case's name is also
// its file name.
void expectGolden(const QString &name, const QString &actual)
{
    test::expectGolden(kFixtures + QStringLiteral("golden/") + name + QStringLiteral(".xml"), actual);
}

struct FamilyCase {
    const char *name;
    std::vector<Pick> picks;
    ClipboardFamily family;
};

// One case per clipboard family, built once; each names the XPath and item code to pick and the
// family that clipboardFamilyForKind must give for that code.
const std::vector<FamilyCase> &familyCases()
{
    static const std::vector<FamilyCase> cases {
        { "table", { { "//BaseTable", T::table } }, ClipboardFamily::Table },
        { "fields", { { "//Field", T::tableFieldText } }, ClipboardFamily::Fields },
        { "scripts", { { "//Script", T::script } }, ClipboardFamily::Scripts },
        { "scriptSteps", { { "//Script[@id='1']/StepList/Step", T::step } }, ClipboardFamily::ScriptSteps },
        { "layoutObjects", { { "//Layout/Object", T::layoutObjectText } }, ClipboardFamily::LayoutObjects },
        { "valueLists", { { "//ValueList", T::valueList } }, ClipboardFamily::ValueLists },
        { "customFunctions", { { "//CustomFunction", T::customFunction } }, ClipboardFamily::CustomFunctions },
        { "customMenuSets", { { "//CustomMenuSet", T::customMenuSet } }, ClipboardFamily::CustomMenuSets },
        { "customMenus", { { "/FMPReport/File/CustomMenuCatalog/CustomMenu", T::customMenu } },
            ClipboardFamily::CustomMenus },
        { "customMenuItems", { { "//MenuItem", T::menuItem } }, ClipboardFamily::CustomMenuItems },
        { "plain", { { "//Layout", T::layout } }, ClipboardFamily::Plain },
    };
    return cases;
}

} // namespace

TEST(Clipboard, EachFamilyDocumentMatchesItsGoldenAndGoesUnderItsFlavours)
{
    for (const FamilyCase &c : familyCases()) {
        SCOPED_TRACE(c.name);
        const BrowserItemList items = itemsFor(c.picks);
        // The family comes from the first item's code alone; a selection that mixes codes is
        // covered in a later test.
        ASSERT_EQ(clipboardFamilyForKind(items.first()->code), c.family);
        const QString document = fileMakerClipboardDocument(items);
        expectGolden(QLatin1String(c.name), document);

        const std::optional<PasteboardContents> contents = fileMakerClipboardContents(items);
        ASSERT_TRUE(contents);
        // The custom menu families get the document as UTF-16 with a byte order mark under two
        // flavours and as UTF-8 under a third, in that order, plus the same text as the string.
        switch (c.family) {
        case ClipboardFamily::CustomMenuSets:
        case ClipboardFamily::CustomMenus:
        case ClipboardFamily::CustomMenuItems: {
            ASSERT_EQ(contents->flavours.size(), 3);
            const QByteArray utf16 = utf16WithByteOrderMark(document);
            EXPECT_EQ(contents->flavours.at(0), (PasteboardContents::Flavour { kUtf16PlainTextFlavour, utf16 }));
            EXPECT_EQ(
                contents->flavours.at(1), (PasteboardContents::Flavour { kUtf8PlainTextFlavour, document.toUtf8() }));
            EXPECT_EQ(contents->flavours.at(2), (PasteboardContents::Flavour { kUnicodeTextCoreFlavour, utf16 }));
            EXPECT_EQ(contents->string, document);
            // Skipping one 16-bit unit drops the byte order mark, so the remaining size / 2 - 1
            // units must decode back to exactly the document.
            EXPECT_EQ(
                QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData()) + 1, utf16.size() / 2 - 1),
                document);
            // These documents declare utf-16 in their XML header, which matches the bytes they are
            // placed under.
            EXPECT_TRUE(document.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>")));
            break;
        }
        case ClipboardFamily::Plain:
            EXPECT_TRUE(contents->flavours.isEmpty());
            EXPECT_EQ(contents->string, document);
            break;
        // Every other family puts the same UTF-8 bytes under both of its snippet flavour names and
        // sets no string.
        default: {
            const QStringList names = snippetFlavourNames(c.family);
            ASSERT_EQ(names.size(), 2);
            EXPECT_EQ(contents->flavours,
                (QList<PasteboardContents::Flavour> {
                    { names.at(0), document.toUtf8() }, { names.at(1), document.toUtf8() } }));
            EXPECT_FALSE(contents->string);
            break;
        }
        }
    }
}

TEST(Clipboard, TextRewritesOfTablesScriptsAndCustomMenus)
{
    // The table copy holds the BaseTable without its FieldCatalog, wrapped in an FMObjectList
    // snippet with the table element first.
    const QString table = fileMakerClipboardDocument(itemsFor({ { "//BaseTable", T::table } }));
    EXPECT_FALSE(table.contains(QStringLiteral("FieldCatalog")));
    EXPECT_TRUE(table.startsWith(QStringLiteral("<fmxmlsnippet type=\"FMObjectList\"><BaseTable ")));

    // The empty step list is self-closing and stays; the other loses its wrapper.
    const QString scripts = fileMakerClipboardDocument(itemsFor({ { "//Script", T::script } }));
    EXPECT_FALSE(scripts.contains(QStringLiteral("<StepList>")));
    EXPECT_TRUE(scripts.contains(QStringLiteral("<StepList/>")));

    // Layout object copies close a Layout element after a carriage return, inside the snippet
    // wrapper.
    const QString layoutObjects = fileMakerClipboardDocument(itemsFor({ { "//Layout/Object", T::layoutObject } }));
    EXPECT_TRUE(layoutObjects.endsWith(QStringLiteral("\r</Layout></fmxmlsnippet>")));

    // Two custom menu sets give a count of 2. Splitting the text on carriage returns gives three
    // parts here, and the checks below treat the first two parts as the first and the second set.
    const ClipboardXMLList sets = customMenuSetClipboardXML(itemsFor({ { "//CustomMenuSet", T::customMenuSet } }));
    EXPECT_EQ(sets.count, 2);
    const QStringList parts = sets.text.split(QLatin1Char('\r'));
    ASSERT_EQ(parts.size(), 3);
    // The comment's quotes are escaped in the attribute; its entity stays as it was.
    EXPECT_TRUE(parts.at(0).startsWith(QStringLiteral(
        "<CustomMenuSet comment=\"Main &quot;quoted&quot; menus &amp; more\" id=\"2\" name=\"Main Set\">")))
        << qPrintable(parts.at(0));
    EXPECT_FALSE(parts.at(0).contains(QStringLiteral("<Comment>")));
    // The first set keeps a member count of 3 with one reference per member; the second set has no
    // comment attribute and an empty list, written as a self-closing list with count 0.
    EXPECT_TRUE(parts.at(0).contains(QStringLiteral("<CustomMenuList membercount=\"3\">")));
    EXPECT_EQ(parts.at(0).count(QStringLiteral("<CustomMenuReference ")), 3);
    EXPECT_FALSE(parts.at(1).contains(QStringLiteral("comment=")));
    EXPECT_TRUE(parts.at(1).contains(QStringLiteral("<CustomMenuList membercount=\"0\"/>")));

    // customMenuClipboardXML turns each custom menu into text; ids come back one per menu, and the
    // empty string belongs to the menu that has no id.
    const ClipboardXMLList menus = clipboardXMLForItems(
        itemsFor({ { "/FMPReport/File/CustomMenuCatalog/CustomMenu", T::customMenu } }), customMenuClipboardXML);
    EXPECT_EQ(menus.ids, (QStringList { QStringLiteral("3"), QString() }));
    // The double space before membercount is part of the expected text, so this check fails if
    // that spacing changes.
    EXPECT_TRUE(menus.text.contains(QStringLiteral("<MenuItemList  membercount=\"2\"><CustomMenuItem ")));
    EXPECT_TRUE(menus.text.contains(
        QStringLiteral("<Override name=\"True\" action=\"False\" Shortcut=\"\"></Override></CustomMenuItem>")));
    EXPECT_TRUE(menus.text.contains(QStringLiteral("<Base name=\"Tools\" value=\"0\"/>")));
    EXPECT_TRUE(menus.text.contains(QStringLiteral("<ChunkList>")));
    EXPECT_TRUE(menus.text.contains(
        QStringLiteral("<CustomMenuReference id=\"1\" name=\"File\">Submenu</CustomMenuReference>")));
    // Platform flags, the script choice, the override attributes, display calculations and the
    // BaseMenu element must all be gone from the menu text; the base menu appears only as the
    // self-closing Base element checked above.
    for (const char *gone : { "macPlatform", "winPlatform", "specifyScript",
             "overrideAction=", "overrideShortcut=", "<DisplayCalculation>", "<BaseMenu" })
        EXPECT_FALSE(menus.text.contains(QLatin1String(gone))) << gone;
}

TEST(Clipboard, SelectionsEmptyListsAndTheXMLTextCopy)
{
    // A mixed selection copies only the first item's family.
    const BrowserItemList mixed
        = itemsFor({ { "//Script[@id='1']", T::script }, { "//Field[@id='1']", T::tableField } });
    // Comparing the whole contents shows that the field picked after the script adds nothing to
    // the copy.
    EXPECT_EQ(fileMakerClipboardContents(mixed),
        fileMakerClipboardContents(itemsFor({ { "//Script[@id='1']", T::script } })));

    // An empty selection gives no contents for either kind of copy.
    EXPECT_FALSE(fileMakerClipboardContents({}));
    EXPECT_FALSE(xmlTextClipboardContents({}));

    // Items without an element: the family's document around nothing.
    const BrowserItemList bare { BrowserItem::create(QStringLiteral("x"), T::tableField, {}, {}) };
    EXPECT_EQ(fileMakerClipboardDocument(bare), QStringLiteral("<fmxmlsnippet type=\"FMObjectList\"></fmxmlsnippet>"));
    EXPECT_FALSE(xmlTextClipboardContents(bare));
    const BrowserItemList bareMenu { BrowserItem::create(QStringLiteral("x"), T::customMenu, {}, {}) };
    EXPECT_TRUE(fileMakerClipboardDocument(bareMenu).contains(QStringLiteral("<CustomMenuCatalog membercount=\"0\">")));

    const BrowserItemList field = itemsFor({ { "//Field[@id='2']", T::tableField } });
    // The XML text copy uses its own snippet type, puts a newline after the opening tag, and ends
    // the element with a carriage return before the closing tag.
    EXPECT_EQ(xmlTextClipboardString(field),
        QStringLiteral("<fmxmlsnippet type=\"VantrelObjectList\">\n"
                       "<Field id=\"2\" dataType=\"Number\" fieldType=\"Normal\" name=\"Age\"/>\r</fmxmlsnippet>"));
}

namespace {

// Hostile values in every place a clipboard document takes DDR text from: ids
// and names with quotes and markup, a comment with markup, and references to
// entities that were never declared (kept as reference nodes because the
// document names an external DTD it never loads).
const QByteArray kHostileMenus = R"(<!DOCTYPE FMPReport SYSTEM "never-loaded.dtd">
<FMPReport type="Report" version="19.0"><File name="H.fmp12">
<BaseTableCatalog><BaseTable id="1&quot;" name="T&cust;&quot;/&gt;&lt;InjectTable/&gt;"><FieldCatalog>
<Field id="1" name="F&cust;" dataType="Text"><Comment>a &cust; &lt;b/&gt;</Comment></Field>
</FieldCatalog></BaseTable></BaseTableCatalog>
<ScriptCatalog><Script id="1" name="S&cust;"><StepList><Step id="1" name="Comment"><Text>&cust;</Text></Step></StepList></Script></ScriptCatalog>
<CustomMenuSetCatalog><CustomMenuSet id="9&quot;" name="Set&cust;">
<Comment>c &quot;q&quot; &amp; &lt;InjectComment/&gt; &cust; done</Comment>
<CustomMenuList><CustomMenu id="1&quot;" name="M&cust;"/></CustomMenuList>
</CustomMenuSet></CustomMenuSetCatalog>
<CustomMenuCatalog><CustomMenu id="4&quot; bad=&quot;1" name="Menu&cust;">
<Options overrideName="x&quot;/&gt;&lt;InjectOptions/&gt;"/>
<BaseMenu name="B&cust;" value="0"></BaseMenu>
<MenuItemList>
<MenuItem overrideName="&quot;/&gt;&lt;InjectNamePWNED/&gt;&lt;x a=&quot;" overrideAction="a&amp;b&lt;" overrideShortcut="&apos;&quot;" id="1&quot;">
<Command name="Print&cust;"/><Name><DisplayCalculation><Chunk type="NoRef">&cust;"&lt;x&gt;"</Chunk></DisplayCalculation></Name>
</MenuItem>
</MenuItemList></CustomMenu></CustomMenuCatalog>
</File></FMPReport>)";

} // namespace

TEST(Clipboard, DocumentsBuiltFromHostileValuesAreWellFormed)
{
    // The ASSERT stops the test if the fixture itself does not load, since every case below reads
    // from it.
    const XmlParseResult parsed = XmlDocument::parse(kHostileMenus);
    ASSERT_TRUE(parsed.ok()) << qPrintable(parsed.error);
    const XmlNode root = parsed.document->node();
    // Seven families are built from this fixture; the layout families are not among them.
    const struct {
        const char *name;
        const char *xpath;
        T code;
    } cases[] = {
        { "table", "//BaseTable", T::table },
        { "fields", "//Field", T::tableFieldText },
        { "scripts", "//Script", T::script },
        { "scriptSteps", "//Step", T::step },
        { "customMenuSets", "//CustomMenuSet", T::customMenuSet },
        { "customMenus", "/FMPReport/File/CustomMenuCatalog/CustomMenu", T::customMenu },
        { "customMenuItems", "//MenuItem", T::menuItem },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BrowserItemList items;
        for (const XmlNode &node : xpathNodes(root, c.xpath))
            items.append(BrowserItem::create(QStringLiteral("item"), c.code, node, {}));
        ASSERT_FALSE(items.isEmpty());
        const QString document = fileMakerClipboardDocument(items);
        // The transfer documents declare UTF-16; the snippets declare nothing.
        const QByteArray bytes
            = document.startsWith(QStringLiteral("<?xml")) ? utf16WithByteOrderMark(document) : document.toUtf8();
        // Reparsing checks that the output is well formed: ok means it parsed, and recovered being
        // false means the parser did not have to repair anything.
        const XmlParseResult reparsed = XmlDocument::parse(bytes);
        ASSERT_TRUE(reparsed.ok()) << qPrintable(reparsed.error) << "\n" << qPrintable(document);
        EXPECT_FALSE(reparsed.recovered) << qPrintable(reparsed.error) << "\n" << qPrintable(document);
        // No raw "<Inject" means markup inside values was escaped rather than copied, and no
        // "&cust;" means the undeclared entity references were not written back as references.
        EXPECT_FALSE(document.contains(QStringLiteral("<Inject"))) << qPrintable(document);
        EXPECT_FALSE(document.contains(QStringLiteral("&cust;"))) << qPrintable(document);
    }
}
