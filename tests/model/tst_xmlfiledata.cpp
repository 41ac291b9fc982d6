/*
 * Tests that turn a summary report's File elements into file records and add up their count
 * fields. Each test parses XML with parseUtf8 and passes the root node to
 * xmlFileDataListFromSummary. It then checks each record's name, link, path and detailData text,
 * and sums one detailData key across records with detailDataTotal. The inline kSummary sample
 * covers nesting, missing and repeated counts, and malformed numbers. The last test reads the same
 * kind of report from the samples directory.
 */
#include "common/testpaths.h"
#include "model/xmlfiledata.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <limits>

using namespace vantrel;

namespace {

// On a parse error this records a non-fatal failure with the parser's message and returns an empty
// XmlDocument. The test then fails on its later checks instead of reading an empty optional.
XmlDocument parseUtf8(const QByteArray &xml)
{
    auto result = XmlDocument::parse(xml);
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.document.value_or(XmlDocument());
}

// Nested File elements, a grand-totals entry, a file without a Scripts count,
// counts with signs, spaces and decimals, and two files of one name.
const char *kSummary = R"(<?xml version="1.0"?>
<FMPReport type="Summary" version="19.0" creationDate="1/2/2024" creationTime="9:00:00 AM">
	<File link=".//Sales_fmp12.xml" name="Sales.fmp12" path="/db/">
		<BaseTables count="3"/>
		<Scripts count="+7"/>
		<Layouts count=" 4"/>
		<ValueLists count="12.0"/>
	</File>
	<Group>
		<File link=".//Deep_fmp12.xml" name="Deep.fmp12" path="/db/">
			<BaseTables count="-1"/>
			<Layouts count="2"/>
		</File>
	</Group>
	<File name="Sales.fmp12" link=".//Sales_2_fmp12.xml" path="/other/">
		<Scripts count="5"/>
		<Scripts count="100"/>
	</File>
	<File name="Grand Totals">
		<BaseTables count="2"/>
	</File>
</FMPReport>)";

// Builds a fresh record whose detailData holds just the one key, so detailDataTotal can be fed one
// text at a time.
XMLFileDataPtr recordWith(const QString &key, const QString &value)
{
    auto file = XMLFileData::create();
    file->detailData.insert(key, value);
    return file;
}

} // namespace

TEST(XMLFileData, NewRecordHasEmptyMapAndNoDocument)
{
    const auto file = XMLFileData::create();
    // ASSERT rather than EXPECT, because the next lines dereference the map and a null pointer
    // must stop the test.
    ASSERT_TRUE(file->tableOccurrenceRelationshipMap);
    EXPECT_TRUE(file->tableOccurrenceRelationshipMap->tableOccurrenceMapArray.isEmpty());
    EXPECT_TRUE(file->tableOccurrenceRelationshipMap->relationshipMapArray.isEmpty());
    EXPECT_TRUE(file->tableOccurrenceRelationshipMap->fileReferenceMapArray.isEmpty());
    EXPECT_FALSE(file->xmlDocument.has_value());
    EXPECT_EQ(file->byteSize, 0);
}

TEST(XMLFileData, ListFromSummaryReadsEveryFileInDocumentOrder)
{
    const XmlDocument summary = parseUtf8(kSummary);
    const XMLFileDataList files = xmlFileDataListFromSummary(summary.node());
    ASSERT_EQ(files.size(), 4);
    // Only three File elements are children of the root; the nested one is listed too.
    EXPECT_EQ(xpathNodes(summary.node(), "/FMPReport/File").size(), 3);

    EXPECT_EQ(files[0]->fileName, QStringLiteral("Sales.fmp12"));
    EXPECT_EQ(files[0]->fileLink, QStringLiteral(".//Sales_fmp12.xml"));
    EXPECT_EQ(files[0]->filePath, QStringLiteral("/db/"));
    EXPECT_EQ(files[1]->fileName, QStringLiteral("Deep.fmp12"));
    EXPECT_EQ(files[2]->fileName, QStringLiteral("Sales.fmp12"));
    // Two files of one name give two distinct records, in the order they appear; records are not
    // merged by name.
    EXPECT_NE(files[0], files[2]);
    EXPECT_EQ(files[2]->filePath, QStringLiteral("/other/"));
    // The grand-totals entry is read like any other File element; with no link or path attributes
    // those fields are empty strings.
    EXPECT_EQ(files[3]->fileName, QStringLiteral("Grand Totals"));
    EXPECT_TRUE(files[3]->fileLink.isEmpty());
    EXPECT_TRUE(files[3]->filePath.isEmpty());

    for (const auto &file : files) {
        // Every record carries the same 14 keys whether or not its File element holds the matching
        // count element, so a key's presence says nothing about the XML.
        EXPECT_EQ(file->detailData.size(), 14) << file->fileName.toStdString();
        EXPECT_FALSE(file->xmlDocument.has_value());
    }
    // Stored exactly as written; a missing count element is empty text, and the
    // first of two count elements wins.
    EXPECT_EQ(files[0]->detailData.value(QStringLiteral("FILE_ScriptsCount")), QStringLiteral("+7"));
    EXPECT_EQ(files[0]->detailData.value(QStringLiteral("FILE_LayoutsCount")), QStringLiteral(" 4"));
    EXPECT_EQ(files[0]->detailData.value(QStringLiteral("FILE_ValueListsCount")), QStringLiteral("12.0"));
    EXPECT_TRUE(files[0]->detailData.contains(QStringLiteral("FILE_CustomMenusCount")));
    EXPECT_EQ(files[0]->detailData.value(QStringLiteral("FILE_CustomMenusCount")), QString());
    EXPECT_EQ(files[1]->detailData.value(QStringLiteral("FILE_ScriptsCount")), QString());
    EXPECT_EQ(files[2]->detailData.value(QStringLiteral("FILE_ScriptsCount")), QStringLiteral("5"));

    // Each record's text counts only if it is a strict integer. Scripts gives +7, empty, 5, empty,
    // which sums to 12. For Layouts, " 4" is skipped, so only Deep's 2 counts.
    EXPECT_EQ(detailDataTotal(files, QStringLiteral("FILE_ScriptsCount")), 12);  // +7 and 5
    EXPECT_EQ(detailDataTotal(files, QStringLiteral("FILE_BaseTablesCount")), 4); // 3, -1, 2
    EXPECT_EQ(detailDataTotal(files, QStringLiteral("FILE_LayoutsCount")), 2);    // " 4" skipped
    EXPECT_EQ(detailDataTotal(files, QStringLiteral("FILE_ValueListsCount")), 0); // 12.0 skipped
    // A key no record holds sums to 0 rather than failing.
    EXPECT_EQ(detailDataTotal(files, QStringLiteral("FILE_NoSuchKey")), 0);
}

