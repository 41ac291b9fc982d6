/*
 * Checks that a TableOccurrenceLookup given an indexed file list answers every query exactly as
 * one given no files, which falls back to XPath. It also checks the literal answers both give, and
 * that the index is consulted only for the document it was built from. A single report text,
 * kReport, feeds all three tests. filesFor wraps its parsed document in one XMLFileData record
 * whose relationship map comes from buildRelationshipMap; that map is what usesIndex() reports on.
 */
#include "graph/relationshipmapbuilder.h"
#include "graph/tableoccurrenceindex.h"
#include "model/elementtypetexts.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Parses a literal report for a test. On failure it records a non-fatal failure carrying the
// parser's error text, so the test goes on with an empty document instead of stopping here.
XmlDocument parse(const char *xml)
{
    auto result = XmlDocument::parse(QByteArray(xml));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    // value_or gives a default XmlDocument when parsing produced none, so callers never
    // dereference an empty optional.
    return result.document.value_or(XmlDocument());
}

// Names that occur twice (the first without the attribute asked for), an
// occurrence whose file reference has no id, catalog entries whose id is
// empty, missing or repeated, an entry whose first match has no link, quotes
// of both kinds, and a second File element. The index must answer exactly as
// the XPath does on all of them.
const char *kReport = R"(<FMPReport type="Report">
<File name="Main.fmp12">
  <BaseTableCatalog>
    <BaseTable id="1" name="Orders">
      <FieldCatalog>
        <Field id="1" name="Total"/>
        <Field id="2" name="Total"/>
        <Field id="3"/>
      </FieldCatalog>
    </BaseTable>
    <BaseTable id="2" name="Orders">
      <FieldCatalog><Field id="9" name="Late"/></FieldCatalog>
    </BaseTable>
    <BaseTable id="3">
      <FieldCatalog><Field id="4" name="Nameless table"/></FieldCatalog>
    </BaseTable>
  </BaseTableCatalog>
  <RelationshipGraph>
    <TableList>
      <Table id="1" name="Orders" baseTable="Orders"/>
      <Table id="2" name="Twice"/>
      <Table id="3" name="Twice" baseTable="Second"><FileReference id="20" name="Far"/></Table>
      <Table id="4" name="Remote" baseTable="Customers"><FileReference id="10" name="Sales"/></Table>
      <Table id="5" name="Gone" baseTable="X"><FileReference id="99" name="Lost source"/></Table>
      <Table id="6" name="NoId" baseTable="Y"><FileReference name="Anonymous"/></Table>
      <Table id="7" name="EmptyId" baseTable="Z"><FileReference id="" name="Blank"/></Table>
      <Table id="8" name="It's &quot;quoted&quot;" baseTable="Quoted"/>
      <Table id="9" baseTable="Nameless"/>
      <Table id="10" name="" baseTable="EmptyName"/>
      <Table id="11" name="Linkless" baseTable="L"><FileReference id="30" name="Half"/></Table>
    </TableList>
  </RelationshipGraph>
  <ExternalDataSourcesCatalog>
    <FileReference id="10" name="Sales" link="Sales_fmp12.xml"/>
    <FileReference id="20" name="Far" link="Far_fmp12.xml"/>
    <FileReference id="" name="Blank" link="Blank_fmp12.xml"/>
    <FileReference id="30" name="Half"/>
    <FileReference id="30" name="Half again" link="Half_fmp12.xml"/>
  </ExternalDataSourcesCatalog>
</File>
<File name="Second file">
  <RelationshipGraph>
    <TableList>
      <Table id="1" name="Orders" baseTable="Ignored"/>
      <Table id="2" name="Late only" baseTable="Later"/>
    </TableList>
  </RelationshipGraph>
</File>
</FMPReport>)";

// Builds the one-record file list the lookup indexes. The relationship map is built from the very
// document given, which is what lets a lookup whose context lies in that document answer from the
// index.
XMLFileDataList filesFor(const XmlDocument &document)
{
    auto file = XMLFileData::create();
    file->fileName = QStringLiteral("Main.fmp12");
    file->xmlDocument = document;
    file->tableOccurrenceRelationshipMap = buildRelationshipMap(document);
    return { file };
}

} // namespace

TEST(TableOccurrenceIndex, AnswersExactlyAsTheXPath)
{
    const XmlDocument document = parse(kReport);
    // The context is the Table of id 4 inside the first File. Both lookups share it, so any
    // difference between their answers can only come from index versus XPath.
    const XmlNode context = xpathFirstNode(document.node(), "//Table[@id='4']");
    const TableOccurrenceLookup indexed(filesFor(document), context);
    // An empty file list leaves this lookup nothing to index, which forces every query onto the
    // XPath.
    const TableOccurrenceLookup byXPath({}, context);
    ASSERT_TRUE(indexed.usesIndex());
    ASSERT_FALSE(byXPath.usesIndex());

    // The null QString stands for a name the Tables with no name or an empty name might match.
    // "Late only" exists only in the second File, "Absent" in none, and "orders" is a lowercase
    // spelling no Table carries.
    const QStringList names = { QStringLiteral("Orders"), QStringLiteral("Twice"), QStringLiteral("Remote"),
        QStringLiteral("Gone"), QStringLiteral("NoId"), QStringLiteral("EmptyId"), QStringLiteral("It's \"quoted\""),
        QString(), QStringLiteral("Linkless"), QStringLiteral("Late only"), QStringLiteral("Absent"),
        QStringLiteral("orders") };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(indexed.tableOccurrence(name), byXPath.tableOccurrence(name));
        EXPECT_EQ(indexed.baseTable(name), byXPath.baseTable(name));
        EXPECT_EQ(indexed.externalDataSourceFileName(name), byXPath.externalDataSourceFileName(name));
        // A third road, the free function taking the context, must agree with the indexed answer
        // as well.
        EXPECT_EQ(indexed.externalDataSourceFileName(name), externalDataSourceFileName(context, name));
    }

    // "Late" lives only in the second BaseTable named Orders, and a null field name faces Field id
    // 3, which has no name. A null table name faces BaseTable id 3, which also has no name.
    const QList<std::pair<QString, QString>> fields = { { QStringLiteral("Orders"), QStringLiteral("Total") },
        { QStringLiteral("Orders"), QStringLiteral("Late") }, { QStringLiteral("Orders"), QString() },
        { QString(), QStringLiteral("Nameless table") }, { QStringLiteral("Orders"), QStringLiteral("Absent") },
        { QStringLiteral("Absent"), QStringLiteral("Total") } };
    for (const auto &[table, field] : fields) {
        // The trace label reads "table::field", so a failing pair is named in the output.
        SCOPED_TRACE(QString(table + QStringLiteral("::") + field).toStdString());
        EXPECT_EQ(indexed.fieldElement(table, field), byXPath.fieldElement(table, field));
    }
}

