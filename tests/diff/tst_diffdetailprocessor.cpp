/*
 * Checks DiffDetailProcessor's comparison methods using GoogleTest. Each test feeds pairs of small
 * XML texts through the processor and checks the readable rows that come back. Each comparison
 * parses an original and a modified text with makeXMLDocumentFromString and calls one method on
 * their root elements. The names helper then reduces the returned DiffBrowserItemList to its row
 * names, so each expectation is an ordered list of sentences. Table-driven tests loop over case
 * arrays and stream each case's label into the failure message. Each comparison gets a new
 * processor and new documents.
 */
#include "diff/diffdetailprocessor.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace vantrel;
using T = XMLNodeMismatchType;

namespace {

using Compare = DiffBrowserItemList (DiffDetailProcessor::*)(
    const EditableXmlNode &, const EditableXmlNode &, const QString &, const QString &);

// Reduces rows to their display names, keeping their order, so a test compares one QStringList and
// a failure prints every sentence. An empty row list gives an empty list.
QStringList names(const DiffBrowserItemList &rows)
{
    QStringList list;
    for (const auto &row : rows)
        list.append(row->name);
    return list;
}

// The sentences one kind comparison gives for two versions of an element.
QStringList sentences(Compare compare, const char *original, const char *modified)
{
    // The two texts are parsed separately and the comparison only sees their root elements, so
    // each case's XML must be one element holding everything to compare.
    const EditableXmlDocument a = makeXMLDocumentFromString(QString::fromUtf8(original));
    const EditableXmlDocument b = makeXMLDocumentFromString(QString::fromUtf8(modified));
    DiffDetailProcessor processor;
    // Calls the chosen member through the pointer-to-member. It passes a fixed file name and
    // section so the loop below can check that they reach every row.
    const DiffBrowserItemList rows = (processor.*compare)(
        a.rootElement(), b.rootElement(), QStringLiteral("Shop.fmp12"), QStringLiteral("Layout"));
    // Every row from these kind comparisons is expected to be a leaf documentary line with no
    // change type, whatever it says. An empty result skips these checks.
    for (const auto &row : rows) {
        EXPECT_EQ(row->code, XMLQueryType::diffDocumentaryLine);
        EXPECT_TRUE(row->isLeaf);
        EXPECT_EQ(row->type, ChangeType::None);
        EXPECT_EQ(row->fileName, u"Shop.fmp12");
        EXPECT_EQ(row->section, u"Layout");
    }
    return names(rows);
}

// One table row: a label for failure messages, the member to call, the two XML texts, and the
// sentences expected in exactly that order.
struct KindCase {
    const char *what;
    Compare compare;
    const char *original;
    const char *modified;
    QStringList expected;
};

} // namespace

