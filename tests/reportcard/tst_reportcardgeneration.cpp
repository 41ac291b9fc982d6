// Generating a whole report card: the query memory, the summary, the header
// and the order of items and blocks.
#include "reportcard/reportcardfixture.h"

#include "common/testpaths.h"
#include "model/xpathhelpers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;
using K = XMLQueryType;
using RC = ReportCardAggregator;

namespace {

// Builds the table catalog body passed to minimalReport: tables with ids and names 1..count, each
// with an empty field catalog, so tables(3) yields T1, T2 and T3 and tables(0) an empty catalog.
QByteArray tables(int count)
{
    QByteArray body = "<BaseTableCatalog>";
    for (int i = 1; i <= count; ++i)
        body += "<BaseTable id=\"" + QByteArray::number(i) + "\" name=\"T" + QByteArray::number(i)
            + "\"><FieldCatalog/></BaseTable>";
    return body + "</BaseTableCatalog>";
}

// Empty subclass so these tests run under their own suite name with the ReportCardTest fixture's
// helpers.
class GenerationTest : public ReportCardTest
{
};

TEST_F(GenerationTest, NoFilesGiveTheHeaderAndAnEmptySummary)
{
    const QueryControllerPtr controller = reportCardController({});
    RC &aggregator = controller->reportCardAggregator();
    // With no roots the card still carries a Summary block and a header, while the items list
    // stays empty.
    const auto [items, document] = aggregator.generateReportCardData({});
    EXPECT_TRUE(items.isEmpty());
    const QVariantList blocks = document.value(u"documentData"_s).toList();
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.first().toMap().value(u"kind"_s).toString(), u"Summary"_s);
    EXPECT_TRUE(blocks.first().toMap().value(u"rows"_s).toList().isEmpty());
    const QVariantMap header = document.value(u"headerData"_s).toMap();
    EXPECT_TRUE(header.value(u"title"_s).toString().isEmpty());
    // An average over zero files must not reach the JSON as NaN.
    EXPECT_FALSE(controller->reportCardForNodes({}).second.contains(u"NaN"_s));
}