// The texts themselves, so that both roads agreeing on a wrong answer fails.
TEST(TableOccurrenceIndex, FirstMatchesInDocumentOrder)
{
    const XmlDocument document = parse(kReport);
    // The root element as context still reaches the index, since it belongs to the indexed
    // document.
    const XmlNode context = document.rootElement();
    const TableOccurrenceLookup lookup(filesFor(document), context);
    ASSERT_TRUE(lookup.usesIndex());

    struct Case {
        const char *name;
        const char *baseTable;
        const char *remoteFile;
    };
    // The remote file is derived from the catalog link: entry id 10 has link "Sales_fmp12.xml", so
    // the answer is "Sales.fmp12". An id with no catalog entry (99) gives the FILE MISSING text
    // quoting the reference's name. A missing or absent reference matches the entry whose id is
    // "", so the answer is "Blank.fmp12".
    const Case cases[] = {
        { "Orders", "Orders", "Blank.fmp12" }, // no file reference: the empty id
        { "Twice", "Second", "Far.fmp12" }, // the first Twice has neither
        { "Remote", "Customers", "Sales.fmp12" },
        { "Gone", "X", "[FILE MISSING FROM DDR - External Data Source: Lost source]" },
        { "NoId", "Y", "Blank.fmp12" }, // no id reads as the empty id, which an entry has
        { "EmptyId", "Z", "Blank.fmp12" },
        { "It's \"quoted\"", "Quoted", "Blank.fmp12" },
        { "", "EmptyName", "Blank.fmp12" },
        { "Linkless", "L", "Half.fmp12" }, // the first entry of id 30 has no link
        { "Late only", "Later", "Blank.fmp12" },
        { "Absent", "", "Blank.fmp12" },
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookup.baseTable(name), QString::fromUtf8(c.baseTable));
        EXPECT_EQ(lookup.externalDataSourceFileName(name), QString::fromUtf8(c.remoteFile));
    }
    // Two Tables are named Twice; the first in document order, id 2, is the one returned.
    EXPECT_EQ(attributeValue(lookup.tableOccurrence(QStringLiteral("Twice")), "id"), QStringLiteral("2"));
    // Fields with the same name come back first in document order: Total gives id 1, not 2. Late
    // is found in the second BaseTable named Orders, id 9.
    EXPECT_EQ(attributeValue(lookup.fieldElement(QStringLiteral("Orders"), QStringLiteral("Total")), "id"),
        QStringLiteral("1"));
    EXPECT_EQ(attributeValue(lookup.fieldElement(QStringLiteral("Orders"), QStringLiteral("Late")), "id"),
        QStringLiteral("9"));
    // A null field name finds nothing, even though Field id 3 has no name attribute at all.
    EXPECT_TRUE(lookup.fieldElement(QStringLiteral("Orders"), QString()).isNull());
}

// A node of another document (even one with the same text) is never answered
// from a file's index; a file without an index, or with a map built before a
// load, falls back to the XPath.
TEST(TableOccurrenceIndex, OnlyTheIndexedDocumentUsesTheIndex)
{
    const XmlDocument document = parse(kReport);
    // A second parse of identical text yields a document with its own identity.
    const XmlDocument twin = parse(kReport);
    const XMLFileDataList files = filesFor(document);

    const TableOccurrenceLookup foreign(files, twin.rootElement());
    EXPECT_FALSE(foreign.usesIndex());
    EXPECT_EQ(foreign.baseTable(QStringLiteral("Remote")), QStringLiteral("Customers"));
    // The fallback answer is a node of the twin, not of the indexed document that has the same
    // text.
    EXPECT_EQ(foreign.tableOccurrence(QStringLiteral("Remote")).document().identity(), twin.identity());

    auto unindexed = XMLFileData::create();
    unindexed->xmlDocument = document;
    // The record has a document but no relationship map, and the list also holds a null pointer,
    // which the lookup has to tolerate.
    const TableOccurrenceLookup empty({ unindexed, nullptr }, document.rootElement());
    EXPECT_FALSE(empty.usesIndex());
    EXPECT_EQ(empty.baseTable(QStringLiteral("Remote")), QStringLiteral("Customers"));

    // With a null context there is no document to match, so the lookup finds no node and returns
    // an empty string.
    const TableOccurrenceLookup nullContext(files, XmlNode());
    EXPECT_FALSE(nullContext.usesIndex());
    EXPECT_TRUE(nullContext.tableOccurrence(QStringLiteral("Orders")).isNull());
    EXPECT_EQ(nullContext.externalDataSourceFileName(QStringLiteral("Remote")), QString());
}
