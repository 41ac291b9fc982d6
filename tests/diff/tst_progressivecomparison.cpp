/*
 * Tests the progressive comparison of DDR XML reports at four levels: the node walk of
 * DiffProcessor on small inline documents, the matching of sibling elements by an XPath carrying a
 * criteria suffix, the text and CSV export of findings, and whole runs over two summaries, both
 * blocking and asynchronous. Small helpers parse inline XML, wrap catalogs in a one-file report
 * and flatten findings to "Type|text" or "Type:name" strings, so each expectation reads as a plain
 * string list. Fixture snapshots are built from a family's two Summary.xml files before any run.
 * The asynchronous tests need the Qt event loop to deliver handler calls on the context's thread.
 */
#include "common/eventloop.h"
#include "common/golden.h"
#include "common/testpaths.h"

#include "diff/comparisonfiles.h"
#include "diff/progressive/diffprocessor.h"
#include "diff/progressive/progressivecomparison.h"
#include "diff/progressive/progressiverun.h"
#include "model/xpathhelpers.h"
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <algorithm>
#include <atomic>
#include <optional>

using namespace vantrel;
using namespace Qt::StringLiterals;
using T = XMLNodeMismatchType;

namespace {

// Parses inline test XML. A parse failure fails the current test and shows the XML, but an empty
// document is still returned, so the caller runs on and its own expectations show what was lost.
XmlDocument parse(const QString &xml)
{
    const XmlParseResult result = XmlDocument::parse(xml.toUtf8());
    EXPECT_TRUE(result.ok()) << qPrintable(xml);
    return result.document.value_or(XmlDocument());
}

// Wraps catalog markup in a report root holding one File named Shop.fmp12. An empty string gives a
// file with no catalogs, which the walk tests use as the side that lacks a catalog.
QString report(const QString &catalogs)
{
    return QStringLiteral("<FMPReport type=\"Report\"><File name=\"Shop.fmp12\">") + catalogs
        + QStringLiteral("</File></FMPReport>");
}

// The findings of a whole walk as "Type|text" lines.
QStringList walk(const QString &original, const QString &modified)
{
    // Both sides get the same wrapper, so any difference can only come from the catalog markup or
    // from its absence.
    const XmlDocument a = parse(report(original));
    const XmlDocument b = parse(report(modified));
    DiffProcessor processor;
    processor.checkMatchingDocuments(a, b);
    QStringList lines;
    // Findings are read in the order the processor appended them, and the expected lists depend on
    // that order.
    for (const BrokenNodeMatchPtr &finding : processor.singleFileResultsArray)
        lines.append(xmlNodeMismatchTypeName(finding->mismatchType()) + u'|' + finding->messageText);
    return lines;
}

// The kinds the matching reports, as "Type:name" of the element it names.
QStringList matching(const QString &original, const QString &modified, const QString &xpath)
{
    const XmlDocument a = parse(original);
    const XmlDocument b = parse(modified);
    DiffProcessor processor;
    QStringList lines;
    // Only checkTopLevelElements runs, on the two root elements. Its returned list is read, not
    // singleFileResultsArray.
    for (const BrokenNodeMatchPtr &f : processor.checkTopLevelElements(a.rootElement(), b.rootElement(), xpath)) {
        // A deleted element has only a source node and a new one only a destination node, so the
        // name comes from whichever side exists. An element with no name attribute gives an empty
        // name, as in "ChangedContent:".
        const XmlNode named = f->sourceNode().isNull() ? f->destinationNode() : f->sourceNode();
        lines.append(xmlNodeMismatchTypeName(f->mismatchType()) + u':' + attributeValue(named, "name"));
    }
    return lines;
}

// Builds the snapshot from the family's original and modified Summary.xml. A summary that
// readComparisonSummary refuses gives an empty file list rather than a failure here, and callers
// assert against that. This helper does not collect summary issues.
ProgressiveSnapshot fixtureSnapshot(const QString &family)
{
    ProgressiveSnapshot snapshot;
    snapshot.originalSummaryPath
        = test::fixturePath(QStringLiteral("progressive/") + family + QStringLiteral("/original/Summary.xml"));
    snapshot.modifiedSummaryPath
        = test::fixturePath(QStringLiteral("progressive/") + family + QStringLiteral("/modified/Summary.xml"));
    snapshot.originalFiles = readComparisonSummary(snapshot.originalSummaryPath).value_or(QList<ProgressiveFile>());
    snapshot.modifiedFiles = readComparisonSummary(snapshot.modifiedSummaryPath).value_or(QList<ProgressiveFile>());
    return snapshot;
}

} // namespace

// One fixture pair per family of catalogs, each change of it distinctive;
// the CSV is the export of the run.
class ProgressiveGolden : public testing::TestWithParam<const char *>
{
};