TEST_F(GenerationTest, SummaryCountsEachFileAndAddsTotalAndAverage)
{
    // Files are given in the order b, a, B, holding 3, 4 and no tables, so the roots come back in
    // that order while the summary sorts its file rows.
    const QueryControllerPtr controller
        = reportCardController({ { u"b.fmp12"_s, minimalReport(u"b.fmp12"_s, tables(3)) },
            { u"a.fmp12"_s, minimalReport(u"a.fmp12"_s, tables(4)) }, { u"B.fmp12"_s, minimalReport(u"B.fmp12"_s) } });
    const XmlNodeList roots = reportRoots(controller);
    const auto [items, json] = controller->reportCardForNodes(roots);
    RC &aggregator = controller->reportCardAggregator();

    const auto summary = aggregator.generateSummaryBlock(roots);
    ASSERT_EQ(summary->summaryRows.size(), 5);
    QStringList names;
    for (const auto &row : summary->summaryRows)
        names.append(row->fileName);
    // The Total and average rows lead, then the file rows in case-sensitive order, where uppercase
    // B sorts before lowercase a and b.
    EXPECT_EQ(names, QStringList({ u"Total"_s, u"Average by File"_s, u"B.fmp12"_s, u"a.fmp12"_s, u"b.fmp12"_s }));
    // counts[0] is the table count: 3 + 4 + 0 = 7 in total and 7 / 3 on average.
    EXPECT_EQ(summary->summaryRows[0]->counts[0], 7.0);
    EXPECT_DOUBLE_EQ(summary->summaryRows[1]->counts[0], 7.0 / 3.0);
    EXPECT_EQ(summary->summaryRows[2]->counts[0], 0.0) << "a file without tables counts none, not the placeholder";
    EXPECT_EQ(summary->summaryRows[3]->counts[0], 4.0);
    // Every row, total and average included, has the same 26 cells, one per summary column.
    for (const auto &row : summary->summaryRows)
        EXPECT_EQ(row->browserItems.size(), 26);
    // Aggregate rows build each cell id from the column prefix, two underscores and a fixed row
    // key, and carry no XML node because they stand for no single file.
    EXPECT_EQ(summary->summaryRows[0]->browserItems[15]->idManual, u"MenuItems__VANTRELGRANDTOTAL"_s);
    EXPECT_EQ(summary->summaryRows[0]->browserItems[15]->code, K::customMenuItems_AGGREGATE);
    EXPECT_FALSE(summary->summaryRows[0]->browserItems[15]->xmlNode);
    EXPECT_EQ(summary->summaryRows[1]->browserItems[0]->idManual, u"Tables__VANTRELAVERAGE"_s);
    const BrowserItemPtr fileCell = summary->summaryRows[3]->browserItems[0];
    EXPECT_EQ(fileCell->idManual, u"Tables__a.fmp12"_s);
    EXPECT_EQ(fileCell->code, K::tables);
    // A file cell points at its own report root. a.fmp12 was loaded second, so its root is
    // roots[1] although it is the fourth row, and its details are not yet pulled.
    EXPECT_EQ(fileCell->xmlNode, roots[1]);
    EXPECT_FALSE(fileCell->detailsPulled);

    // The items open with the summary's cells, line by line.
    ASSERT_GE(items.size(), 130);
    EXPECT_EQ(items[0]->idManual, u"Tables__VANTRELGRANDTOTAL"_s);
    EXPECT_EQ(items[26]->idManual, u"Tables__VANTRELAVERAGE"_s);
    // The average 7 / 3 is written as a string with two decimals.
    EXPECT_TRUE(json.contains(u"\"tableCount\":\"2.33\""_s)) << qPrintable(json.left(400));
}

TEST_F(GenerationTest, HeaderNamesTheFileOrCountsTheFiles)
{
    // The second report carries only a version, with no export date or time, so that the blanks in
    // the header line show.
    const QueryControllerPtr controller
        = reportCardController({ { u"O'Neil.fmp12"_s, minimalReport(u"O'Neil.fmp12"_s) },
            { u"Two.fmp12"_s, "<FMPReport version=\"20.1\"><File name=\"Two.fmp12\"/></FMPReport>" } });
    const XmlNodeList roots = reportRoots(controller);
    RC &aggregator = controller->reportCardAggregator();
    // With one root the title names the file, and both lines come from that file's export data and
    // the aggregator's own version.
    const RC::HeaderMetadata one = aggregator.buildHeaderMetadata({ roots[0] });
    EXPECT_EQ(one.title, u"Report Card: O'Neil.fmp12"_s);
    EXPECT_EQ(one.line1, u"Metadata exported from FileMaker Pro Advanced version 19.4.1 on 1/2/2024 at 10:11:12"_s);
    EXPECT_EQ(one.line2, u"Data aggregated by Vantrel version 18.0.1"_s);
    // toDictionary escapes the title for HTML and turns the apostrophe into &#39;, while the
    // struct keeps it raw.
    EXPECT_EQ(one.toDictionary().value(u"title"_s).toString(), u"Report Card: O&#39;Neil.fmp12"_s);
    const RC::HeaderMetadata two = aggregator.buildHeaderMetadata({ roots[1], roots[0] });
    // With several roots the title counts them, and line1 is taken from the first root given, here
    // Two.fmp12, so the empty date and time leave "on  at ".
    EXPECT_EQ(two.title, u"Report Card: 2 Files"_s);
    EXPECT_EQ(two.line1, u"Metadata exported from FileMaker Pro Advanced version 20.1 on  at "_s);
}