TEST(DiffDetailProcessor, SentencesOfEveryKind)
{
    // Cases worth tracing. In the first theme case the five styles share two names; pairing by
    // name and occurrence meets each copy with its own, so only DefaultStyles differs. The second
    // theme case expects no row for the removed style 'gone'. The menu set expects nothing for the
    // added 'Edit' menu. The script case expects nothing for its emptied StepList. The value list
    // expects nothing for its own renamed name. In the id-less menu, the separator is reported
    // deleted and the second item's command is compared.
    const KindCase cases[] = {
        { "table: attribute, then one placeholder for its fields", &DiffDetailProcessor::compareTable,
            "<BaseTable id=\"1\" name=\"A\"><FieldCatalog><Field id=\"1\" name=\"x\"/></FieldCatalog></BaseTable>",
            "<BaseTable id=\"1\" name=\"B\"><FieldCatalog><Field id=\"1\" name=\"y\"/></FieldCatalog></BaseTable>",
            { u"Attribute 'name' changed from 'A' to 'B'"_qs, u"PLACEHOLDER: Fields have been edited"_qs } },
        { "relationship: a left sort list and the predicates", &DiffDetailProcessor::compareRelationship,
            "<Relationship><LeftTable name=\"L\"><SortList><Sort type=\"Ascending\"><PrimaryField><Field table=\"L\" "
            "name=\"a\"/></PrimaryField></Sort></SortList></LeftTable><RightTable name=\"R\"/>"
            "<JoinPredicateList><JoinPredicate type=\"Equal\"/></JoinPredicateList></Relationship>",
            "<Relationship><LeftTable name=\"L\"><SortList><Sort type=\"Descending\"><PrimaryField><Field table=\"L\" "
            "name=\"a\"/></PrimaryField></Sort></SortList></LeftTable><RightTable name=\"R\"/>"
            "<JoinPredicateList><JoinPredicate type=\"Less\"/></JoinPredicateList></Relationship>",
            { u"L -> R: SortList changed from 'L::a (Ascending)' to 'L::a (Descending)'"_qs,
                u"L -> R: JoinPredicateList/JoinPredicate: Attribute 'type' changed from 'Equal' to 'Less'"_qs } },
        { "privilege set: record access and a field's access", &DiffDetailProcessor::comparePrivilegeSet,
            "<PrivilegeSet id=\"1\" name=\"S\"><Records><TableList><BaseTable id=\"1\" name=\"T\"><View value=\"All\"/>"
            "<FieldAccess><FieldList><Field id=\"2\" name=\"f\" access=\"Modifiable\"/></FieldList></FieldAccess>"
            "</BaseTable></TableList></Records><Scripts><ScriptList><Script id=\"3\" name=\"s\"><Access "
            "value=\"Executable\"/>"
            "</Script></ScriptList></Scripts></PrivilegeSet>",
            "<PrivilegeSet id=\"1\" name=\"S\"><Records><TableList><BaseTable id=\"1\" name=\"T\"><View "
            "value=\"None\"/>"
            "<FieldAccess><FieldList><Field id=\"2\" name=\"f\" access=\"ViewOnly\"/></FieldList></FieldAccess>"
            "</BaseTable></TableList></Records><Scripts><ScriptList><Script id=\"3\" name=\"s\"><Access "
            "value=\"None\"/>"
            "</Script></ScriptList></Scripts></PrivilegeSet>",
            { u"Attribute 'value' changed from 'All' to 'None'"_qs,
                u"Attribute 'access' changed from 'Modifiable' to 'ViewOnly'"_qs,
                u"Attribute 'value' changed from 'Executable' to 'None'"_qs } },
        { "extended privilege: a set's entry as a whole", &DiffDetailProcessor::compareExtendedPrivilege,
            "<ExtendedPrivilege id=\"1\" name=\"fmapp\"><PrivilegeSetList><PrivilegeSet id=\"1\" name=\"A\"/>"
            "</PrivilegeSetList></ExtendedPrivilege>",
            "<ExtendedPrivilege id=\"1\" name=\"fmapp\"><PrivilegeSetList><PrivilegeSet id=\"1\" name=\"B\"/>"
            "</PrivilegeSetList></ExtendedPrivilege>",
            { u"Attribute 'name' changed from 'A' to 'B'"_qs } },
        { "value list: its own attributes are not compared", &DiffDetailProcessor::compareValueList,
            "<ValueList id=\"1\" name=\"A\"><Source value=\"Field\"/><PrimaryField><Field table=\"T\" name=\"a\"/>"
            "</PrimaryField></ValueList>",
            "<ValueList id=\"1\" name=\"B\"><Source value=\"Field\"/><PrimaryField><Field table=\"T\" name=\"b\"/>"
            "</PrimaryField></ValueList>",
            { u"Field: Attribute 'name' changed from 'a' to 'b'"_qs } },
        { "theme: styles of one name meet their own counterparts", &DiffDetailProcessor::compareTheme,
            "<Theme id=\"1\" name=\"T\"><DefaultStyles>a</DefaultStyles><CustomStyles><Style name=\"Gray\">g1</Style>"
            "<Style name=\"White\">w1</Style><Style name=\"Gray\">g2</Style><Style name=\"White\">w2</Style>"
            "<Style name=\"Gray\">g3</Style></CustomStyles></Theme>",
            "<Theme id=\"1\" name=\"T\"><DefaultStyles>b</DefaultStyles><CustomStyles><Style name=\"Gray\">g1</Style>"
            "<Style name=\"White\">w1</Style><Style name=\"Gray\">g2</Style><Style name=\"White\">w2</Style>"
            "<Style name=\"Gray\">g3</Style></CustomStyles></Theme>",
            { u"DefaultStyles: DefaultStyles changed from 'a' to 'b'"_qs } },
        { "theme: default styles and a style by name", &DiffDetailProcessor::compareTheme,
            "<Theme id=\"1\" name=\"T\"><DefaultStyles>a</DefaultStyles><CustomStyles><Style name=\"h\">1</Style>"
            "<Style name=\"gone\">x</Style></CustomStyles></Theme>",
            "<Theme id=\"1\" name=\"T\"><DefaultStyles>b</DefaultStyles><CustomStyles><Style name=\"h\" "
            "v=\"2\">2</Style>"
            "</CustomStyles></Theme>",
            { u"DefaultStyles: DefaultStyles changed from 'a' to 'b'"_qs,
                u"CustomStyles: Attribute 'v' changed from '' to '2'"_qs,
                u"CustomStyles: Style changed from '1' to '2'"_qs } },
        { "custom menu set: a changed menu entry", &DiffDetailProcessor::compareCustomMenuSet,
            "<CustomMenuSet id=\"1\" name=\"M\"><CustomMenuList><CustomMenu id=\"2\" name=\"File\"/></CustomMenuList>"
            "</CustomMenuSet>",
            "<CustomMenuSet id=\"1\" name=\"M\"><CustomMenuList><CustomMenu id=\"2\" name=\"Files\"/><CustomMenu "
            "id=\"3\" "
            "name=\"Edit\"/></CustomMenuList></CustomMenuSet>",
            { u"Attribute 'name' changed from 'File' to 'Files'"_qs } },
        { "custom menu: a menu item's shortcut", &DiffDetailProcessor::compareCustomMenu,
            "<CustomMenu id=\"1\" name=\"File\"><MenuItemList><MenuItem id=\"1\" name=\"Print\"><Shortcut "
            "key=\"P\">P</Shortcut>"
            "</MenuItem></MenuItemList></CustomMenu>",
            "<CustomMenu id=\"1\" name=\"File\"><MenuItemList><MenuItem id=\"1\" name=\"Print\"><Shortcut "
            "key=\"P\">Q</Shortcut>"
            "</MenuItem></MenuItemList></CustomMenu>",
            { u"Shortcut changed from 'P' to 'Q'"_qs } },
        { "custom menu: a menu item's step, which has a name but no text", &DiffDetailProcessor::compareCustomMenu,
            "<CustomMenu id=\"1\" name=\"File\"><MenuItemList><MenuItem id=\"1\" name=\"Run\"><Command id=\"49\" "
            "name=\"Run Script\"/><Step enable=\"True\" id=\"1\" name=\"Perform Script\"><Script id=\"2\" "
            "name=\"Print\"/></Step></MenuItem></MenuItemList></CustomMenu>",
            "<CustomMenu id=\"1\" name=\"File\"><MenuItemList><MenuItem id=\"1\" name=\"Run\"><Command id=\"49\" "
            "name=\"Run Script\"/><Step enable=\"True\" id=\"1\" name=\"Perform Script\"><Script id=\"2\" "
            "name=\"Print Invoice\"/></Step></MenuItem></MenuItemList></CustomMenu>",
            { u"Step 1: Perform Script: Step/Script: Attribute 'name' changed from 'Print' to 'Print Invoice'"_qs } },
        { "custom menu: items without ids, one deleted and one given another command",
            &DiffDetailProcessor::compareCustomMenu,
            "<CustomMenu id=\"1\" name=\"Edit\"><MenuItemList><MenuItem><Command id=\"1\" name=\"Undo\"/></MenuItem>"
            "<MenuItem><Command id=\"2\" name=\"Copy\"/></MenuItem><MenuItem><Command id=\"3\" name=\"Paste\"/>"
            "</MenuItem><MenuItem isSeparatorItem=\"True\"/><MenuItem><Command id=\"4\" name=\"Clear\"/></MenuItem>"
            "</MenuItemList></CustomMenu>",
            "<CustomMenu id=\"1\" name=\"Edit\"><MenuItemList><MenuItem><Command id=\"1\" name=\"Undo\"/></MenuItem>"
            "<MenuItem><Command id=\"5\" name=\"Cut\"/></MenuItem><MenuItem><Command id=\"3\" name=\"Paste\"/>"
            "</MenuItem><MenuItem><Command id=\"4\" name=\"Clear\"/></MenuItem></MenuItemList></CustomMenu>",
            { u"Command: Attribute 'id' changed from '2' to '5'"_qs,
                u"Command: Attribute 'name' changed from 'Copy' to 'Cut'"_qs,
                u"Original MenuItem was deleted: \u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013"_qs } },
        { "layout object: a conditional format and a text run without ids", &DiffDetailProcessor::compareLayout,
            "<Layout id=\"1\" name=\"L\"><Object type=\"Text\" key=\"3\"><ConditionalFormatting><Item><Condition>"
            "<Calculation>a</Calculation></Condition></Item><Item><Condition><Calculation>b</Calculation></Condition>"
            "</Item></ConditionalFormatting><TextObj><CharacterStyleVector><Style><Data>Hi</Data></Style><Style>"
            "<Data>there</Data></Style></CharacterStyleVector></TextObj></Object></Layout>",
            "<Layout id=\"1\" name=\"L\"><Object type=\"Text\" key=\"3\"><ConditionalFormatting><Item><Condition>"
            "<Calculation>b</Calculation></Condition></Item></ConditionalFormatting><TextObj><CharacterStyleVector>"
            "<Style><Data>Oh</Data></Style><Style><Data>Hi</Data></Style><Style><Data>there</Data></Style>"
            "</CharacterStyleVector></TextObj></Object></Layout>",
            { u"Text: Original Item was deleted: a"_qs, u"Text: Modified Style was created: Oh"_qs } },
        { "script: attributes only", &DiffDetailProcessor::compareScript,
            "<Script id=\"1\" name=\"S\" runFullAccess=\"False\"><StepList><Step id=\"1\"/></StepList></Script>",
            "<Script id=\"1\" name=\"S\" runFullAccess=\"True\"><StepList/></Script>",
            { u"Attribute 'runFullAccess' changed from 'False' to 'True'"_qs } },
        { "layout: trigger, object bounds, flags, portal filter, text run", &DiffDetailProcessor::compareLayout,
            "<Layout id=\"1\" name=\"L\"><ScriptTriggers><Trigger event=\"OnRecordLoad\"><TriggerText>a</TriggerText>"
            "</Trigger></ScriptTriggers><Object type=\"Field\" key=\"1\" flags=\"5\"><Bounds top=\"10\" left=\"20\" "
            "bottom=\"30\" right=\"120\"/></Object><Object type=\"Portal\" key=\"2\"><PortalObj><FilterCalc>"
            "<Calculation>a</Calculation></FilterCalc></PortalObj></Object><Object type=\"Text\" key=\"3\"><TextObj>"
            "<CharacterStyleVector><Style><Data>Hi</Data></Style></CharacterStyleVector></TextObj></Object></Layout>",
            "<Layout id=\"1\" name=\"L\"><ScriptTriggers><Trigger event=\"OnRecordLoad\"><TriggerText>b</TriggerText>"
            "</Trigger></ScriptTriggers><Object type=\"Field\" key=\"1\" flags=\"6\"><Bounds top=\"12\" left=\"20\" "
            "bottom=\"30\" right=\"120.50\"/></Object><Object type=\"Portal\" key=\"2\"><PortalObj><FilterCalc>"
            "<Calculation>b</Calculation></FilterCalc></PortalObj></Object><Object type=\"Text\" key=\"3\"><TextObj>"
            "<CharacterStyleVector><Style><Data>Hello</Data></Style></CharacterStyleVector></TextObj></Object></"
            "Layout>",
            { u"OnRecordLoad: TriggerText changed from 'a' to 'b'"_qs,
                u"Field: Attribute 'flags' changed: 'Object has conditional formatting' disabled."_qs,
                u"Field: Attribute 'flags' changed: 'Locked on layout' enabled."_qs,
                u"Field: Height of object changed by -2 pts"_qs, u"Field: Width of object changed by +0.5 pts"_qs,
                u"Field: Top position of object changed by +2 pts"_qs,
                u"Portal: Calculation changed from 'a' to 'b'"_qs, u"Text: Data changed from 'Hi' to 'Hello'"_qs } },
    };
    // In the last case, flags 5 to 6 differ in two bits, giving two rows. Bounds top 10 to 12 with
    // bottom 30 gives height 20 to 18, which is -2. Right 120 to 120.50 gives width 100 to 100.5,
    // which is +0.5. Top moves by +2. Left is unchanged and gives no row.
    for (const KindCase &c : cases)
        EXPECT_EQ(sentences(c.compare, c.original, c.modified), c.expected) << c.what;
}

