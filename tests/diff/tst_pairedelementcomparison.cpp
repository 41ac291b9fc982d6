/*
 * These tests cover DiffComparator's judgement of paired elements at three levels. First, how
 * normalizeDiffElement blanks parts of an element. Second, how diffItemForPairedRow judges one
 * pair of XML texts. Third, which browser rows a full runComparison produces over small reports
 * built in memory from XML strings. Each full run fills both file lists, builds diffFileArray from
 * them with buildComparisonRows, and picks sections and a match type before calling runComparison.
 * rowsOf then flattens the results for comparison.
 */
#include "diff/diffcomparator.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Builds an in-memory report whose File element holds the given catalog XML, wrapped in an
// FMPReport root. The parse must succeed without recovery, or the expectation fails. The file is
// still returned with whatever the parse produced, so the test carries on. The link defaults to
// empty.
XMLFileDataPtr report(const QString &fileName, const QString &catalogs, const QString &link = QString())
{
    const QString xml
        = u"<FMPReport type=\"Report\"><File name=\""_s + fileName + u"\">"_s + catalogs + u"</File></FMPReport>"_s;
    auto file = XMLFileData::create();
    file->fileName = fileName;
    file->fileLink = link;
    XmlParseResult parsed = XmlDocument::parse(xml.toUtf8());
    EXPECT_TRUE(parsed.ok() && !parsed.recovered) << parsed.error.toStdString();
    file->xmlDocument = parsed.document;
    return file;
}

// Parses the snippet as an editable document and normalizes its root element in place. It then
// writes the root back with empty elements compacted, which is why the expected strings show
// blanked parts as `<StepText/>` or `<Name/>`.
QString normalized(const char *xml)
{
    const auto doc = parseEditableXMLDocument(QString::fromUtf8(xml));
    EXPECT_TRUE(doc.has_value());
    normalizeDiffElement(doc->rootElement());
    return doc->rootElement().xmlString(EditableXmlCompactEmptyElements);
}

// Writes each browser item as "section type name", in the order the comparison produced them. For
// example, a table item edited under the name Things gives "Table Edit Things", so a test can
// compare the whole outcome as one list.
QStringList rowsOf(const DiffComparator &c)
{
    QStringList rows;
    for (const DiffBrowserItemPtr &item : c.diffResultBrowserItems)
        rows << item->section + u" "_s + changeTypeRawValue(item->type) + u" "_s + item->name;
    return rows;
}

} // namespace

// The cases show each blanking rule in force and also where it stops. StepText is blanked only
// when the step has other child elements. A Calculation is blanked only when the next element
// sibling is a DisplayCalculation, with comments skipped. A FieldObj's Name is blanked only below
// an enclosing element, nested ones included. internalName is blanked on Theme but not on Layout.
// A Group loses its groupCollapsed value and its members.
TEST(PairedElementComparison, VolatilePartsAreBlankedWhereTheirStructureStays)
{
    struct Case {
        const char *name, *xml, *expected;
    };
    const Case cases[] = {
        { "step text beside the step's own elements", "<Step><StepText>Go [ “A” ]</StepText><Script id=\"1\"/></Step>",
            "<Step><StepText/><Script id=\"1\"/></Step>" },
        { "step text that is all the step has", "<Step><StepText>Beep</StepText></Step>",
            "<Step><StepText>Beep</StepText></Step>" },
        { "calculation with its chunk list",
            "<F><Calculation><![CDATA[a+1]]></Calculation><DisplayCalculation><Chunk>a+1</Chunk></DisplayCalculation></"
            "F>",
            "<F><Calculation/><DisplayCalculation><Chunk>a+1</Chunk></DisplayCalculation></F>" },
        // A text is kept, written as escaped characters however it came.
        { "calculation alone", "<F><Calculation><![CDATA[a+1]]></Calculation></F>",
            "<F><Calculation>a+1</Calculation></F>" },
        { "text in pieces of CDATA and escaped characters",
            "<F><Name>a<![CDATA[<b]]>&amp;<![CDATA[c]]></Name><Name><![CDATA[]]></Name></F>",
            "<F><Name>a&lt;b&amp;c</Name><Name></Name></F>" },
        { "field object's display name", "<O><FieldObj><Name>T::f</Name></FieldObj></O>",
            "<O><FieldObj><Name/></FieldObj></O>" },
        { "theme's internal name", "<Theme internalName=\"com.x\" name=\"T\"/>",
            "<Theme internalName=\"\" name=\"T\"/>" },
        { "internal name elsewhere", "<Layout internalName=\"x\"/>", "<Layout internalName=\"x\"/>" },
        { "folder state and members", "<Group groupCollapsed=\"True\" id=\"3\"><Script id=\"4\"/></Group>",
            "<Group groupCollapsed=\"\" id=\"3\"/>" },
        { "the element itself a step", "<Step><StepText>Go</StepText><Script id=\"1\"/></Step>",
            "<Step><StepText/><Script id=\"1\"/></Step>" },
        { "step texts only", "<S><Step><StepText>a</StepText><StepText>b</StepText></Step></S>",
            "<S><Step><StepText>a</StepText><StepText>b</StepText></Step></S>" },
        { "display calculation after a comment",
            "<F><Calculation>a</Calculation><!--x--><DisplayCalculation/></F>",
            "<F><Calculation/><!--x--><DisplayCalculation/></F>" },
        { "display calculation not next",
            "<F><Calculation>a</Calculation><Other/><DisplayCalculation/></F>",
            "<F><Calculation>a</Calculation><Other/><DisplayCalculation/></F>" },
        { "the element itself a field object", "<FieldObj><Name>T::f</Name></FieldObj>",
            "<FieldObj><Name>T::f</Name></FieldObj>" },
        { "nested field objects", "<L><FieldObj><Name>a</Name><FieldObj><Name>b</Name></FieldObj></FieldObj></L>",
            "<L><FieldObj><Name/><FieldObj><Name/></FieldObj></FieldObj></L>" },
    };
    // SCOPED_TRACE tags each failure with the case name, so one failing case still lets the later
    // ones run and report.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(normalized(c.xml).toStdString(), c.expected);
    }
}