TEST(XMLFileData, SummaryWithoutFilesGivesEmptyList)
{
    const XmlDocument summary = parseUtf8(R"(<FMPReport type="Summary"><Other/></FMPReport>)");
    EXPECT_TRUE(xmlFileDataListFromSummary(summary.node()).isEmpty());
    // A null XmlNode is accepted and gives an empty list as well.
    EXPECT_TRUE(xmlFileDataListFromSummary(XmlNode()).isEmpty());
    // Summing over no records gives 0.
    EXPECT_EQ(detailDataTotal({}, QStringLiteral("FILE_ScriptsCount")), 0);
}

TEST(XMLFileData, DetailDataTotalAddsOnlyStrictIntegers)
{
    const QString key = QStringLiteral("FILE_LayoutsCount");
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // Each text goes into one record on its own. Only an optional single sign followed by ASCII
    // digits counts, and leading zeros are allowed. A text outside the signed 64-bit range counts
    // as 0 rather than being clamped, unlike an overflowing sum.
    const struct {
        const char *text;
        qint64 expected;
    } cases[] = {
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"", 0},
        {"+", 0},
        {"-", 0},
        {" 1", 0},
        {"1 ", 0},
        {"1.0", 0},
        {"1e3", 0},
        {"0x10", 0},
        {"+-1", 0},
        {"9223372036854775807", max},
        {"9223372036854775808", 0},
        {"-9223372036854775808", min},
        {"-9223372036854775809", 0},
        {"99999999999999999999999", 0},
    };
    for (const auto &c : cases) {
        const XMLFileDataList files{recordWith(key, QString::fromUtf8(c.text))};
        EXPECT_EQ(detailDataTotal(files, key), c.expected) << '"' << c.text << '"';
    }
    // Non-ASCII digits are not base-10 digits here.
    EXPECT_EQ(detailDataTotal({recordWith(key, QStringLiteral("\u0663"))}, key), 0);
    // Sums that leave the range stay at its edge instead of wrapping.
    EXPECT_EQ(detailDataTotal({recordWith(key, QStringLiteral("9223372036854775807")), recordWith(key, QStringLiteral("1"))}, key),
              max);
}

TEST(XMLFileData, ReadsRealSummaryWithTwoFiles)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    QFile file(test::ddrSamplesDir() + QStringLiteral("/fmRouter/DDR/Summary.xml"));
    // ASSERT, because a file that failed to open would read as no data and give misleading
    // failures below.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const XmlDocument summary = parseUtf8(file.readAll());
    const XMLFileDataList files = xmlFileDataListFromSummary(summary.node());
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0]->fileName, QStringLiteral("00_DV-ENV-Store.fmp12"));
    EXPECT_EQ(files[0]->fileLink, QStringLiteral(".//00_DV-ENV-Store_fmp12.xml"));
    EXPECT_EQ(files[1]->fileName, QStringLiteral("03_DV_AI_Playground.fmp12"));
    EXPECT_EQ(files[1]->detailData.value(QStringLiteral("FILE_RelationshipsCount")), QStringLiteral("6"));
    // Both files' counts are added, so these totals cover the whole report, not one file.
    EXPECT_EQ(detailDataTotal(files, QStringLiteral("FILE_BaseTablesCount")), 12);
    EXPECT_EQ(detailDataTotal(files, QStringLiteral("FILE_CustomMenusCount")), 48);
}