TEST(DiffDetailProcessor, NameAndIdRowsAndContext)
{
    // The item's name and id already hold both values joined by an arrow; the expected rows only
    // add a prefix to them.
    DiffBrowserItem item(QStringLiteral("Old \u279C New"), XMLQueryType::script);
    item.id = QStringLiteral("4 \u279C 5");
    item.fileName = QStringLiteral("F.fmp12");
    item.section = QStringLiteral("Script");
    // deltaName and deltaID are flags kept as strings. The test expects only the exact text 'True'
    // to count, so the lowercase 'true' on deltaID gives only the name row at first.
    item.deltaName = QStringLiteral("True");
    item.deltaID = QStringLiteral("true");
    DiffDetailProcessor processor;
    EXPECT_EQ(names(processor.nameAndIDChangeItems(item)), QStringList { u"Name Changed: Old \u279C New"_qs });
    // With deltaID spelled 'True', the ID row follows the name row, is built from item.id, and
    // carries the item's file name and section.
    item.deltaID = QStringLiteral("True");
    const DiffBrowserItemList rows = processor.nameAndIDChangeItems(item);
    EXPECT_EQ(names(rows), (QStringList { u"Name Changed: Old \u279C New"_qs, u"ID Changed: 4 \u279C 5"_qs }));
    EXPECT_EQ(rows.last()->fileName, u"F.fmp12");
    EXPECT_EQ(rows.last()->section, u"Script");
}