// createSchema comes before any judgement. Each row carries the name, id, file and XML text of
// both sides under the column keys shown. A null result means no row: the two XMLs match after
// normalization, the original fails to parse, or there is no row at all.
TEST(PairedElementComparison, JudgesOnePair)
{
    DiffComparator c;
    c.createSchema();
    const auto judge = [&c](const QString &xml1, const QString &xml2) {
        PairedElementRow row { { u"name1"_s, u"S"_s }, { u"id1"_s, u"1"_s }, { u"file1"_s, u"F"_s },
            { u"xml1"_s, xml1 }, { u"name2"_s, u"S"_s }, { u"id2"_s, u"1"_s }, { u"file2"_s, u"F"_s },
            { u"xml2"_s, xml2 } };
        return c.diffItemForPairedRow(row, XMLQueryType::script, u"Script"_s, MatchType::NameAndIDMatch);
    };
    const QString script = u"<Script id=\"1\" name=\"S\"><StepList><Step><StepText>%1</StepText><Text>%2</Text>"
                           "</Step></StepList></Script>"_s;
    // With the template, only the StepText slot and the Text slot vary. Changing the first touches
    // only text that normalization blanks. Changing the second is real step content.
    EXPECT_FALSE(judge(script.arg(u"a"_s, u"x"_s), script.arg(u"a"_s, u"x"_s)));
    // Indentation is no difference.
    EXPECT_FALSE(judge(script.arg(u"a"_s, u"x"_s),
        u"<Script id=\"1\" name=\"S\">\n  <StepList>\n   <Step><StepText>a"
        "</StepText><Text>x</Text></Step></StepList></Script>"_s));
    // A step text that differs while the step's content does not.
    EXPECT_FALSE(judge(script.arg(u"a"_s, u"x"_s), script.arg(u"b"_s, u"x"_s)));
    // Text x against Text y is a content change. The item is an Edit with deltaContent "True", and
    // each side's remapped XML keeps its own Text value.
    const DiffBrowserItemPtr changed = judge(script.arg(u"a"_s, u"x"_s), script.arg(u"a"_s, u"y"_s));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->type, ChangeType::Edit);
    EXPECT_EQ(changed->deltaContent, u"True"_s);
    EXPECT_TRUE(changed->xmlCodeRemappedOrig.contains(u"<Text>x</Text>"_s));
    EXPECT_TRUE(changed->xmlCodeRemappedMod.contains(u"<Text>y</Text>"_s));
    // The original does not parse: nothing to compare, no row.
    EXPECT_FALSE(judge(u"<Script"_s, script.arg(u"a"_s, u"y"_s)));
    // A missing row, given as nullopt, yields no item rather than an empty one.
    EXPECT_FALSE(c.diffItemForPairedRow(std::nullopt, XMLQueryType::script, u"Script"_s, MatchType::NameAndIDMatch));
}

