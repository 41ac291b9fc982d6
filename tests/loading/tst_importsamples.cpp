/*
 * Loads real DDR sample exports through ImportHarness and checks the browser tree and issue log
 * each one produces. The sweep test opens every Summary.xml found under the samples folder. It
 * expects every entry under Single Files to be a healthy or damaged file, and each healthy one to
 * carry a version. An issue line is allowed only for the two known-bad samples. The other two
 * tests pin those samples exactly: a summary naming a report that is not on disk, and a truncated
 * report that parses only in recover mode.
 */
#include "importharness.h"

#include <gtest/gtest.h>

#include <QtCore/QDirIterator>

using namespace vantrel;
using namespace vantrel::test;

namespace {

QStringList sampleSummaries()
{
    QStringList summaries;
    // Matches the exact name Summary.xml at any depth; QDirIterator gives no defined order, so the
    // list is sorted to keep runs and failure traces stable.
    QDirIterator it(ddrSamplesDir(), {QStringLiteral("Summary.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        summaries.append(it.next());
    summaries.sort();
    return summaries;
}

} // namespace

TEST(ImportSamples, EveryRealSummaryLoads)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QStringList summaries = sampleSummaries();
    // A floor on the count, so a wrong or emptied samples folder fails instead of passing with no
    // iterations.
    ASSERT_GE(summaries.size(), 10);
    for (const QString &summary : summaries) {
        SCOPED_TRACE(summary.toStdString());
        ImportHarness h;
        ASSERT_TRUE(h.open(summary));
        // One open must finish exactly one load.
        ASSERT_EQ(h.done, 1);
        const BrowserItemList files = h.singleFiles()->children;
        ASSERT_FALSE(files.isEmpty());
        for (const BrowserItemPtr &item : files) {
            EXPECT_TRUE(item->code == XMLQueryType::file || item->code == XMLQueryType::file_DAMAGED);
            if (item->code == XMLQueryType::file) {
                EXPECT_FALSE(item->detailData.value(QStringLiteral("FILE_Version")).isEmpty());
            }
        }
        // The expected issue count comes from the path: a summary under fmRouter or under a
        // truncated folder must log one line, any other summary none.
        const bool missingReport = summary.contains(QStringLiteral("fmRouter"));
        const bool truncated = summary.contains(QStringLiteral("truncated"));
        EXPECT_EQ(h.issueLines().size(), missingReport || truncated ? 1 : 0) << h.state.importXMLIssueLog.toStdString();
    }
}

TEST(ImportSamples, SummaryNamingAnAbsentReportGivesOneDamagedFile)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    ImportHarness h;
    const QString summary = ddrSamplesDir() + QStringLiteral("/fmRouter/DDR/Summary.xml");
    ASSERT_TRUE(h.open(summary));

    ASSERT_EQ(h.state.browserContent.first()->name, QStringLiteral("Results"));
    const BrowserItemPtr present = h.fileItem(QStringLiteral("00_DV-ENV-Store.fmp12"));
    const BrowserItemPtr absent = h.fileItem(QStringLiteral("03_DV_AI_Playground.fmp12"));
    ASSERT_TRUE(present && absent);
    EXPECT_EQ(present->code, XMLQueryType::file);
    EXPECT_EQ(present->detailData.value(QStringLiteral("FILE_Version")), QStringLiteral("22.0.2"));
    EXPECT_EQ(absent->code, XMLQueryType::file_DAMAGED);
    // The issue line is the missing report's file name, the fixed ISSUE text, then the full path
    // the summary pointed to.
    EXPECT_EQ(h.state.importXMLIssueLog,
              QStringLiteral("03_DV_AI_Playground_fmp12.xml ISSUE: File could not be loaded from designated location: ")
                  + ddrSamplesDir() + QStringLiteral("/fmRouter/DDR/03_DV_AI_Playground_fmp12.xml"));
}

TEST(ImportSamples, TruncatedReportLoadsInRecoverModeWithOneIssueLine)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QString folder = ddrSamplesDir() + QStringLiteral("/chiv-lib/truncated_HEAD_a0bfc24/DDR");
    const QString report = folder + QStringLiteral("/chiv-lib_fmp12.xml");
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Parsing the report directly first proves the sample really needs recovery, so the import
    // below exercises that path; the direct parser's error text is reused later to check the issue
    // line.
    const XmlParseResult direct = XmlDocument::parse(file.readAll());
    ASSERT_TRUE(direct.ok() && direct.recovered);

    ImportHarness h;
    ASSERT_TRUE(h.open(folder + QStringLiteral("/Summary.xml")));
    const BrowserItemPtr item = h.fileItem(QStringLiteral("chiv-lib.fmp12"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->code, XMLQueryType::file);
    // A non-null node shows the recovered document is attached even though an issue was logged.
    EXPECT_FALSE(item->xmlNode.isNull());

    const QStringList lines = h.issueLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("chiv-lib_fmp12.xml ISSUE: ")));
    EXPECT_TRUE(lines.first().contains(report));
    EXPECT_TRUE(lines.first().contains(direct.error)) << lines.first().toStdString();
    ASSERT_EQ(h.alerts.shown().size(), 1);
    EXPECT_EQ(h.alerts.shown().first().message, QStringLiteral("XML Issues Found!"));
}