TEST(DiffDetailProcessor, AttributesInTheOriginalsOrderAndFlagsBitByBit)
{
    // The original lists b before a and has an empty flags value. The modified element puts c
    // first and uses an extreme portalFlags value, to test both attribute ordering and bit-level
    // comparison.
    const EditableXmlDocument a = makeXMLDocumentFromString(
        QStringLiteral("<Object type=\"Box\" b=\"1\" a=\"1\" qelMatchFound=\"x\" flags=\"\" portalFlags=\"-1\"/>"));
    const EditableXmlDocument b
        = makeXMLDocumentFromString(QStringLiteral("<Object type=\"Box\" c=\"3\" a=\"2\" b=\"2\" qelMatchFound=\"y\" "
                                                   "flags=\"4\" portalFlags=\"9223372036854775807\"/>"));
    DiffDetailProcessor p;
    const QStringList rows = names(p.compareAttributes(a.rootElement(), b.rootElement()));
    // Five rows are expected: b and a in the original's attribute order; flags as plain text,
    // since '' is no number; one portalFlags row; then c, which only the modified element has.
    // qelMatchFound's change gives no row. For portalFlags, -1 has all 64 bits set and
    // 9223372036854775807 all but the top one. Asserting the size first keeps at() within range.
    ASSERT_EQ(rows.size(), 5) << qPrintable(rows.join(u'\n'));
    EXPECT_EQ(rows.at(0), u"Box: Attribute 'b' changed from '1' to '2'");
    EXPECT_EQ(rows.at(1), u"Box: Attribute 'a' changed from '1' to '2'");
    EXPECT_EQ(rows.at(2), u"Box: Attribute 'flags' changed from '' to '4'");
    // Only the highest of 64 bits changed.
    EXPECT_TRUE(rows.at(3).endsWith(u"' disabled.")) << qPrintable(rows.at(3));
    EXPECT_EQ(rows.at(4), u"Box: Attribute 'c' changed from '' to '3'");
}