// The same two-file setup runs under both match types. What differs is only whether the renamed
// field pairs with its old self by id alone.
TEST(PairedElementComparison, FieldReferenceThroughAnotherFile)
{
    // File A shows table Things of file B through a table occurrence; B's
    // field Old was renamed New under its id. A's script that sets it is
    // unchanged once its reference is remapped through B's elements.
    const QString aCatalogs = u"<RelationshipGraph><TableList><Table id=\"1\" baseTableId=\"5\" baseTable=\"Things\" "
                              "name=\"Remote\"><FileReference id=\"1\" name=\"BFile\"/></Table></TableList>"
                              "</RelationshipGraph><ExternalDataSourcesCatalog><FileReference id=\"1\" name=\"BFile\" "
                              "link=\"B_fmp12.xml\"/></ExternalDataSourcesCatalog><ScriptCatalog><Script id=\"1\" "
                              "name=\"Set\"><Step><StepText>Set Field [ Remote::%1 ]</StepText><Field table=\"Remote\" "
                              "id=\"3\" name=\"%1\"/></Step></Script></ScriptCatalog>"_s;
    const QString bCatalogs = u"<BaseTableCatalog><BaseTable id=\"5\" name=\"Things\"><FieldCatalog><Field id=\"3\" "
                              "name=\"%1\"/></FieldCatalog></BaseTable></BaseTableCatalog>"_s;
    // SCOPED_TRACE names the match type, so a failure shows which pass broke.
    for (DiffMatchType match : { DiffMatchType::nameOrID, DiffMatchType::nameAndID }) {
        SCOPED_TRACE(diffMatchTypeName(match).toStdString());
        DiffComparator c;
        // Both sides list A and B with their links. A's catalog refers to B through a file
        // reference named BFile with link B_fmp12.xml. Only the field's name, Old or New, differs
        // between the sides, in B's field catalog and in A's script step.
        c.arrayOriginalFiles = { report(u"A.fmp12"_s, aCatalogs.arg(u"Old"_s), u".//A_fmp12.xml"_s),
            report(u"B.fmp12"_s, bCatalogs.arg(u"Old"_s), u".//B_fmp12.xml"_s) };
        c.arrayModifiedFiles = { report(u"A.fmp12"_s, aCatalogs.arg(u"New"_s), u".//A_fmp12.xml"_s),
            report(u"B.fmp12"_s, bCatalogs.arg(u"New"_s), u".//B_fmp12.xml"_s) };
        c.diffFileArray = buildComparisonRows(c.arrayOriginalFiles, c.arrayModifiedFiles);
        c.diffSections = { DiffSection::scripts, DiffSection::tablesFields };
        c.diffMatch = match;
        ASSERT_TRUE(c.runComparison());
        // Unpaired, the field is a change of the script that sets it.
        const QStringList expected = match == DiffMatchType::nameOrID
            ? QStringList { u"Table Edit Things"_s }
            : QStringList { u"Table Edit Things"_s, u"Script Edit Set"_s };
        EXPECT_EQ(rowsOf(c), expected);
    }
}

// Both tables hold a field with id 1 and name f. Renaming A's field to g must not let B's f pair
// with A's g or A's old f. The single expected row shows the match stayed inside each table.
TEST(PairedElementComparison, FieldDefinitionsAreMatchedWithinTheirTable)
{
    // Two tables with a field of the same id and name; one of them is
    // renamed. The rename shows in its own table only.
    const QString tables = u"<BaseTableCatalog><BaseTable id=\"1\" name=\"A\"><FieldCatalog><Field id=\"1\" "
                           "name=\"%1\"/></FieldCatalog></BaseTable><BaseTable id=\"2\" name=\"B\"><FieldCatalog>"
                           "<Field id=\"1\" name=\"f\"/></FieldCatalog></BaseTable></BaseTableCatalog>"_s;
    DiffComparator c;
    c.arrayOriginalFiles = { report(u"F.fmp12"_s, tables.arg(u"f"_s)) };
    c.arrayModifiedFiles = { report(u"F.fmp12"_s, tables.arg(u"g"_s)) };
    c.diffFileArray = buildComparisonRows(c.arrayOriginalFiles, c.arrayModifiedFiles);
    c.diffSections = { DiffSection::tablesFields };
    c.diffMatch = DiffMatchType::nameOrID;
    ASSERT_TRUE(c.runComparison());
    EXPECT_EQ(rowsOf(c), QStringList { u"Table Edit A"_s });
}