TEST_F(GenerationTest, QueryMemoryKeepsTwoFilesOfOneNameApart)
{
    // Two files share the name Same but hold 2 and 5 tables, so results must be kept per root
    // node, not per file name.
    const QueryControllerPtr controller = reportCardController(
        { { u"Same"_s, minimalReport(u"Same"_s, tables(2)) }, { u"Same"_s, minimalReport(u"Same"_s, tables(5)) } });
    const XmlNodeList roots = reportRoots(controller);
    const auto [items, json] = controller->reportCardForNodes(roots);
    const RC &aggregator = controller->reportCardAggregator();
    // The 62 entries are two files of 31 queries each, as the single-file run below shows.
    EXPECT_EQ(aggregator.currentQueryMemory.memory().size(), 62);
    EXPECT_EQ(aggregator.currentQueryMemory.resultsForQuery(K::tables, roots[0]).size(), 2);
    EXPECT_EQ(aggregator.currentQueryMemory.resultsForQuery(K::tables, roots[1]).size(), 5);
    // The report card query itself is not kept in the memory, and a null node matches no file.
    EXPECT_TRUE(aggregator.currentQueryMemory.resultsForQuery(K::reportCard, roots[0]).isEmpty());
    EXPECT_TRUE(aggregator.currentQueryMemory.resultsForQuery(K::tables, XmlNode()).isEmpty());
    // Whole totals are written without decimals, so 2 + 5 gives "7".
    EXPECT_TRUE(json.contains(u"\"tableCount\":\"7\""_s));

    // A second report card starts from an empty memory.
    controller->reportCardForNodes({ roots[1] });
    // The memory was cleared before the second run, so only that one file's 31 entries remain.
    EXPECT_EQ(aggregator.currentQueryMemory.memory().size(), 31);
}

TEST_F(GenerationTest, CancelledGenerationGivesNothing)
{
    const QueryControllerPtr controller = reportCardController({ { u"A"_s, minimalReport(u"A"_s, tables(1)) } });
    RC &aggregator = controller->reportCardAggregator();
    const auto [items, document]
        = aggregator.generateReportCardData(reportRoots(controller), [&](int, int, const QString &stage) {
              if (stage == u"Summary")
                  aggregator.cancel();
          });
    EXPECT_TRUE(aggregator.wasCancelled());
    EXPECT_TRUE(items.isEmpty());
    EXPECT_TRUE(document.isEmpty());
}

} // namespace

namespace {

// The real exports beside the repository (skipped when absent): every card
// builds whole, with no figure that failed to compute.
TEST_F(GenerationTest, RealExportsGiveWholeCards)
{
    // The samples live outside the repository, and without them the test is skipped rather than
    // failed.
    const QString root = ddrSamplesDir();
    if (root.isEmpty())
        GTEST_SKIP() << "no DDR samples";
    int cards = 0;
    for (const QString &relative : { u"fmRouter/DDR/Summary.xml"_s,
             u"chiv-lib/complete_2017-11-18_7099e53/DDR/Summary.xml"_s, u"fmpvc/test_1/fmp_ddr/Summary.xml"_s }) {
        const QString summary = QDir(root).filePath(relative);
        // A missing sample is passed over, and the test is skipped below only when none was found.
        if (!QFile::exists(summary))
            continue;
        const QueryControllerPtr controller = loadDDRIntoController(summary);
        const auto [items, json] = controller->reportCardForNodes(reportRoots(controller));
        const QVariantMap document = QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
        // A whole card holds 20 blocks in its documentData.
        EXPECT_EQ(document.value(u"documentData"_s).toList().size(), 20) << relative.toStdString();
        // A figure that failed to compute would show in the JSON as nan or inf, quoted or
        // negative, and neither form may appear.
        for (const QString &number : { u"nan"_s, u"inf"_s })
            EXPECT_FALSE(json.contains(u'"' + number) || json.contains(u"-"_s + number)) << relative.toStdString();
        EXPECT_GT(items.size(), 100) << relative.toStdString();
        ++cards;
    }
    if (cards == 0)
        GTEST_SKIP() << "none of the samples found";
}

} // namespace