TEST(DiffDetailProcessor, BoundsAreExactOrComparedAsText)
{
    // Builds a Box object with one Bounds element from each attribute text. It returns the rows
    // from comparing the attributes of the sub-node that './Bounds' selects.
    auto bounds = [](const char *o, const char *m) {
        const EditableXmlDocument a = makeXMLDocumentFromString(
            QStringLiteral("<Object type=\"Box\"><Bounds ") + QString::fromLatin1(o) + QStringLiteral("/></Object>"));
        const EditableXmlDocument b = makeXMLDocumentFromString(
            QStringLiteral("<Object type=\"Box\"><Bounds ") + QString::fromLatin1(m) + QStringLiteral("/></Object>"));
        DiffDetailProcessor p;
        return names(
            p.locateChangesInAttributesInSubNodeByXPath(a.rootElement(), b.rootElement(), QStringLiteral("./Bounds")));
    };
    // 52.1 and 52.10 are equal as numbers, so no row appears even though the texts differ.
    EXPECT_TRUE(bounds(
        "top=\"52.1\" left=\"0\" bottom=\"60\" right=\"1\"", "top=\"52.10\" left=\"0\" bottom=\"60\" right=\"1\"")
                    .isEmpty());
    // Top 10 to 5 is -5 and left 0 to 10 is +10. Height stays 10 (20-10 and 15-5) and width stays
    // 5 (5-0 and 15-10). So only the two position rows appear, left before top.
    EXPECT_EQ(
        bounds("top=\"10\" left=\"0\" bottom=\"20\" right=\"5\"", "top=\"5\" left=\"10\" bottom=\"15\" right=\"15\""),
        (QStringList { u"Box: Left position of object changed by +10 pts"_qs,
            u"Box: Top position of object changed by -5 pts"_qs }));
    // A 'NaN' on one side drops the numeric path: the attribute is reported as a text change and
    // no width row is given.
    EXPECT_EQ(
        bounds("top=\"0\" left=\"0\" bottom=\"1\" right=\"1\"", "top=\"0\" left=\"0\" bottom=\"1\" right=\"NaN\""),
        QStringList { u"Box: Attribute 'right' changed from '1' to 'NaN'"_qs });
}