// Group 10's name holds a '>' and only its collapsed flag and member step change. It gives no
// folder row, but script S shows as edited. Group 11's rename from p>q to p>r gives a ScriptGroup
// Edit row with the old and new names joined by an arrow. Group 12, which is empty and only
// toggles its collapsed flag, gives nothing. Script T is unchanged.
TEST(PairedElementComparison, FoldersCompareByTheirOwnStartTag)
{
    // A folder's text holds its members; only its own attributes count, up to
    // the end of its start tag, whatever its name holds ('>' included).
    const QString scripts
        = u"<ScriptCatalog><Group id=\"10\" name=\"a>b\" groupCollapsed=\"%1\"><Script id=\"1\" name=\"S\">"
          "<StepList><Step id=\"1\" name=\"%2\"/></StepList></Script></Group><Group id=\"11\" name=\"%3\">"
          "<Script id=\"2\" name=\"T\"><StepList/></Script></Group><Group id=\"12\" name=\"Empty\" "
          "groupCollapsed=\"%1\"/></ScriptCatalog>"_s;
    DiffComparator c;
    c.arrayOriginalFiles = { report(u"F.fmp12"_s, scripts.arg(u"False"_s, u"Beep"_s, u"p>q"_s)) };
    c.arrayModifiedFiles = { report(u"F.fmp12"_s, scripts.arg(u"True"_s, u"Halt Script"_s, u"p>r"_s)) };
    c.diffFileArray = buildComparisonRows(c.arrayOriginalFiles, c.arrayModifiedFiles);
    c.diffSections = { DiffSection::scripts };
    c.diffMatch = DiffMatchType::nameOrID;
    ASSERT_TRUE(c.runComparison());
    // The folder's row comes before the script's. The list is compared as a whole, so order
    // counts.
    EXPECT_EQ(rowsOf(c), (QStringList { u"ScriptGroup Edit p>q \u279C p>r"_s, u"Script Edit S"_s }));
}

// The Auditors set keeps its entry under the old name Old. The Staff set's entry takes the
// script's new name and, in turn, each access value.
TEST(PairedElementComparison, AReferenceThatDidNotFollowARenameStaysAsItWas)
{
    // Script 1 was renamed. One privilege set's entry for it follows the
    // rename, the other's still names it as before: neither set changed.
    const QString catalogs = u"<PrivilegesCatalog><PrivilegeSet id=\"5\" name=\"Auditors\"><Scripts><ScriptList>"
                             "<Script id=\"1\" runFullAccess=\"False\" name=\"Old\"><Access value=\"Executable\"/>"
                             "</Script></ScriptList></Scripts></PrivilegeSet><PrivilegeSet id=\"6\" name=\"Staff\">"
                             "<Scripts><ScriptList><Script id=\"1\" name=\"%1\"><Access value=\"%2\"/></Script>"
                             "</ScriptList></Scripts></PrivilegeSet></PrivilegesCatalog><ScriptCatalog><Script id=\"1\" "
                             "name=\"%1\"><StepList/></Script></ScriptCatalog>"_s;
    // The pass with Executable leaves Staff's access as it was. The pass with None changes it, so
    // only then does Staff show as edited.
    for (const char *access : { "Executable", "None" }) {
        SCOPED_TRACE(access);
        DiffComparator c;
        c.arrayOriginalFiles = { report(u"F.fmp12"_s, catalogs.arg(u"Old"_s, u"Executable"_s)) };
        c.arrayModifiedFiles = { report(u"F.fmp12"_s, catalogs.arg(u"New"_s, QString::fromLatin1(access))) };
        c.diffFileArray = buildComparisonRows(c.arrayOriginalFiles, c.arrayModifiedFiles);
        c.diffSections = { DiffSection::scripts, DiffSection::privilegeSets };
        c.diffMatch = DiffMatchType::nameOrID;
        ASSERT_TRUE(c.runComparison());
        // The script rename shows in both passes as the old and new names joined by an arrow. A
        // privilege set is added only when its access value really changed.
        QStringList expected { u"Script Edit Old \u279C New"_s };
        if (QLatin1String(access) == u"None")
            expected.append(u"PrivilegeSet Edit Staff"_s);
        EXPECT_EQ(rowsOf(c), expected);
    }
}