// Runs the whole blocking comparison for one family and compares its CSV export, with the default
// columns, against that family's findings.csv. The two ASSERTs stop an unreadable summary from
// passing as an empty export.
TEST_P(ProgressiveGolden, RunGivesTheFindingsOfTheFamily)
{
    const ProgressiveSnapshot snapshot = fixtureSnapshot(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(snapshot.originalFiles.isEmpty());
    ASSERT_FALSE(snapshot.modifiedFiles.isEmpty());
    const ProgressiveRunResult run = runProgressiveComparison(snapshot);
    EXPECT_FALSE(run.cancelled);
    test::expectGolden(test::fixturePath(QStringLiteral("progressive/") + QString::fromLatin1(GetParam())
                           + QStringLiteral("/findings.csv")),
        findingsCSV(run.findings, defaultFindingColumns()));
}

// One instance per fixture family. The parameter names both the fixture folder and the folder of
// the golden CSV.
INSTANTIATE_TEST_SUITE_P(
    Families, ProgressiveGolden, testing::Values("tables", "security", "scripts", "layouts", "objects"));

TEST(ProgressiveWalk, IdenticalReportsGiveNothingAndOneSidedCatalogsAreSaid)
{
    const QString lists = QStringLiteral("<ValueListCatalog><ValueList id=\"1\" name=\"A\"/></ValueListCatalog>");
    // The same catalog text on both sides gives no finding at all.
    EXPECT_TRUE(walk(lists, lists).isEmpty());
    // The catalog is gone: said once, and every list it held is deleted.
    EXPECT_EQ(walk(lists, QString()),
        (QStringList { u"MissingElement|Modified does not contain DDR data for Value Lists"_qs,
            u"OriginalDeleted|Original ValueList was deleted: A"_qs }));
    // An empty catalog that only one side has is still a difference.
    EXPECT_EQ(walk(QStringLiteral("<CustomMenuCatalog/>"), QString()),
        QStringList { u"MissingElement|Modified does not contain DDR data for Custom Menus"_qs });
}

TEST(ProgressiveWalk, FileOptionsAreReportedOnce)
{
    const QString before
        = QStringLiteral("<Options><OnOpen><Account name=\"Admin\"/></OnOpen>"
                         "<DefaultCustomMenuSet><CustomMenuSet id=\"1\" name=\"A\"/></DefaultCustomMenuSet></Options>");
    // The modified side differs only in the default menu set's name, A to B, so exactly one
    // attribute finding is allowed. A second finding for the same change fails the size check,
    // which prints every finding.
    QString after = before;
    after.replace(QStringLiteral("name=\"A\""), QStringLiteral("name=\"B\""));
    const QStringList findings = walk(before, after);
    ASSERT_EQ(findings.size(), 1) << qPrintable(findings.join(u'\n'));
    EXPECT_TRUE(findings.first().contains(u"attribute 'name' changed from 'A' to 'B'"));
}

TEST(ProgressiveWalk, AContentChangeNoStepLooksAtIsNamedButIndentationIsNot)
{
    const QString before = QStringLiteral("<CustomFunctionCatalog><CustomFunction id=\"1\" name=\"F\">"
                                          "<Calculation>1</Calculation><List><Item n=\"1\"/><Item n=\"2\"/>"
                                          "<Item n=\"3\"/></List></CustomFunction></CustomFunctionCatalog>");
    QString after = before;
    // An Extra element is added after Calculation. It is reported by its name, prefixed with the
    // function name F and a colon.
    after.replace(QStringLiteral("</Calculation>"), QStringLiteral("</Calculation><Extra/>"));
    EXPECT_EQ(walk(before, after), QStringList { u"ChangedContent|F: Extra missing from source"_qs });
    // One entry inserted into a list is that entry, not every entry after it.
    QString inserted = before;
    // Item 1.5 takes position 2, so the finding names List/Item[2]. Items 2 and 3 shift down one
    // place but must not be reported as changed.
    inserted.replace(QStringLiteral("<Item n=\"2\"/>"), QStringLiteral("<Item n=\"1.5\"/><Item n=\"2\"/>"));
    EXPECT_EQ(walk(before, inserted), QStringList { u"ChangedContent|F: List/Item[2] missing from source"_qs });
    QString edited = before;
    // Same position with a changed attribute: one attribute sentence located at List/Item[2].
    edited.replace(QStringLiteral("<Item n=\"2\"/>"), QStringLiteral("<Item n=\"two\"/>"));
    EXPECT_EQ(walk(before, edited),
        QStringList { u"ChangedContent|F: List/Item[2]: attribute 'n' changed from '2' to 'two'"_qs });
    QString indented = before;
    // Only whitespace text is added after Calculation, and it must give no finding.
    indented.replace(QStringLiteral("</Calculation>"), QStringLiteral("</Calculation>\n\t"));
    EXPECT_TRUE(walk(before, indented).isEmpty());
}

TEST(ProgressiveWalk, ASubElementOnOneSideOnlyIsADifference)
{
    const QString before = QStringLiteral("<RelationshipGraph><TableList><Table id=\"1\" name=\"T\" baseTable=\"T\"/>"
                                          "</TableList></RelationshipGraph>");
    QString after = before;
    // The Table gains a FileReference child. The finding names the child with no prefix from the
    // table's name.
    after.replace(QStringLiteral("baseTable=\"T\"/>"),
        QStringLiteral("baseTable=\"T\"><FileReference id=\"2\" name=\"Sales\"/></Table>"));
    EXPECT_EQ(walk(before, after), QStringList { u"ChangedContent|FileReference missing from source"_qs });
}

// Where the two texts of a change read alike, the finding names what changed;
// every sentence has its subject.
TEST(ProgressiveWalk, ChangesHiddenFromTheTextAreNamed)
{
    // "what" labels the case in failure output. "expected" is the full list of "Type|text" lines,
    // and it is empty where no change may be found.
    struct Case {
        const char *what;
        const char *original;
        const char *modified;
        QStringList expected;
    };
    // Each case's step is put into the one script S through %1, so only the step markup differs
    // between the sides.
    const char *script = "<ScriptCatalog><Script id=\"1\" name=\"S\"><StepList>%1</StepList></Script></ScriptCatalog>";
    // In the first case StepText is the same on both sides while a nested Script's name changes,
    // so the detail is added after " /// ENABLED: True; " as the path and the attribute that
    // changed. In the last case only "enable" changes; the step's rendered text then differs, so
    // both renderings are given, joined by " -> ".
    const Case cases[] = {
        { "a step that reads as before",
            "<Step enable=\"True\" id=\"1\" name=\"Perform Script\"><StepText>Perform Script [ “A” ]</StepText>"
            "<Script id=\"4\" name=\"A\"/></Step>",
            "<Step enable=\"True\" id=\"1\" name=\"Perform Script\"><StepText>Perform Script [ “A” ]</StepText>"
            "<Script id=\"4\" name=\"B\"/></Step>",
            { u"ChangedContent|Step edited - Perform Script [ “A” ] /// ENABLED: True; Script: attribute 'name' "
              u"changed from 'A' to 'B'"_qs } },
        { "a step indented anew is no change",
            "<Step enable=\"True\" id=\"70\" name=\"End If\"><StepText>End If</StepText></Step>",
            "<Step enable=\"True\" id=\"70\" name=\"End If\">\n\t<StepText>End If</StepText>\n</Step>", {} },
        { "a calculation behind a cut-short text is said once, not again by its chunks",
            "<Step enable=\"True\" id=\"141\" name=\"Set Variable\"><StepText>Set Variable [ $x; Value:If ]</StepText>"
            "<Value><Calculation><![CDATA[If ( a ; 1 )]]></Calculation><DisplayCalculation>"
            "<Chunk type=\"FunctionRef\">If</Chunk><Chunk type=\"NoRef\"> ( a ; 1 )</Chunk>"
            "</DisplayCalculation></Value></Step>",
            "<Step enable=\"True\" id=\"141\" name=\"Set Variable\"><StepText>Set Variable [ $x; Value:If ]</StepText>"
            "<Value><Calculation><![CDATA[If ( a ; 1 ) + 2]]></Calculation><DisplayCalculation>"
            "<Chunk type=\"FunctionRef\">If</Chunk><Chunk type=\"NoRef\"> ( a ; 1 )</Chunk>"
            "<Chunk type=\"NoRef\"> + 2</Chunk></DisplayCalculation></Value></Step>",
            { u"ChangedContent|Step edited - Set Variable [ $x; Value:If ] /// ENABLED: True; Value/Calculation "
              u"changed from 'If ( a ; 1 )' to 'If ( a ; 1 ) + 2'"_qs } },
        { "chunks that changed under the same calculation text are said",
            "<Step enable=\"True\" id=\"141\" name=\"Set Variable\"><StepText>Set Variable [ $x; Value:a ]</StepText>"
            "<Value><Calculation><![CDATA[a]]></Calculation><DisplayCalculation>"
            "<Chunk type=\"FieldRef\"><Field table=\"T\" id=\"1\" name=\"a\"/></Chunk>"
            "</DisplayCalculation></Value></Step>",
            "<Step enable=\"True\" id=\"141\" name=\"Set Variable\"><StepText>Set Variable [ $x; Value:a ]</StepText>"
            "<Value><Calculation><![CDATA[a]]></Calculation><DisplayCalculation>"
            "<Chunk type=\"FieldRef\"><Field table=\"T\" id=\"2\" name=\"a\"/></Chunk>"
            "</DisplayCalculation></Value></Step>",
            { u"ChangedContent|Step edited - Set Variable [ $x; Value:a ] /// ENABLED: True; "
              u"Value/DisplayCalculation/Chunk/Field: attribute 'id' changed from '1' to '2'"_qs } },
        { "a step whose text changed says both texts",
            "<Step enable=\"True\" id=\"70\" name=\"End If\"><StepText>End If</StepText></Step>",
            "<Step enable=\"False\" id=\"70\" name=\"End If\"><StepText>End If</StepText></Step>",
            { u"ChangedContent|Step edited - End If /// ENABLED: True -> End If /// ENABLED: False"_qs } },
    };
    // Each case is a full walk, and its label goes into the failure message.
    for (const Case &c : cases)
        EXPECT_EQ(walk(QString::fromLatin1(script).arg(QString::fromUtf8(c.original)),
                      QString::fromLatin1(script).arg(QString::fromUtf8(c.modified))),
            c.expected)
            << c.what;

    // The auto-enter calculation is named by its place in the field.
    const QString field = QStringLiteral("<BaseTableCatalog><BaseTable id=\"1\" name=\"T\"><FieldCatalog>"
                                         "<Field id=\"2\" name=\"F\" dataType=\"Timestamp\"><AutoEnter type=\"Calculated\">"
                                         "<Calculation><![CDATA[%1]]></Calculation></AutoEnter></Field>"
                                         "</FieldCatalog></BaseTable></BaseTableCatalog>");
    // The field's calculation gains " + 1". The finding names it by its place,
    // AutoEnter/Calculation, without a step prefix.
    EXPECT_EQ(walk(field.arg(u"Get ( CurrentTimestamp )"_qs), field.arg(u"Get ( CurrentTimestamp ) + 1"_qs)),
        QStringList { u"ChangedContent|AutoEnter/Calculation changed from 'Get ( CurrentTimestamp )' to "
                      u"'Get ( CurrentTimestamp ) + 1'"_qs });

    // A layout's table reference renamed: its text is empty on both sides.
    const QString layout = QStringLiteral("<LayoutCatalog><Layout id=\"1\" name=\"L\"><Table id=\"3\" name=\"%1\"/>"
                                          "</Layout></LayoutCatalog>");
    // The Table reference under the layout has no text on either side, so the finding falls back
    // to the attribute that changed.
    EXPECT_EQ(walk(layout.arg(u"Orders"_qs), layout.arg(u"Sales"_qs)),
        QStringList { u"ChangedContent|Table: attribute 'name' changed from 'Orders' to 'Sales'"_qs });
}

TEST(ProgressiveMatching, Cases)
{
    // "xpath" is passed to checkTopLevelElements as written, suffix included.
    struct Case {
        const char *what;
        const char *original;
        const char *modified;
        const char *xpath;
        QStringList expected;
    };
    // Expected lists are in returned order. In the reorder case a,b,c becomes c,a,b; a and b keep
    // their relative order, so only c is ChangedOrder. With two originals of id 1 and one
    // modified, the modified element pairs with the first original and the second is deleted.
    // Under ___QEL_CRITERIA___, elements with no id do not pair, so the same element is reported
    // as deleted and created.
    const Case cases[] = {
        { "new elements in document order", "<L/>", "<L><E id=\"1\" name=\"a\"/><E id=\"2\" name=\"b\"/></L>", "./E",
            { u"NewCreated:a"_qs, u"NewCreated:b"_qs } },
        { "deleted elements", "<L><E id=\"1\" name=\"a\"/><E id=\"2\" name=\"b\"/></L>", "<L/>", "./E",
            { u"OriginalDeleted:a"_qs, u"OriginalDeleted:b"_qs } },
        { "renamed by id: a rename is no move", "<L><E id=\"1\" name=\"a\"/></L>", "<L><E id=\"1\" name=\"z\"/></L>",
            "./E", { u"ChangedContent:a"_qs } },
        { "inserted before: nothing reordered", "<L><E id=\"1\" name=\"a\"/></L>",
            "<L><E id=\"2\" name=\"n\"/><E id=\"1\" name=\"a\"/></L>", "./E", { u"NewCreated:n"_qs } },
        { "a deletion reorders nothing after it",
            "<L><E id=\"1\" name=\"a\"/><E id=\"2\" name=\"b\"/><E id=\"3\" name=\"c\"/></L>",
            "<L><E id=\"1\" name=\"a\"/><E id=\"3\" name=\"c\"/></L>", "./E", { u"OriginalDeleted:b"_qs } },
        { "the last moved to the front: only it is reordered",
            "<L><E id=\"1\" name=\"a\"/><E id=\"2\" name=\"b\"/><E id=\"3\" name=\"c\"/></L>",
            "<L><E id=\"3\" name=\"c\"/><E id=\"1\" name=\"a\"/><E id=\"2\" name=\"b\"/></L>", "./E",
            { u"ChangedOrder:c"_qs } },
        { "entries with neither id nor name pair by place",
            "<L><MenuItem><T>1</T></MenuItem><MenuItem><T>2</T></MenuItem></L>",
            "<L><MenuItem><T>1</T></MenuItem><MenuItem><T>3</T></MenuItem></L>", "./MenuItem",
            { u"ChangedContent:"_qs } },
        { "styles of one name pair in their order",
            "<L><S name=\"Gray\">1</S><S name=\"Gray\">2</S><S name=\"Gray\">4</S></L>",
            "<L><S name=\"Gray\">1</S><S name=\"Gray\">3</S><S name=\"Gray\">4</S></L>",
            "./S___QEL_NAME_CRITERIA___", { u"ChangedContent:Gray"_qs } },
        { "indentation alone is no reorder", "<L><E id=\"1\" name=\"a\"/></L>", "<L>\n\t\t<E id=\"1\" name=\"a\"/></L>",
            "./E", {} },
        { "no id: matched by a name with both quotes", "<L><E name=\"it's &quot;x&quot;\"/></L>",
            "<L><E name=\"it's &quot;x&quot;\"/></L>", "./E", {} },
        { "an id with an apostrophe still matches", "<L><E id=\"o'1\" name=\"a\"/></L>",
            "<L><E id=\"o'1\" name=\"a\"/></L>", "./E___QEL_CRITERIA___", {} },
        { "no id attribute under the id criterion", "<L><E name=\"a\"/></L>", "<L><E name=\"a\"/></L>",
            "./E___QEL_CRITERIA___", { u"OriginalDeleted:a"_qs, u"NewCreated:a"_qs } },
        { "two originals, one id: the first meets it, the second has none",
            "<L><E id=\"1\" name=\"a\"/><E id=\"1\" name=\"a\"/></L>", "<L><E id=\"1\" name=\"a\"/></L>", "./E",
            { u"OriginalDeleted:a"_qs } },
        { "names pair styles", "<L><S name=\"h\">1</S></L>", "<L><S name=\"h\">2</S></L>", "./S___QEL_NAME_CRITERIA___",
            { u"ChangedContent:h"_qs } },
        { "parameter values are never listed",
            "<L><Object key=\"1\" type=\"B\" name=\"b\"><ParameterValues><Object key=\"2\" type=\"P\" name=\"p\"/>"
            "</ParameterValues></Object></L>",
            "<L><Object key=\"1\" type=\"B\" name=\"b\"><ParameterValues/></Object></L>",
            ".//Object___QEL_KEY_CRITERIA___", { u"ChangedContent:b"_qs } },
        { "moved into a folder through a union", "<C><Script id=\"1\" name=\"s\"/><Group name=\"g\"/></C>",
            "<C><Group name=\"g\"><Script id=\"1\" name=\"s\"/></Group></C>",
            "./Script___QEL_CRITERIA___ | .//Group/Script___QEL_CRITERIA___", { u"ChangedHierarchy:s"_qs } },
        { "its folder renamed: no move", "<C><Group id=\"7\" name=\"g\"><Script id=\"1\" name=\"s\"/></Group></C>",
            "<C><Group id=\"7\" name=\"renamed\"><Script id=\"1\" name=\"s\"/></Group></C>",
            "./Script___QEL_CRITERIA___ | .//Group/Script___QEL_CRITERIA___", {} },
    };
    // Both documents are whole XML roots, not wrapped by report(), because matching works on their
    // root elements directly.
    for (const Case &c : cases)
        EXPECT_EQ(matching(QString::fromUtf8(c.original), QString::fromUtf8(c.modified), QString::fromUtf8(c.xpath)),
            c.expected)
            << c.what;
}

TEST(ProgressiveComparisons, FlagSetsBitByBitOverAllSixtyFourBits)
{
    // Flags 5 and 6 are 101 and 110 in binary: bit 0 goes from set to clear and bit 1 from clear
    // to set.
    const XmlDocument a = parse(QStringLiteral("<Object flags=\"5\" type=\"Field\"/>"));
    const XmlDocument b = parse(QStringLiteral("<Object flags=\"6\" type=\"Field\"/>"));
    DiffProcessor p;
    p.compareAttributes(a.rootElement(), b.rootElement());
    // compareAttributes therefore reports two per-bit findings instead of one attribute change:
    // bit 0 disabled first, then bit 1 enabled.
    ASSERT_EQ(p.singleFileResultsArray.size(), 2);
    EXPECT_TRUE(p.singleFileResultsArray.at(0)->messageText.endsWith(u"' disabled."));
    EXPECT_TRUE(p.singleFileResultsArray.at(1)->messageText.endsWith(u"' enabled."));

    DiffProcessor whole;
    // An empty original value is not compared bit by bit. The whole attribute is reported as
    // changed from '' to '3'.
    whole.compareFlagSet(QString(), QStringLiteral("3"), a.rootElement(), b.rootElement());
    ASSERT_EQ(whole.singleFileResultsArray.size(), 1);
    EXPECT_TRUE(
        whole.singleFileResultsArray.first()->messageText.endsWith(u"attribute 'flags' changed from '' to '3'"));

    // -1 sets every bit: clearing only the highest is still reported.
    DiffProcessor high;
    // As a signed 64-bit value, -1 has all bits set, and 9223372036854775807 has every bit set
    // except bit 63. The one finding is that top bit being disabled, which a comparison over fewer
    // bits would miss.
    high.compareFlagSet(QStringLiteral("-1"), QStringLiteral("9223372036854775807"), a.rootElement(), b.rootElement());
    ASSERT_EQ(high.singleFileResultsArray.size(), 1);
    EXPECT_TRUE(high.singleFileResultsArray.first()->messageText.endsWith(u"' disabled."));
}

TEST(ProgressiveComparisons, StepDiffEdgeCases)
{
    // Step ids are the first character of each spec and StepText is the whole spec, so "2b" and
    // "2x" share id 2 but differ in text.
    auto steps = [](std::initializer_list<const char *> ids) {
        QString xml = QStringLiteral("<Script id=\"1\" name=\"S\"><StepList>");
        for (const char *spec : ids) {
            const QString text = QString::fromLatin1(spec);
            xml += QStringLiteral("<Step enable=\"True\" id=\"") + text.left(1) + QStringLiteral("\"><StepText>") + text
                + QStringLiteral("</StepText></Step>");
        }
        return parse(xml + QStringLiteral("</StepList></Script>"));
    };
    auto diff = [&](std::initializer_list<const char *> x, std::initializer_list<const char *> y) {
        const XmlDocument a = steps(x);
        const XmlDocument b = steps(y);
        DiffProcessor p;
        p.compareScriptSteps(a.rootElement(), b.rootElement());
        QStringList lines;
        for (const auto &f : p.singleFileResultsArray)
            lines.append(f->messageText.section(QStringLiteral(" /// "), 0, 0));
        return lines;
    };
    // Swapping two steps is reported as step 1a deleted and then added, not as a move.
    EXPECT_EQ(diff({ "1a", "2b" }, { "2b", "1a" }), (QStringList { u"Step deleted - 1a"_qs, u"Step added - 1a"_qs }));
    // An insertion in the middle gives one added step. 2b is not reported even though its position
    // changed.
    EXPECT_EQ(diff({ "1a", "2b" }, { "1a", "3c", "2b" }), QStringList { u"Step added - 3c"_qs });
    // A different id in the same place is a deletion plus an addition, not an edit.
    EXPECT_EQ(diff({ "1a", "2b" }, { "1a", "3c" }), (QStringList { u"Step deleted - 2b"_qs, u"Step added - 3c"_qs }));
    // The same id with new text is an edit.
    EXPECT_EQ(diff({ "1a", "2b" }, { "1a", "2x" }), QStringList { u"Step edited - 2b"_qs });
    EXPECT_TRUE(diff({ "1a" }, { "1a" }).isEmpty());
}

TEST(ProgressiveComparisons, BoundsAreExactDecimalsOrElseText)
{
    struct Case {
        const char *original;
        const char *modified;
        QStringList expected;
    };
    // In the first case, height is bottom minus top: 30-10=20 before and 30-12=18 after, so -2
    // pts, and top goes from 10 to 12, so +2 pts. In the second, 0.3 and 0.30 are the same decimal
    // and give nothing. In the third, left and right both grow by 0.25, so the width stays the
    // same and only the left position is reported.
    const Case cases[] = {
        { "top=\"10\" left=\"20\" bottom=\"30\" right=\"120\"", "top=\"12\" left=\"20\" bottom=\"30\" right=\"120\"",
            { u"Height of object changed by -2 pts"_qs, u"Top position of object changed by +2 pts"_qs } },
        { "top=\"0.1\" left=\"0\" bottom=\"0.3\" right=\"1\"", "top=\"0.1\" left=\"0\" bottom=\"0.30\" right=\"1\"",
            {} },
        { "top=\"0\" left=\"0\" bottom=\"1\" right=\"1\"", "top=\"0\" left=\"0.25\" bottom=\"1\" right=\"1.25\"",
            { u"Left position of object changed by +0.25 pts"_qs } },
        { "top=\"0\" left=\"0\" bottom=\"1\" right=\"1\"", "top=\"0\" left=\"0\" bottom=\"1\" right=\"wide\"",
            { u"Object: attribute 'right' changed from '1' to 'wide'"_qs } },
    };
    for (const Case &c : cases) {
        const XmlDocument a = parse(QStringLiteral("<Object type=\"Object\"><Bounds ") + QString::fromLatin1(c.original)
            + QStringLiteral("/></Object>"));
        const XmlDocument b = parse(QStringLiteral("<Object type=\"Object\"><Bounds ") + QString::fromLatin1(c.modified)
            + QStringLiteral("/></Object>"));
        DiffProcessor p;
        // Only the attributes of the Bounds child that ./Bounds selects are compared.
        p.locateChangesInAttributesInSubNodeByXPath(a.rootElement(), b.rootElement(), QStringLiteral("./Bounds"));
        QStringList texts;
        for (const auto &f : p.singleFileResultsArray)
            texts.append(f->messageText);
        // For the non-numeric case only the text after the first colon is checked. The subject
        // before it is left unchecked, while the attribute sentence itself must match exactly.
        if (c.expected.size() == 1 && c.expected.first().contains(u"attribute"))
            EXPECT_TRUE(texts.size() == 1 && texts.first().endsWith(c.expected.first().section(u':', 1)))
                << qPrintable(texts.join(u'\n'));
        else
            EXPECT_EQ(texts, c.expected) << c.original;
    }
}

TEST(ProgressiveFindings, DescriptionAndIdPath)
{
    const XmlDocument doc = parse(QStringLiteral(
        "<FMPReport><File><BaseTableCatalog><BaseTable id=\"130\"><FieldCatalog><Field id=\"5\"/></FieldCatalog>"
        "</BaseTable></BaseTableCatalog></File></FMPReport>"));
    // The field is given as the original-side node. Its description lists each ancestor as
    // "/Name:::id", and the id is empty where the element has none.
    const XmlNode field = xpathFirstNode(doc.node(), "//Field");
    EXPECT_EQ(BrokenNodeMatch(field, {}, T::OriginalDeleted).description(),
        u"ISSUE (OriginalDeleted): "
        u"/FMPReport:::/File:::/BaseTableCatalog:::/BaseTable:::130/FieldCatalog:::/Field:::5");
    // With only a destination node, the description is just the issue type, with no path.
    EXPECT_EQ(BrokenNodeMatch({}, field, T::NewCreated).description(), u"ISSUE (NewCreated)");
    BrokenNodeMatch finding({}, {}, T::MissingFile);
    // setValueForKey accepts messageText, which valueForKey then returns. It refuses messageDebug
    // and returns false.
    EXPECT_TRUE(finding.setValueForKey(QStringLiteral("messageText"), QStringLiteral("x")));
    EXPECT_EQ(finding.valueForKey(QStringLiteral("messageText")), u"x");
    EXPECT_FALSE(finding.setValueForKey(QStringLiteral("messageDebug"), QStringLiteral("x")));
}

TEST(ProgressiveFindings, CsvQuotesAndReturns)
{
    // The message holds a quoted word and a carriage return, and the CSV must alter both.
    BrokenNodeMatchList findings { makeFinding({}, {}, T::MissingFile, QStringLiteral("say \"hi\"\rthere")) };
    findings.first()->messageFile = QStringLiteral("A.fmp12");
    const QList<FindingColumn> columns = { { QStringLiteral("File"), QStringLiteral("messageFile") },
        { QStringLiteral("Text"), QStringLiteral("messageText") } };
    // Both fields are quoted, inner quotes are doubled and each record ends in \r. A \r inside a
    // value becomes U+000B, so it cannot end a record early.
    EXPECT_EQ(findingsCSV(findings, columns), u"\"File\",\"Text\"\r\"A.fmp12\",\"say \"\"hi\"\"\u000Bthere\"\r"_qs);
    // An empty list still gives the header line.
    EXPECT_EQ(findingsCSV({}, columns), u"\"File\",\"Text\"\r"_qs);
    // A file name a spreadsheet would run as a formula is defused.
    findings.first()->messageFile = QStringLiteral("=HYPERLINK(\"http://x/\")");
    // An apostrophe goes before the leading '=' inside the quotes, and the quotes within the
    // formula are doubled as usual.
    EXPECT_EQ(findingsCSV(findings, columns),
        u"\"File\",\"Text\"\r\"'=HYPERLINK(\"\"http://x/\"\")\",\"say \"\"hi\"\"\u000Bthere\"\r"_qs);
}

// One text written as CDATA on one side and as escaped characters, or cut
// into pieces, on the other reads the same: no change. A change of the text
// itself still is one.
TEST(ProgressiveWalk, TextIsComparedNotHowItIsWritten)
{
    // Three functions in one catalog let one walk test three spellings. Less is CDATA on one side
    // and escaped entities on the other. Both is one CDATA block against CDATA pieces around an
    // escaped ampersand. Double is the same on both sides.
    const QString functions = QStringLiteral("<CustomFunctionCatalog>"
                                             "<CustomFunction id=\"1\" name=\"Less\"><Calculation>%1</Calculation></CustomFunction>"
                                             "<CustomFunction id=\"2\" name=\"Both\"><Calculation>%2</Calculation></CustomFunction>"
                                             "<CustomFunction id=\"3\" name=\"Double\"><Calculation>%3</Calculation></CustomFunction>"
                                             "</CustomFunctionCatalog>");
    const QString cdata = functions.arg(u"<![CDATA[If ( x < 2 ; \"a&b\" ; x )]]>"_qs, u"<![CDATA[x & 1]]>"_qs,
        u"<![CDATA[x * 2]]>"_qs);
    const QString escaped = functions.arg(u"If ( x &lt; 2 ; \"a&amp;b\" ; x )"_qs, u"<![CDATA[x ]]>&amp;<![CDATA[ 1]]>"_qs,
        u"x * 2"_qs);
    // All three read alike, so there is no finding.
    EXPECT_EQ(walk(cdata, escaped), QStringList());
    // Only Double's text really changes, from x * 2 to x * 3. The other two are only written
    // differently and must give nothing.
    const QString changed = functions.arg(u"If ( x &lt; 2 ; \"a&amp;b\" ; x )"_qs, u"x &amp; 1"_qs, u"x * 3"_qs);
    EXPECT_EQ(walk(cdata, changed),
        QStringList { u"ChangedContent|Calculation changed from 'x * 2' to 'x * 3'"_qs });
}

// The DDR's own attributes name the DDR, and a layout object without a
// name is named by its type.
TEST(ProgressiveWalk, SentencesNameWhatTheyAreAbout)
{
    // Unlike walk, this takes whole documents and puts messageInterface and messageLocation before
    // the text.
    const auto lines = [](const QString &original, const QString &modified) {
        const XmlDocument a = parse(original);
        const XmlDocument b = parse(modified);
        DiffProcessor processor;
        processor.checkMatchingDocuments(a, b);
        QStringList texts;
        for (const BrokenNodeMatchPtr &finding : processor.singleFileResultsArray)
            texts.append(finding->messageInterface + u'|' + finding->messageLocation + u'|' + finding->messageText);
        return texts;
    };
    const QString ddr = QStringLiteral("<FMPReport type=\"Report\" version=\"%1\"><File name=\"Shop.fmp12\"/></FMPReport>");
    // A change to the version attribute on the report root is filed under interface DDR with an
    // empty location.
    EXPECT_EQ(lines(ddr.arg(u"20.3.1"_qs), ddr.arg(u"21.0.1"_qs)),
        QStringList { u"DDR||DDR: attribute 'version' changed from '20.3.1' to '21.0.1'"_qs });

    const QString layout = QStringLiteral("<FMPReport type=\"Report\"><File name=\"Shop.fmp12\"><LayoutCatalog>"
                                          "<Layout id=\"1\" name=\"L\">%1</Layout></LayoutCatalog></File></FMPReport>");
    // The text object's style run holds the Data that changes. The Rectangle has no name
    // attribute.
    const QString run = QStringLiteral("<Object type=\"Text\" key=\"1\" flags=\"0\"><Bounds top=\"1\" left=\"1\" "
                                       "bottom=\"9\" right=\"9\"/><TextObj flags=\"0\"><CharacterStyleVector>"
                                       "<Style id=\"1\"><Data>%1</Data></Style></CharacterStyleVector></TextObj></Object>");
    const QString box = QStringLiteral("<Object type=\"Rectangle\" key=\"2\" flags=\"0\"><Bounds top=\"0\" left=\"0\" "
                                       "bottom=\"5\" right=\"%1\"/></Object>");
    // The location names the style by the run's text with its two spaces shown as one, while the
    // message quotes the data as written. 'auto' is not a number, so the bounds change becomes an
    // attribute sentence rather than a pts shift, and the unnamed Rectangle is named by its type.
    EXPECT_EQ(lines(layout.arg(run.arg(u"Hello"_qs) + box.arg(u"5"_qs)),
                  layout.arg(run.arg(u"Hello  there"_qs) + box.arg(u"auto"_qs))),
        (QStringList { u"Layouts|LAYOUT:L/Text/STYLE:Hello there|Data changed from 'Hello' to 'Hello  there'"_qs,
            u"Layouts|LAYOUT:L/Rectangle|Rectangle: attribute 'right' changed from '5' to 'auto'"_qs }));
}

TEST(ProgressiveRun, PairsWithoutRegardToCaseAndNamesTheUnpaired)
{
    // Originals: Shop, Legacy, broken. Modified: Shop, Broken, Legacy2.
    const ProgressiveSnapshot snapshot = fixtureSnapshot(QStringLiteral("tables"));
    ASSERT_EQ(snapshot.originalFiles.size(), 3);
    ASSERT_EQ(snapshot.modifiedFiles.size(), 3);

    // "Broken" pairs with "broken"; its report is empty, which is said.
    const ProgressivePairResult broken = processModifiedFile(snapshot, 1);
    EXPECT_TRUE(broken.modifiedMatched);
    EXPECT_EQ(broken.matchedOriginals, QList<qsizetype> { 2 });
    ASSERT_EQ(broken.findings.size(), 1);
    // The report is there: it cannot be used, which is not missing.
    EXPECT_EQ(broken.findings.first()->mismatchType(), T::UnusableFile);
    EXPECT_EQ(broken.findings.first()->messageText,
        u"The modified report of file 'Broken.fmp12' could not be used: File could not be parsed as XML; the file "
        u"pair was not compared."_qs);
    // notCompared holds the same text, prefixed with the file name and " ISSUE: ".
    EXPECT_EQ(broken.notCompared, QStringList { u"Broken.fmp12 ISSUE: "_qs + broken.findings.first()->messageText });
    // What the loader said of the report comes with the pair.
    ASSERT_EQ(broken.modifiedLoadIssues.size(), 1);
    EXPECT_TRUE(broken.modifiedLoadIssues.first().startsWith(u"Broken_fmp12.xml ISSUE: File could not be parsed as XML: "_qs))
        << broken.modifiedLoadIssues.first().toStdString();
    // Only the modified report failed to load, so the original side's load issues stay empty.
    EXPECT_TRUE(broken.originalLoadIssues.isEmpty());

    const ProgressivePairResult shop = processModifiedFile(snapshot, 0);
    EXPECT_TRUE(shop.modifiedMatched);
    EXPECT_EQ(shop.matchedOriginals, QList<qsizetype> { 0 });
    // Legacy2 has no original of its name, so nothing is compared and no finding is made for it at
    // this stage.
    const ProgressivePairResult legacy2 = processModifiedFile(snapshot, 2);
    EXPECT_FALSE(legacy2.modifiedMatched);
    EXPECT_TRUE(legacy2.matchedOriginals.isEmpty());
    EXPECT_TRUE(legacy2.findings.isEmpty());

    // The files without a partner close the run, originals first.
    QStringList unpaired;
    // The two flag lists mark which originals and which modified files found a partner. Original 1
    // (Legacy) and modified 2 (Legacy2) are the unpaired ones.
    for (const BrokenNodeMatchPtr &finding :
        unmatchedFileFindings(snapshot, { true, false, true }, { true, true, false }))
        unpaired.append(finding->messageFile + u'|' + finding->messageText);
    EXPECT_EQ(unpaired,
        (QStringList { u"Legacy.fmp12|Original file 'Legacy.fmp12' has no matching Modified file."_s,
            u"Legacy2.fmp12|Modified file 'Legacy2.fmp12' has no matching Original file."_s }));
}

TEST(ProgressiveRun, AReportThatCannotBeComparedIsSaidOnceAndNotCompared)
{
    // The modified summary links, in turn: the summary itself as a report,
    // a missing report, a text file, a report outside its folder. Each pair
    // gives the one finding that says so and why, in the words of the
    // loader's issue line, never a comparison against it.
    const QString reasons[] = { u"File is a DDR summary, not a report of a database file"_qs,
        u"File could not be loaded from designated location"_qs, u"File could not be parsed as XML"_qs,
        u"File link leaves the summary's folder and was not read"_qs };
    ProgressiveSnapshot snapshot;
    snapshot.originalSummaryPath = test::fixturePath(QStringLiteral("uncomparable/original/Summary.xml"));
    snapshot.modifiedSummaryPath = test::fixturePath(QStringLiteral("uncomparable/modified/Summary.xml"));
    snapshot.originalFiles = readComparisonSummary(snapshot.originalSummaryPath).value_or(QList<ProgressiveFile>());
    snapshot.modifiedFiles = readComparisonSummary(snapshot.modifiedSummaryPath).value_or(QList<ProgressiveFile>());
    // The modified summary lists five files. Only the first four, the uncomparable links, are
    // checked below.
    ASSERT_EQ(snapshot.modifiedFiles.size(), 5);
    // Only a report that is not there is missing; the others cannot be used.
    const T types[] = { T::UnusableFile, T::MissingFile, T::UnusableFile, T::UnusableFile };
    // Index i selects the file, the expected type and the reason together.
    for (qsizetype i = 0; i < 4; ++i) {
        const QString name = snapshot.modifiedFiles.at(i).fileName;
        SCOPED_TRACE(name.toStdString());
        const ProgressivePairResult pair = processModifiedFile(snapshot, i);
        ASSERT_EQ(pair.findings.size(), 1);
        EXPECT_EQ(pair.findings.first()->mismatchType(), types[i]);
        EXPECT_EQ(pair.findings.first()->messageText,
            u"The modified report of file '"_s + name + u"' could not be used: "_s + reasons[i]
                + u"; the file pair was not compared."_s);
    }
    // The run counts them apart from the findings on the files without a
    // partner: it is not whole.
    const ProgressiveRunResult run = runProgressiveComparison(snapshot);
    // The blocking run lists all four in notCompared.
    EXPECT_EQ(run.notCompared.size(), 4);
}

TEST(ProgressiveRun, OneReportChosenForBothSidesIsSaid)
{
    ProgressiveSnapshot snapshot = fixtureSnapshot(QStringLiteral("scripts"));
    // Both sides now use the same summary path and the same file list.
    snapshot.modifiedSummaryPath = snapshot.originalSummaryPath;
    snapshot.modifiedFiles = snapshot.originalFiles;
    const ProgressiveRunResult run = runProgressiveComparison(snapshot);
    // Exactly one finding: comparing the report with itself adds nothing beyond that note.
    ASSERT_EQ(run.findings.size(), 1);
    EXPECT_EQ(run.findings.first()->messageText,
        u"The original and the modified summary are the same file, so file 'Shop.fmp12' is compared with itself.  "
        u"Choose the summary of another DDR for one side."_qs);
    // Every pair was compared: the run is whole, and says why it found
    // nothing else.
    EXPECT_TRUE(run.notCompared.isEmpty());
    EXPECT_EQ(run.notes, QStringList { sameSummaryText() });
}

// Two copies of one DDR in two folders: nothing differs, and that is said.
TEST(ProgressiveRun, ARunThatFindsNothingSaysSo)
{
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    // The folder path ends in "/", so file names are appended directly.
    const QString source = test::fixturePath(QStringLiteral("progressive/scripts/original/"));
    // The report is copied next to the summary, so the copied summary's link finds a report in the
    // new folder.
    for (const char *name : { "Summary.xml", "Shop_fmp12.xml" })
        ASSERT_TRUE(QFile::copy(source + QLatin1String(name), copy.filePath(QLatin1String(name))));
    ProgressiveSnapshot snapshot = fixtureSnapshot(QStringLiteral("scripts"));
    snapshot.modifiedSummaryPath = copy.filePath(QStringLiteral("Summary.xml"));
    // The file list is reused. Only the modified summary path differs: it names another file with
    // the same content.
    snapshot.modifiedFiles = snapshot.originalFiles;
    const ProgressiveRunResult run = runProgressiveComparison(snapshot);
    EXPECT_TRUE(run.findings.isEmpty());
    EXPECT_TRUE(run.issues.isEmpty());
    // No findings and no issues. The only note is noDifferencesText.
    EXPECT_EQ(run.notes, QStringList { noDifferencesText() });
}

TEST(ProgressiveRun, TwoSummariesOfOneReportAreToldApartFromOneSummary)
{
    // Two summary files in one folder, both linking the same report.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString source = test::fixturePath(QStringLiteral("progressive/scripts/original/"));
    for (const char *name : { "Summary.xml", "Shop_fmp12.xml" })
        ASSERT_TRUE(QFile::copy(source + QLatin1String(name), folder.filePath(QLatin1String(name))));
    // A third copy under another name gives a second summary in the same folder, linking the same
    // report.
    ASSERT_TRUE(QFile::copy(source + QStringLiteral("Summary.xml"), folder.filePath(QStringLiteral("Copy.xml"))));
    ProgressiveSnapshot snapshot;
    snapshot.originalSummaryPath = folder.filePath(QStringLiteral("Summary.xml"));
    snapshot.modifiedSummaryPath = folder.filePath(QStringLiteral("Copy.xml"));
    snapshot.originalFiles = readComparisonSummary(snapshot.originalSummaryPath).value_or(QList<ProgressiveFile>());
    snapshot.modifiedFiles = readComparisonSummary(snapshot.modifiedSummaryPath).value_or(QList<ProgressiveFile>());
    const ProgressiveRunResult run = runProgressiveComparison(snapshot);
    ASSERT_EQ(run.findings.size(), 1);
    EXPECT_TRUE(run.findings.first()->messageText.startsWith(
        u"While the summary files are different, they both point to the same backing DDR file specific to file "
        u"'Shop.fmp12'"));

    // The same summary reached through another spelling of its path is one file.
    snapshot.modifiedSummaryPath = folder.path() + QStringLiteral("/./Summary.xml");
    // The "/./" path reaches the same file as originalSummaryPath, and the run treats it as the
    // same summary, not as two.
    EXPECT_TRUE(runProgressiveComparison(snapshot).findings.first()->messageText.startsWith(
        u"The original and the modified summary are the same file"));
}

TEST(ProgressiveRun, CancelledBeforeStartComparesAndReportsNothing)
{
    const ProgressiveSnapshot snapshot = fixtureSnapshot(QStringLiteral("tables"));
    // The flag is set before the run starts. The run must return marked cancelled, with no pair
    // compared and no call to the per-pair callback.
    std::atomic<bool> cancel { true };
    int pairs = 0;
    const ProgressiveRunResult run
        = runProgressiveComparison(snapshot, &cancel, [&pairs](const BrokenNodeMatchList &) { ++pairs; });
    EXPECT_TRUE(run.cancelled);
    EXPECT_TRUE(run.findings.isEmpty());
    EXPECT_EQ(pairs, 0);
}

// The asynchronous run hands each pair to the main thread, then ends once
// with the unpaired files; it finds what the blocking run finds.
TEST(ProgressiveRun, TheAsynchronousRunHandsOverEveryPairThenTheUnpaired)
{
    // The run takes shared ownership of a const snapshot.
    auto snapshot = std::make_shared<const ProgressiveSnapshot>(fixtureSnapshot(QStringLiteral("tables")));
    // The handlers must run on this object's thread, and pairDone checks that on every call.
    QObject context;
    QList<qsizetype> handedOver;
    BrokenNodeMatchList findings;
    std::optional<ProgressiveRunEnd> end;
    int ends = 0;
    ProgressiveRun::Handlers handlers;
    handlers.pairDone = [&](qsizetype index, const ProgressivePairResult &pair) {
        EXPECT_EQ(QThread::currentThread(), context.thread());
        handedOver.append(index);
        findings += pair.findings;
    };
    // Nothing is cancelled, so any call to skipped fails the test.
    handlers.skipped = [] { ADD_FAILURE() << "nothing was cancelled"; };
    handlers.finished = [&](const ProgressiveRunEnd &e) {
        ++ends;
        end = e;
    };
    const auto run = ProgressiveRun::start(snapshot, &context, std::move(handlers));
    ASSERT_TRUE(test::waitUntil([&] { return end.has_value(); }));
    // One more round of events lets any late queued call arrive, so ends == 1 also shows that
    // finished was not delivered twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    // Pairs arrive in completion order, so the indices are sorted before comparing.
    std::sort(handedOver.begin(), handedOver.end());
    EXPECT_EQ(handedOver, (QList<qsizetype> { 0, 1, 2 }));
    EXPECT_FALSE(end->cancelled);
    EXPECT_EQ(end->compared, 3);
    EXPECT_EQ(end->total, 3);
    // Shop and Broken have originals and Legacy2 does not, so matched is 2 of 3.
    EXPECT_EQ(end->matched, 2);
    // closingFindings hold the findings on unpaired files and are appended after all the pair
    // findings.
    findings += end->closingFindings;
    // Broken.fmp12's pair was left out, which the end says after the
    // loader's lines: of its report, and of Legacy2.fmp12's, which is not
    // there though no pair reads it.
    EXPECT_EQ(end->notCompared, 1);
    ASSERT_EQ(end->issues.size(), 3);
    EXPECT_TRUE(end->issues.first().startsWith(u"Broken_fmp12.xml ISSUE: File could not be parsed as XML: "_s));
    EXPECT_TRUE(end->issues.at(1).startsWith(u"Legacy2_fmp12.xml ISSUE: File could not be loaded from designated "
                                             "location: "_s));
    EXPECT_EQ(end->issues.last(),
        u"Broken.fmp12 ISSUE: The modified report of file 'Broken.fmp12' could not be used: File could not be parsed "
        "as XML; the file pair was not compared."_s);
    // The asynchronous end gives the same issue lines, in the same order, as the blocking run.
    EXPECT_EQ(end->issues, runProgressiveComparison(*snapshot).issues);
    // The status line counts findings over the modified files and adds the number of pairs that
    // could not be compared.
    EXPECT_EQ(progressiveRunStatusText(*end, findings.size()),
        QStringLiteral("%1 findings in 3 modified files. 1 file pairs could not be compared.").arg(findings.size()));

    // The status line by how the run ended.
    struct Status {
        const char *what;
        qsizetype matched, total, findings;
        QStringList notes;
        QString text;
    };
    const Status statuses[] = {
        { "one finding", 1, 1, 1, {}, u"1 finding in 1 modified file."_s },
        { "no file matched", 0, 1, 2, {},
            u"2 findings; no modified file has an original file of its name to be compared with."_s },
        { "nothing differs", 1, 1, 0, { noDifferencesText() },
            u"0 findings in 1 modified file. No differences were found between the compared file pairs."_s },
    };
    for (const Status &status : statuses) {
        ProgressiveRunEnd e;
        // compared and total are set equal, as in a run that was not cancelled.
        e.compared = e.total = status.total;
        e.matched = status.matched;
        e.notes = status.notes;
        EXPECT_EQ(progressiveRunStatusText(e, status.findings), status.text) << status.what;
    }

    // The same findings as the blocking run, in arrival rather than file order.
    QStringList asynchronous, blocking;
    for (const BrokenNodeMatchPtr &f : std::as_const(findings))
        asynchronous.append(f->description() + u'|' + f->messageText);
    for (const BrokenNodeMatchPtr &f : runProgressiveComparison(*snapshot).findings)
        blocking.append(f->description() + u'|' + f->messageText);
    // Sets compare content regardless of order. The size check then catches a finding that was
    // delivered twice.
    EXPECT_EQ(
        QSet<QString>(asynchronous.cbegin(), asynchronous.cend()), QSet<QString>(blocking.cbegin(), blocking.cend()));
    EXPECT_EQ(asynchronous.size(), blocking.size());
    // The unpaired modified file's finding comes last because closingFindings were appended after
    // all pairs.
    EXPECT_TRUE(asynchronous.last().contains(u"Legacy2.fmp12' has no matching Original file."));
}

// A file without a partner is read by no pair: its report is read on its
// own, and what its load says (recovery mode, not XML, a summary, not there)
// is said in its file's place by the blocking and the asynchronous run alike,
// after what reading its side's summary said. Whether any report of a side
// could be read is told with it.
TEST(ProgressiveRun, TheLoadsOfFilesWithoutAPartnerAreSaid)
{
    // "openings" are prefixes of the expected issue lines, in order. The text after each prefix is
    // not checked.
    struct Case {
        const char *original;
        const char *modified;
        QStringList openings;
        bool originalRead;
        bool modifiedRead = true;
    };
    const Case cases[] = {
        // Gone.fmp12 is cut short; Broken.fmp12 is not XML, Legacy2.fmp12 not there.
        { "probe/cutshort/Summary.xml", "progressive/tables/modified/Summary.xml",
            { u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "_s,
                u"Broken_fmp12.xml ISSUE: File could not be parsed as XML: "_s,
                u"Legacy2_fmp12.xml ISSUE: File could not be loaded from designated location: "_s },
            true },
        // The original side's one report is its summary; no file has a partner.
        { "probe/posing/Summary.xml", "probe/order/Summary.xml",
            { u"Summary.xml ISSUE: File is a DDR summary, not a report of a database file: "_s,
                u"Zeta_fmp12.xml ISSUE: File could not be loaded from designated location: "_s,
                u"Summary.xml ISSUE: File is a DDR summary, not a report of a database file: "_s,
                u"Alpha.fmp12 ISSUE: File link leaves the summary's folder and was not read: "_s,
                u"Beta_fmp12.xml ISSUE: File could not be loaded from designated location: "_s },
            false },
        // The summary lines of a side come first among its own lines.
        { "probe/twice/Summary.xml", "probe/noreport/Summary.xml",
            { u"Again.fmp12 ISSUE: The summary lists the report of file 'Shop.fmp12' a second time, as file "
              "'Again.fmp12'; the report is loaded once: "_s,
                u"Summary.xml ISSUE: The summary lists no database files: "_s },
            true, false },
        { "probe/noreport/Summary.xml", "probe/cutshort/Summary.xml",
            { u"Summary.xml ISSUE: The summary lists no database files: "_s,
                u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "_s },
            false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modified);
        ProgressiveSnapshot snapshot;
        snapshot.originalSummaryPath = test::fixturePath(QString::fromUtf8(c.original));
        snapshot.modifiedSummaryPath = test::fixturePath(QString::fromUtf8(c.modified));
        // Unlike fixtureSnapshot, summary issues are collected here, so the summary's own lines
        // reach the run's issues.
        snapshot.originalFiles = readComparisonSummary(snapshot.originalSummaryPath, &snapshot.originalSummaryIssues)
                                     .value_or(QList<ProgressiveFile>());
        snapshot.modifiedFiles = readComparisonSummary(snapshot.modifiedSummaryPath, &snapshot.modifiedSummaryIssues)
                                     .value_or(QList<ProgressiveFile>());
        const ProgressiveRunResult run = runProgressiveComparison(snapshot);
        // The count must match exactly, so an extra or missing line cannot pass on prefixes alone.
        ASSERT_EQ(run.issues.size(), c.openings.size()) << run.issues.join(u'\n').toStdString();
        for (qsizetype i = 0; i < run.issues.size(); ++i)
            EXPECT_TRUE(run.issues.at(i).startsWith(c.openings.at(i))) << run.issues.at(i).toStdString();
        EXPECT_TRUE(run.notCompared.isEmpty());
        EXPECT_EQ(run.originalReportRead, c.originalRead);
        EXPECT_EQ(run.modifiedReportRead, c.modifiedRead);

        QObject context;
        std::optional<ProgressiveRunEnd> end;
        ProgressiveRun::Handlers handlers;
        handlers.finished = [&](const ProgressiveRunEnd &e) { end = e; };
        const auto asynchronous = ProgressiveRun::start(
            std::make_shared<const ProgressiveSnapshot>(snapshot), &context, std::move(handlers));
        ASSERT_TRUE(test::waitUntil([&] { return end.has_value(); }));
        EXPECT_EQ(end->issues, run.issues);
        // tally().reportRead(true) is checked against the original side's flag.
        EXPECT_EQ(asynchronous->tally().reportRead(true), c.originalRead);
    }
}

// Cancelled while its tasks are held: none is compared, each says it was
// skipped, and the end names no file as unpaired.
TEST(ProgressiveRun, ACancelledAsynchronousRunReportsNoUnpairedFiles)
{
    auto snapshot = std::make_shared<const ProgressiveSnapshot>(fixtureSnapshot(QStringLiteral("tables")));
    QObject context;
    std::atomic<bool> release { false };
    int pairs = 0, skipped = 0;
    std::optional<ProgressiveRunEnd> end;
    ProgressiveRun::Handlers handlers;
    handlers.pairDone = [&](qsizetype, const ProgressivePairResult &) { ++pairs; };
    handlers.skipped = [&] { ++skipped; };
    handlers.finished = [&](const ProgressiveRunEnd &e) { end = e; };
    // Each task waits in beforeEachTask until release is set, so cancel() below is called while
    // tasks are held.
    handlers.beforeEachTask = [&release] {
        while (!release.load())
            QThread::msleep(1);
    };
    const auto run = ProgressiveRun::start(snapshot, &context, std::move(handlers));
    run->cancel();
    release.store(true);
    ASSERT_TRUE(test::waitUntil([&] { return end.has_value(); }));
    EXPECT_EQ(pairs, 0);
    // All three modified files are skipped and none is compared. closingFindings stay empty, so no
    // file is named as unpaired.
    EXPECT_EQ(skipped, 3);
    EXPECT_TRUE(end->cancelled);
    EXPECT_EQ(end->compared, 0);
    EXPECT_TRUE(end->closingFindings.isEmpty());
    EXPECT_EQ(progressiveRunStatusText(*end, 0),
        u"Cancelled: 0 of 3 modified files compared; the others were not compared and are not reported."_s);
}

// Once its context is gone a run calls nothing more.
TEST(ProgressiveRun, NothingIsCalledAfterTheContextIsGone)
{
    auto snapshot = std::make_shared<const ProgressiveSnapshot>(fixtureSnapshot(QStringLiteral("tables")));
    // The test owns the context, so it can destroy it while tasks are still held.
    auto context = std::make_unique<QObject>();
    std::atomic<bool> release { false };
    int calls = 0;
    ProgressiveRun::Handlers handlers;
    handlers.pairDone = [&](qsizetype, const ProgressivePairResult &) { ++calls; };
    handlers.skipped = [&] { ++calls; };
    handlers.finished = [&](const ProgressiveRunEnd &) { ++calls; };
    handlers.beforeEachTask = [&release] {
        while (!release.load())
            QThread::msleep(1);
    };
    const auto run = ProgressiveRun::start(snapshot, context.get(), std::move(handlers));
    // The context is destroyed before any task is released.
    context.reset();
    release.store(true);
    // The run itself still learns of every file.
    ASSERT_TRUE(test::waitUntil([&] { return run->tally().compared() + run->tally().skipped() == 3; }));
    // Any queued handler call would be delivered now, yet calls must stay 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST(ProgressiveRun, NotASummaryIsRefused)
{
    // A report file that is not a summary, and a path that does not exist, both give an empty
    // optional.
    EXPECT_FALSE(
        readComparisonSummary(test::fixturePath(QStringLiteral("progressive/tables/original/Shop_fmp12.xml"))));
    EXPECT_FALSE(readComparisonSummary(QStringLiteral("/nonexistent/Summary.xml")));
}

// The digests say "equal" exactly when the serialisations are equal, over
// every element of two real versions of one solution.
TEST(ProgressiveOnSamples, DigestsAgreeWithSerialisationsAndTheMoviesVersionsCompare)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    ProgressiveSnapshot snapshot;
    // Here test_2 is the original side and test_1 the modified side.
    snapshot.originalSummaryPath = test::ddrSamplesDir() + QStringLiteral("/fmpvc/test_2/fmp_ddr/Summary.xml");
    snapshot.modifiedSummaryPath = test::ddrSamplesDir() + QStringLiteral("/fmpvc/test_1/fmp_ddr/Summary.xml");
    snapshot.originalFiles = readComparisonSummary(snapshot.originalSummaryPath).value_or(QList<ProgressiveFile>());
    snapshot.modifiedFiles = readComparisonSummary(snapshot.modifiedSummaryPath).value_or(QList<ProgressiveFile>());
    ASSERT_FALSE(snapshot.originalFiles.isEmpty());
    const ProgressiveRunResult run = runProgressiveComparison(snapshot);
    EXPECT_FALSE(run.findings.isEmpty());
    for (const BrokenNodeMatchPtr &finding : run.findings)
        EXPECT_FALSE(finding->messageText.isEmpty()) << qPrintable(finding->description());
    // Ten text runs of the later version gained a PostScript font name.
    EXPECT_EQ(std::count_if(run.findings.cbegin(), run.findings.cend(),
                  [](const BrokenNodeMatchPtr &finding) {
                      return finding->messageText
                          == u"Font-family: attribute 'postScript' changed from '' to 'ArialMT,sans-serif'";
                  }),
        10);

    const QString folder = test::ddrSamplesDir() + QStringLiteral("/fmpvc/");
    // Loads a report directly. An unreadable file fails the expectation and gives an empty
    // document.
    auto load = [](const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        return XmlDocument::parse(file.readAll()).document.value_or(XmlDocument());
    };
    const XmlDocument a
        = load(folder + QStringLiteral("test_2/fmp_ddr/") + snapshot.originalFiles.first().fileLink.mid(3));
    const XmlDocument b
        = load(folder + QStringLiteral("test_1/fmp_ddr/") + snapshot.modifiedFiles.first().fileLink.mid(3));
    // Every child of every catalog under File, on each side.
    const XmlNodeList left = xpathNodes(a.node(), "/FMPReport/File/*/*");
    const XmlNodeList right = xpathNodes(b.node(), "/FMPReport/File/*/*");
    NodeDigests digests;
    int equal = 0;
    // Every same-named pair across the two sides is checked, so digests are tested against
    // xmlString equality for both equal and unequal pairs.
    for (const XmlNode &x : left) {
        for (const XmlNode &y : right) {
            if (x.name() != y.name())
                continue;
            const bool same = x.xmlString() == y.xmlString();
            ASSERT_EQ(digests.equal(x, y), same) << qPrintable(x.name());
            equal += same;
        }
    }
    // At least one pair was equal, so the loop did not test only the unequal case.
    EXPECT_GT(equal, 0);
}