TEST(DiffDetailProcessor, MatchingCases)
{
    struct Case {
        const char *what;
        const char *original;
        const char *modified;
        const char *xpath;
        // Mismatch kinds in the order the processor returns its matches. An empty list means the
        // two lists matched with nothing to report.
        QList<T> expected;
    };
    // The xpath picks the entries to match in both roots. With E1 and E2 swapped, only one match
    // is ChangedOrder. Deleting E2 of three gives only OriginalDeleted, with no reorder of E3. E6
    // leaving G2 for L is ChangedHierarchy, while E5 under the renamed G1 gives nothing. Triggers
    // pair by event, so B moving first is one order change and its new text another.
    const Case cases[] = {
        { "renamed entry still found by id, and a rename is no move", "<L><E id=\"1\" name=\"a\"/></L>",
            "<L><E id=\"1\" name=\"b\"/></L>", "./E", { T::ChangedContent } },
        { "id with an apostrophe", "<L><E id=\"o'1\"/></L>", "<L><E id=\"o'1\"/></L>", "./E___Qel_CRITERIA___", {} },
        { "name with both quotes", "<L><E name=\"a'&quot;b\" v=\"1\"/></L>", "<L><E name=\"a'&quot;b\" v=\"2\"/></L>",
            "./E___Qel_NAME_CRITERIA___", { T::ChangedContent } },
        { "anonymous entries pair by place", "<L><S>1</S><S>2</S></L>", "<L><S>1</S><S>3</S></L>", "./S",
            { T::ChangedContent } },
        { "triggers pair by event", "<L><Trigger event=\"A\">1</Trigger><Trigger event=\"B\">2</Trigger></L>",
            "<L><Trigger event=\"B\">3</Trigger><Trigger event=\"A\">1</Trigger></L>", "./Trigger",
            { T::ChangedOrder, T::ChangedContent } },
        { "two swapped: the one that went behind is reordered", "<L><E id=\"1\"/><E id=\"2\"/></L>",
            "<L><E id=\"2\"/><E id=\"1\"/></L>", "./E", { T::ChangedOrder } },
        { "same name twice: each meets its own", "<L><E name=\"x\"/><E name=\"x\">1</E></L>",
            "<L><E name=\"x\"/><E name=\"x\">2</E></L>", "./E", { T::ChangedContent } },
        { "a deletion reorders nothing after it", "<L><E id=\"1\"/><E id=\"2\"/><E id=\"3\"/></L>",
            "<L><E id=\"1\"/><E id=\"3\"/></L>", "./E", { T::OriginalDeleted } },
        { "moved under another parent, not when its parent was renamed",
            "<L><G id=\"1\" name=\"g\"><E id=\"5\"/></G><G id=\"2\" name=\"h\"><E id=\"6\"/></G></L>",
            "<L><G id=\"1\" name=\"renamed\"><E id=\"5\"/></G><G id=\"2\" name=\"h\"/><E id=\"6\"/></L>", ".//E",
            { T::ChangedHierarchy } },
        { "parameter values are never listed",
            "<L><Object key=\"1\" type=\"B\"><ParameterValues><Object key=\"2\" "
            "type=\"P\"/></ParameterValues></Object></L>",
            "<L><Object key=\"1\" type=\"B\"/></L>", ".//Object___Qel_KEY_CRITERIA___", { T::ChangedContent } },
    };
    for (const Case &c : cases) {
        const EditableXmlDocument a = makeXMLDocumentFromString(QString::fromUtf8(c.original));
        const EditableXmlDocument b = makeXMLDocumentFromString(QString::fromUtf8(c.modified));
        DiffDetailProcessor p;
        QList<T> kinds;
        // Only each match's mismatchType is kept, so the test checks the kinds and their order,
        // not which elements were paired.
        for (const DiffBlownMatch &m :
            p.checkTopLevelElements(a.rootElement(), b.rootElement(), QString::fromUtf8(c.xpath)))
            kinds.append(m.mismatchType);
        EXPECT_EQ(kinds, c.expected) << c.what;
    }
}

TEST(DiffDetailProcessor, WindowTriggers)
{
    // The original has OnWindowOpen, OnWindowClose and OnFirstWindowOpen. The modified swaps
    // OnWindowClose for OnLastWindowClose and gives OnWindowOpen another script.
    const EditableXmlDocument a = makeXMLDocumentFromString(QStringLiteral(
        "<Options><WindowTriggers><OnWindowOpen><Script id=\"1\" name=\"A\"/></OnWindowOpen>"
        "<OnWindowClose><Script id=\"2\" name=\"C\"/></OnWindowClose>"
        "<OnFirstWindowOpen><Script id=\"5\" name=\"S\"/></OnFirstWindowOpen></WindowTriggers></Options>"));
    const EditableXmlDocument b = makeXMLDocumentFromString(QStringLiteral(
        "<Options><WindowTriggers><OnWindowOpen><Script id=\"3\" name=\"B\"/></OnWindowOpen>"
        "<OnLastWindowClose><Script id=\"4\" name=\"D\"/></OnLastWindowClose>"
        "<OnFirstWindowOpen><Script id=\"5\" name=\"S\"/></OnFirstWindowOpen></WindowTriggers></Options>"));
    DiffDetailProcessor p;
    DiffBrowserItemList rows;
    // Each call appends to one shared list, in this order. OnFirstWindowOpen has the same script
    // on both sides and OnFileAVPlayerChange is on neither side, so both add nothing.
    for (const char *trigger :
        { "OnFirstWindowOpen", "OnLastWindowClose", "OnWindowOpen", "OnWindowClose", "OnFileAVPlayerChange" })
        p.compareWindowTriggers(QString::fromLatin1(trigger), a.rootElement(), b.rootElement(), rows);
    // A trigger found only in the modified text gives 'activated'. One on both sides with
    // different scripts gives 'changed'. One found only in the original gives 'deactivated'.
    EXPECT_EQ(names(rows),
        (QStringList { u"Window Trigger 'OnLastWindowClose' activated for script 'D'"_qs,
            u"Window Trigger 'OnWindowOpen' changed from script 'A' to script 'B'"_qs,
            u"Window Trigger 'OnWindowClose' deactivated"_qs }));
}

