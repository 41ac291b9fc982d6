/*
 * Tests the pure checks that an import relies on. They cover the text for a file size in
 * mebibytes, the pre-12 version warning, and whether a root element is a DDR summary or an XMLv2
 * template. They also cover the detail data read from a summary's root and the grand totals summed
 * over a summary's file records. Each test parses small XML literals and needs no files or event
 * loop.
 */
#include "common/testpaths.h"
#include "loading/fileload.h"
#include "loading/summarychecks.h"
#include "model/xmldocument.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Every literal passed here is well-formed, so the parse result always carries a document to
// dereference and copy out.
XmlDocument parsed(const char *xml)
{
    return *XmlDocument::parse(QByteArray(xml)).document;
}

} // namespace

// Each size is divided by 1048576: 3145728 gives 3.0 and 1572864 gives 1.5. Very small sizes
// switch to exponent form (100 bytes gives 9.536743e-05). 2684354560 does not fit a 32-bit int and
// checks that the qint64 path keeps 2560.0.
TEST(ImportChecks, FileSizeInMebibytes)
{
    const struct {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {3145728, "3.0 MB"},     {10485760, "10.0 MB"},     {1572864, "1.5 MB"},
        {1024, "0.0009765625 MB"}, {100, "9.536743e-05 MB"}, {0, "0.0 MB"},
        {2684354560, "2560.0 MB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fileSizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

// Only text that starts with a number (optionally negative) whose major part is below 12 warns. A
// leading "v" or space, letters inside the major part, and empty text do not warn, so an
// unreadable version never triggers the warning.
TEST(ImportChecks, VersionBefore12)
{
    const struct {
        const char *version;
        bool warns;
    } cases[] = {
        {"11.0v3", true}, {"11", true},     {"-3.0", true},  {"12.0", false}, {"18.0.1", false},
        {"", false},      {"v11.0", false}, {" 11.0", false}, {"11a.0", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isVersionBefore12(QString::fromLatin1(c.version)), c.warns) << c.version;
}

TEST(ImportChecks, SummaryRecognition)
{
    // The root must be named FMPReport and its type must match "Summary" case-sensitively. A
    // default document's null node is rejected rather than crashing.
    EXPECT_TRUE(isValidSummaryFile(parsed("<FMPReport type=\"Summary\"/>").node()));
    EXPECT_FALSE(isValidSummaryFile(parsed("<FMPReport type=\"summary\"/>").node()));
    EXPECT_FALSE(isValidSummaryFile(parsed("<Other type=\"Summary\"/>").node()));
    EXPECT_FALSE(isValidSummaryFile(XmlDocument().node()));

    // XMLv2 is recognised by an FMDynamicTemplate root with a non-empty version, whatever that
    // version is.
    EXPECT_TRUE(isXMLv2File(parsed("<FMDynamicTemplate version=\"2.2.0.0\"/>").node()));
    EXPECT_FALSE(isXMLv2File(parsed("<FMDynamicTemplate version=\"\"/>").node()));
    EXPECT_FALSE(isXMLv2File(parsed("<FMPReport version=\"2.2\"/>").node()));
}

TEST(ImportChecks, SummaryFileCountCountsOnlyTheRootsFileChildren)
{
    const XmlDocument summary = parsed(
        "<FMPReport type=\"Summary\" version=\"19.0\"><File name=\"A\" link=\".//A.xml\"/>"
        "<Group><File name=\"B\" link=\".//B.xml\"/></Group></FMPReport>");
    // SUMMARY_FileCount counts only File elements directly under the root, so the File nested in
    // Group is left out and the count is 1. An absent creation date reads as empty text.
    const DetailData data = summaryDetailData(summary.node());
    EXPECT_EQ(data.value(QStringLiteral("SUMMARY_FileCount")), QStringLiteral("1"));
    EXPECT_EQ(data.value(QStringLiteral("SUMMARY_CreationDate")), QString());
    // The record list, unlike the count, also picks up the nested File, giving 2 records.
    EXPECT_EQ(xmlFileDataListFromSummary(summary.node()).size(), 2);
}

TEST(ImportChecks, GrandTotalsUseTheFirstDatabaseFilesKeys)
{
    const XmlDocument summary = parsed(
        "<FMPReport type=\"Summary\">"
        "<File name=\"Totals\"><Scripts count=\"100\"/><Layouts count=\"100\"/><Accounts count=\"9\"/></File>"
        "<File name=\"A\" link=\".//A.xml\"><Scripts count=\"2\"/></File>"
        "<File name=\"B\" path=\"/x/\"><Scripts count=\"3\"/><Layouts count=\"4\"/></File>"
        "</FMPReport>");
    const XMLFileDataList records = xmlFileDataListFromSummary(summary.node());
    // "Totals" has neither link nor path, so only A and B count as database files. Their scripts
    // sum to 2+3=5 and their layouts to 4, ignoring the totals entry's 100.
    EXPECT_EQ(databaseFileCount(records), 2);
    const DetailData totals = grandTotalsDetailData(records);
    EXPECT_EQ(totals.value(QStringLiteral("FILE_ScriptsCount")), QStringLiteral("5"));
    EXPECT_EQ(totals.value(QStringLiteral("FILE_LayoutsCount")), QStringLiteral("4"));
    // No database file states a count: a total of 0, not the totals line's 9.
    EXPECT_EQ(totals.value(QStringLiteral("FILE_AccountsCount")), QStringLiteral("0"));
    // The totals always carry the same 14 keys; with no records at all the result is empty
    // instead.
    EXPECT_EQ(totals.size(), 14);

    EXPECT_TRUE(grandTotalsDetailData(XMLFileDataList()).isEmpty());
}