// The children of an expanded changed row, by the row's kind.
TEST(DiffDetailProcessor, ChangedElementRowsByKind)
{
    struct Case {
        const char *what;
        XMLQueryType code;
        QString original;
        QString modified;
        QStringList expected;
        // The section each row is expected to carry. For most kinds it is a name tied to the kind;
        // the unhandled kind gives 'DEFAULT CASE' and the name row keeps the item's own section.
        // It is unused when no rows come back.
        QString section;
    };
    // Inbound file access rows are prefixed with the filenames attribute. A scriptGroup has no
    // comparison and yields one fixed row. An original that fails to parse gives no rows at all
    // rather than a partial comparison.
    const Case cases[] = {
        { "custom function: attributes, then its calculation", XMLQueryType::customFunction,
            u"<CustomFunction id=\"1\" name=\"F\" parameters=\"a\"><Calculation>a</Calculation></CustomFunction>"_qs,
            u"<CustomFunction id=\"1\" name=\"F\" parameters=\"b\"><Calculation>b</Calculation></CustomFunction>"_qs,
            { u"Attribute 'parameters' changed from 'a' to 'b'"_qs, u"Calculation changed from 'a' to 'b'"_qs },
            u"CustomFunction"_qs },
        { "table occurrence: its file reference", XMLQueryType::tableOccurrence,
            u"<Table id=\"1\" name=\"T\"><FileReference id=\"1\" name=\"A\"/></Table>"_qs,
            u"<Table id=\"1\" name=\"T\"><FileReference id=\"2\" name=\"A\"/></Table>"_qs,
            { u"Attribute 'id' changed from '1' to '2'"_qs }, u"TableOccurrence"_qs },
        { "account: its description", XMLQueryType::account,
            u"<Account id=\"1\" name=\"A\"><Description>x</Description></Account>"_qs,
            u"<Account id=\"1\" name=\"A\" status=\"Inactive\"><Description>y</Description></Account>"_qs,
            { u"Attribute 'status' changed from '' to 'Inactive'"_qs, u"Description changed from 'x' to 'y'"_qs },
            u"Account"_qs },
        { "inbound file access: attributes", XMLQueryType::inboundAuthorization,
            u"<InboundAuthorization filenames=\"a\" state=\"1\"/>"_qs,
            u"<InboundAuthorization filenames=\"a\" state=\"2\"/>"_qs,
            { u"a: Attribute 'state' changed from '1' to '2'"_qs }, u"FileAccess"_qs },
        { "theme: its own comparison", XMLQueryType::theme, u"<Theme id=\"1\" name=\"T\" version=\"1\"/>"_qs,
            u"<Theme id=\"1\" name=\"T\" version=\"2\"/>"_qs, { u"Attribute 'version' changed from '1' to '2'"_qs },
            u"Theme"_qs },
        { "a folder has no comparison: the unhandled row", XMLQueryType::scriptGroup, u"<Group/>"_qs,
            u"<Group a=\"1\"/>"_qs, { u"Default case caught this.  Unhandled."_qs }, u"DEFAULT CASE"_qs },
        { "a text that does not parse: nothing", XMLQueryType::layout, u"<Layout>"_qs, u"<Layout/>"_qs, {}, QString() },
        { "no texts, only the name changed: the name row", XMLQueryType::layout, QString(), QString(),
            { u"Name Changed: A \u279C B"_qs }, u"Script"_qs },
    };
    for (const Case &c : cases) {
        DiffBrowserItem item(u"A \u279C B"_qs, c.code);
        item.type = ChangeType::Edit;
        // Only the case with empty texts marks the name as changed. That case checks that the name
        // row alone comes back when there is no XML to compare.
        item.deltaName = c.original.isEmpty() ? u"True"_qs : QString();
        item.fileName = u"F.fmp12"_qs;
        item.section = u"Script"_qs;
        // The remapped XML texts are the two sides changedElementItems parses and compares.
        item.xmlCodeRemappedOrig = c.original;
        item.xmlCodeRemappedMod = c.modified;
        DiffDetailProcessor processor;
        const DiffBrowserItemList rows = processor.changedElementItems(item);
        EXPECT_EQ(names(rows), c.expected) << c.what;
        for (const auto &row : rows) {
            EXPECT_EQ(row->section, c.section) << c.what;
            EXPECT_EQ(row->fileName, u"F.fmp12") << c.what;
            EXPECT_TRUE(row->isLeaf) << c.what;
        }
    }
}

// Long lists are compared in ranges on several threads: the rows must come
// as one pass over the list gives them, each changed entry's rows in the
// list's order, and the same however often it runs.
TEST(DiffDetailProcessor, LongListsGiveTheirRowsInTheListsOrder)
{
    // Builds one field object per key. A changed object has flags 5 to 6, top key to key+1, and
    // DDRInfo table OldN to NewN. The expected rows below assume that table name is the only text
    // in them that depends on the key.
    const auto object = [](int key, bool changed) -> QString {
        return u"<Object type=\"Field\" key=\"%1\" name=\"O%1\" flags=\"%2\"><Bounds top=\"%3\" left=\"0\" "
               "bottom=\"10\" right=\"10\"/><FieldObj><DDRInfo><Field name=\"F%1\" table=\"%4\"/></DDRInfo>"
               "</FieldObj></Object>"_qs.arg(key).arg(changed ? 6 : 5).arg(changed ? key + 1 : key).arg(
                   (changed ? u"New%1"_qs : u"Old%1"_qs).arg(key));
    };
    // Objects are keyed 1 to count in order, and keys listed in changed get the changed form.
    const auto layout = [&](int count, const QList<int> &changed) -> QString {
        QString xml = u"<Layout id=\"1\" name=\"L\">"_qs;
        for (int key = 1; key <= count; ++key)
            xml += object(key, changed.contains(key));
        return xml + u"</Layout>"_qs;
    };
    // Wraps one changedElementItems call on an edited item holding both texts and returns only the
    // row names.
    const auto rows = [](XMLQueryType code, const QString &original, const QString &modified) {
        DiffBrowserItem item(u"L"_qs, code);
        item.type = ChangeType::Edit;
        item.fileName = u"F.fmp12"_qs;
        item.xmlCodeRemappedOrig = original;
        item.xmlCodeRemappedMod = modified;
        DiffDetailProcessor processor;
        return names(processor.changedElementItems(item));
    };
    // What one changed object says, from a list too short to be split.
    QList<int> changed;
    // Keys 2, 7, ..., 1497: 300 changed objects, one in every five across the 1500.
    for (int key = 2; key <= 1500; key += 5)
        changed.append(key);
    QStringList expected;
    for (int key : changed) {
        // The same three-object comparison is run for each key and its rows rewritten. So the rows
        // for object k must equal those for object 2 with the table name swapped; the trailing
        // quote ties each match to the quoted value.
        QStringList one = rows(XMLQueryType::layout, layout(3, {}), layout(3, { 2 }));
        ASSERT_FALSE(one.isEmpty());
        for (QString &sentence : one)
            sentence.replace(u"Old2'"_qs, u"Old%1'"_qs.arg(key)).replace(u"New2'"_qs, u"New%1'"_qs.arg(key));
        expected += one;
    }
    // Three identical runs must each equal the expectation exactly, so an order that varies
    // between runs fails. Joining into one std::string makes a failure print both full texts.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(rows(XMLQueryType::layout, layout(1500, {}), layout(1500, changed)).join(u'\n').toStdString(),
            expected.join(u'\n').toStdString())
            << run;

    // A long menu without ids: an item deleted in the middle and one edited
    // near the end, each said once in its place, among many entries.
    const auto menu = [](int count, int deleted, int editedEvery) -> QString {
        QString xml = u"<CustomMenu id=\"1\" name=\"M\"><MenuItemList>"_qs;
        for (int n = 1; n <= count; ++n) {
            // The deleted item is left out entirely, so every later item moves up one place.
            // Passing 0 deletes nothing.
            if (n == deleted)
                continue;
            // An editedEvery of 0 turns edits off, and the && keeps n % 0 from being evaluated.
            const bool edited = editedEvery && n % editedEvery == 0;
            xml += u"<MenuItem><Command id=\"%1\" name=\"C%1\"/><Conditions><Install><Calculation>%2</Calculation>"
                   "</Install></Conditions><Name><Calculation>\"Item %1\"</Calculation></Name></MenuItem>"_qs.arg(n)
                       .arg(edited ? u"B%1"_qs.arg(n) : u"A%1"_qs.arg(n));
        }
        return xml + u"</MenuItemList></CustomMenu>"_qs;
    };
    // Reference rows from three-item menus: deleting item 2 must give exactly one row, and editing
    // every second item edits only item 2.
    const QStringList deletedRow = rows(XMLQueryType::customMenu, menu(3, 0, 0), menu(3, 2, 0));
    const QStringList editedRows = rows(XMLQueryType::customMenu, menu(3, 0, 0), menu(3, 0, 2));
    ASSERT_EQ(deletedRow.size(), 1);
    ASSERT_FALSE(editedRows.isEmpty());
    QStringList expectedMenu;
    for (int n = 1; n <= 500; ++n) {
        // Item 200 is deleted and multiples of 3 are edited; 200 is not a multiple of 3, so no
        // item is both. Rows for item n are item 2's rows with its number, command name and
        // calculations rewritten.
        QStringList said = n == 200 ? deletedRow : n % 3 == 0 ? editedRows : QStringList();
        for (QString &sentence : said)
            sentence.replace(u"Item 2\""_qs, u"Item %1\""_qs.arg(n))
                .replace(u"C2"_qs, u"C%1"_qs.arg(n))
                .replace(u"'A2'"_qs, u"'A%1'"_qs.arg(n))
                .replace(u"'B2'"_qs, u"'B%1'"_qs.arg(n));
        expectedMenu += said;
    }
    // Without ids, items after 200 pair by place with a one-item shift. This must still give a
    // single deletion row at 200 and only the real edits, in list order.
    EXPECT_EQ(rows(XMLQueryType::customMenu, menu(500, 0, 0), menu(500, 200, 3)).join(u'\n').toStdString(),
        expectedMenu.join(u'\n').toStdString());
}
