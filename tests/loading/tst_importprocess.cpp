/*
 * Runs whole imports through ImportHarness against fixture folders and checks everything the
 * window ends up with. That covers the browser tree and its item codes, the per-file records, the
 * issue log and its single alert, and the grand totals. It also covers the server's TopCallStats
 * log, refusals of files that are not summaries, the open-panel sheet, and the progress bar.
 * h.open returns once the import has completed, while readFromPath, reloadFromSummary and
 * chooseTargetXMLFile only start one. Tests that supersede a running import must therefore spin
 * the event loop and drain the thread pool before asserting, so that stale work has had its chance
 * to land.
 */
#include "importharness.h"

#include "model/relationshipmap.h"
#include "platform/dispatch.h"
#include "topcallstats/topcallstatsprovider.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>

#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Shared by three refusal cases: a file that is not a summary, a missing summary and a report
// picked in error all get this same text.
const QString kInvalidSummaryText = QStringLiteral("The provided file is not a valid FileMaker DDR Summary.xml file.");

// Flattens items to their names so tree order can be compared as one list.
QStringList names(const BrowserItemList &items)
{
    QStringList result;
    for (const BrowserItemPtr &item : items)
        result.append(item->name);
    return result;
}

// Lets every task of the pool end and their hops reach the main thread, so a
// superseded import has had every chance to interfere.
void drainSupersededWork()
{
    QThreadPool::globalInstance()->waitForDone();
    bool flushed = false;
    // The marker is queued only after every pool task has ended, and processEventsUntil keeps
    // spinning the loop until it has run.
    Dispatch::runOnMain([&] { flushed = true; });
    processEventsUntil([&] { return flushed; });
}

// Linear search by fileName that returns nullptr when absent; callers ASSERT on the result before
// using it.
XMLFileDataPtr recordNamed(const DocumentState &state, const QString &name)
{
    for (const XMLFileDataPtr &record : state.myQueryController->xmlFileDataArray()) {
        if (record->fileName == name)
            return record;
    }
    return nullptr;
}

} // namespace

TEST(ImportProcess, MultiFileSummaryLoadsEveryFileAndMarksTheDamagedOnes)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("multi/Summary.xml"))));
    ASSERT_EQ(h.done, 1);

    ASSERT_EQ(names(h.state.browserContent), QStringList{QStringLiteral("Results")});
    EXPECT_EQ(names(h.state.browserContent.first()->children),
              (QStringList{QStringLiteral("Single Files"), QStringLiteral("All Files")}));

    const BrowserItemList files = h.singleFiles()->children;
    // The expected order is case-insensitive and numeric-aware (File1, file2, File10), and Grand
    // Totals sorts by its name like any other entry.
    EXPECT_EQ(names(files), (QStringList{QStringLiteral("Broken.fmp12"), QStringLiteral("Escape.fmp12"),
                                         QStringLiteral("File1.fmp12"), QStringLiteral("file2.fmp12"),
                                         QStringLiteral("File10.fmp12"), QStringLiteral("Grand Totals")}));
    // Broken cannot be parsed, Escape's link leaves the folder and File1's report is missing: all
    // three are damaged, yet all still get items.
    const QList<XMLQueryType> expectedCodes = {XMLQueryType::file_DAMAGED, XMLQueryType::file_DAMAGED,
                                               XMLQueryType::file_DAMAGED, XMLQueryType::file,
                                               XMLQueryType::file,         XMLQueryType::file_GRANDTOTAL};
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(files.at(i)->code, expectedCodes.at(i)) << files.at(i)->name.toStdString();
    EXPECT_EQ(h.fileItem(QStringLiteral("File1.fmp12"))->tooltip, QStringLiteral("File was missing or damaged"));
    EXPECT_EQ(h.fileItem(QStringLiteral("Grand Totals"))->tooltip,
              QStringLiteral("Grand Totals of each column across all the processed files"));
    // The controller's file list and the tree's "Single Files" children must be the same items,
    // not separate copies of them.
    EXPECT_EQ(h.state.myQueryController->browserItemFileList(), files);
    // Six records: five database files plus the Grand Totals record.
    EXPECT_EQ(h.state.myQueryController->xmlFileDataArray().size(), 6);

    // The link that leaves the summary's folder names a readable report, and
    // it must not have been read.
    EXPECT_TRUE(QFileInfo::exists(importFixture(QStringLiteral("outside_fmp12.xml"))));
    const XMLFileDataPtr escape = recordNamed(h.state, QStringLiteral("Escape.fmp12"));
    ASSERT_TRUE(escape);
    // The escaping file has no document and its item a null node: the readable report outside the
    // folder was never parsed.
    EXPECT_FALSE(escape->xmlDocument.has_value());
    EXPECT_TRUE(h.fileItem(QStringLiteral("Escape.fmp12"))->xmlNode.isNull());

    const XMLFileDataPtr totals = recordNamed(h.state, QStringLiteral("Grand Totals"));
    ASSERT_TRUE(totals);
    // The totals record carries a document but reports a size of 0 and an empty relationship map,
    // so code reading records need not special-case it.
    EXPECT_TRUE(totals->xmlDocument.has_value());
    EXPECT_EQ(totals->byteSize, 0);
    EXPECT_TRUE(totals->tableOccurrenceRelationshipMap->tableOccurrenceMapArray.isEmpty());
}

TEST(ImportProcess, LoadedFileItemCarriesReportFactsOptionsAndRelationshipMap)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("multi/Summary.xml"))));
    const BrowserItemPtr item = h.fileItem(QStringLiteral("File10.fmp12"));
    ASSERT_TRUE(item);
    const XMLFileDataPtr record = recordNamed(h.state, QStringLiteral("File10.fmp12"));
    ASSERT_TRUE(record && record->xmlDocument);

    // The item points at the root node of the record's own parsed document.
    EXPECT_EQ(item->xmlNode, record->xmlDocument->node());
    const qint64 size = QFileInfo(importFixture(QStringLiteral("multi/File10_fmp12.xml"))).size();
    // byteSize is the report's size on disk, and FILE_SizeBytes repeats it as plain digits, while
    // FILE_Size is the formatted " MB" text.
    EXPECT_EQ(record->byteSize, size);
    const DetailData &data = item->detailData;
    EXPECT_EQ(data.value(QStringLiteral("FILE_ScriptsCount")), QStringLiteral("7"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_CreationDate")), QStringLiteral("3/4/2024"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_CreationTime")), QStringLiteral("9:14:58 AM"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_Type")), QStringLiteral("Report"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_Version")), QStringLiteral("19.6.1"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_SizeBytes")), QString::number(size));
    EXPECT_TRUE(data.value(QStringLiteral("FILE_Size")).endsWith(QStringLiteral(" MB")));
    EXPECT_EQ(data.value(QStringLiteral("FILE_OptionsEncryption")), QStringLiteral("True"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_RequireAdminToConnect")), QStringLiteral("True"));

    // The relationship map is built from the loaded report: two table occurrences joined by one
    // relationship.
    EXPECT_EQ(record->tableOccurrenceRelationshipMap->tableOccurrenceMapArray.size(), 2);
    EXPECT_EQ(record->tableOccurrenceRelationshipMap->relationshipMapArray.size(), 1);

    // A damaged file keeps only the summary's counts.
    const BrowserItemPtr damaged = h.fileItem(QStringLiteral("File1.fmp12"));
    // Without a readable report, the item has only the 14 count keys, and "12.0" is kept exactly
    // as the summary wrote it.
    EXPECT_EQ(damaged->detailData.size(), 14);
    EXPECT_EQ(damaged->detailData.value(QStringLiteral("FILE_ScriptsCount")), QStringLiteral("12.0"));
}

TEST(ImportProcess, EveryProblemBecomesOneIssueLineShownInOneAlert)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("multi/Summary.xml"))));
    const QString folder = QFileInfo(importFixture(QStringLiteral("multi/Summary.xml"))).path();

    // Sorted so this test checks content only; the order is checked by
    // IssueLinesFollowTheSummarysOrderOnEveryLoad.
    QStringList lines = h.issueLines();
    lines.sort();
    ASSERT_EQ(lines.size(), 3) << h.state.importXMLIssueLog.toStdString();
    // Only the prefix is compared, because the parser's own message follows in parentheses. Loaded
    // files are named by their report file, while the escaping one is named by its summary entry.
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Broken_fmp12.xml ISSUE: File could not be parsed as XML: ")
                                       + folder + QStringLiteral("/Broken_fmp12.xml (")))
        << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), QStringLiteral("Escape.fmp12 ISSUE: File link leaves the summary's folder and was not "
                                          "read: .//../outside_fmp12.xml"));
    EXPECT_EQ(lines.at(2), QStringLiteral("File1_fmp12.xml ISSUE: File could not be loaded from designated location: ")
                               + folder + QStringLiteral("/File1_fmp12.xml"));

    // All three problems arrive in one Ok alert whose informative text is the whole log.
    const auto shown = h.alerts.shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().kind, RecordingAlerts::Kind::Ok);
    EXPECT_EQ(shown.first().message, QStringLiteral("XML Issues Found!"));
    EXPECT_EQ(shown.first().informative, h.state.importXMLIssueLog);
}

TEST(ImportProcess, IssueLinesFollowTheSummarysOrderOnEveryLoad)
{
    // Five files, four of them not usable for different reasons (each load
    // takes its own time), listed out of alphabetical order: the log and its
    // alert list them in the summary's order, load after load.
    const QString summary = fixturePath(QStringLiteral("probe/order/Summary.xml"));
    const QStringList openings{QStringLiteral("Zeta_fmp12.xml ISSUE: File could not be loaded"),
                               QStringLiteral("Summary.xml ISSUE: File is a DDR summary"),
                               QStringLiteral("Alpha.fmp12 ISSUE: File link leaves the summary's folder"),
                               QStringLiteral("Beta_fmp12.xml ISSUE: File could not be loaded")};
    // Twenty loads, because the per-file loads finish in an order that varies with timing; one
    // lucky run would not prove the order.
    for (int load = 0; load < 20; ++load) {
        ImportHarness h;
        ASSERT_TRUE(h.open(summary));
        const QStringList lines = h.issueLines();
        ASSERT_EQ(lines.size(), openings.size()) << h.state.importXMLIssueLog.toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i)
            ASSERT_TRUE(lines.at(i).startsWith(openings.at(i))) << "load " << load << ": " << lines.at(i).toStdString();
        ASSERT_EQ(h.alerts.shown().size(), 1);
        // The alert's text is the log's lines joined with carriage returns.
        EXPECT_EQ(h.alerts.shown().first().informative, lines.join(QLatin1Char('\r')));
    }
}

TEST(ImportProcess, ClosedWindowGetsNoIssueAlertAndNoBrowserSteps)
{
    ImportHarness h;
    // With no table view and no browser, the log is still collected, but no alert is shown and the
    // browser is never asked to reload.
    h.host.tableViewPresent = false;
    h.host.browserPresent = false;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("multi/Summary.xml"))));
    EXPECT_EQ(h.issueLines().size(), 3);
    EXPECT_TRUE(h.alerts.shown().isEmpty());
    EXPECT_FALSE(h.host.calls.contains(QStringLiteral("reload 0")));
}

TEST(ImportProcess, GrandTotalsLeaveTheSummarysOwnTotalsEntryOut)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("multi/Summary.xml"))));
    const DetailData &root = h.singleFiles()->detailData;

    // The "Single Files" root holds 5 summary keys plus the 14 grand-total keys.
    EXPECT_EQ(root.value(QStringLiteral("SUMMARY_Type")), QStringLiteral("Summary"));
    EXPECT_EQ(root.value(QStringLiteral("SUMMARY_Version")), QStringLiteral("19.6.1"));
    EXPECT_EQ(root.value(QStringLiteral("SUMMARY_CreationDate")), QStringLiteral("3/4/2024"));
    EXPECT_EQ(root.value(QStringLiteral("SUMMARY_CreationTime")), QStringLiteral("9:15:00 AM"));
    EXPECT_EQ(root.value(QStringLiteral("SUMMARY_FileCount")), QStringLiteral("6"));
    // 7 + "+5" + 1; "12.0" and a missing count add nothing, nor does the
    // summary's own totals line (13).
    EXPECT_EQ(root.value(QStringLiteral("FILE_ScriptsCount")), QStringLiteral("13"));
    EXPECT_EQ(root.value(QStringLiteral("FILE_BaseTablesCount")), QStringLiteral("8"));
    EXPECT_EQ(root.value(QStringLiteral("FILE_AccountsCount")), QStringLiteral("7"));
    EXPECT_EQ(root.size(), 5 + 14);

    // The second child of "Results" is "All Files". It shows the same totals and is already marked
    // as pulled, so nothing is computed again when it is selected.
    const BrowserItemPtr allFiles = h.state.browserContent.first()->children.at(1);
    EXPECT_EQ(allFiles->code, XMLQueryType::aggregates);
    EXPECT_EQ(allFiles->detailData, root);
    EXPECT_TRUE(allFiles->detailsPulled);
}

TEST(ImportProcess, OneDatabaseFileBesideATotalsEntryGetsNoAllFilesAndNoResults)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("single/Summary.xml"))));
    ASSERT_EQ(h.done, 1);

    // With a single database file there is no "Results" level and no "All Files" item: the root
    // itself is "Single Files" with code files.
    ASSERT_EQ(names(h.state.browserContent), QStringList{QStringLiteral("Single Files")});
    EXPECT_EQ(h.state.browserContent.first()->code, XMLQueryType::files);
    EXPECT_EQ(names(h.singleFiles()->children),
              (QStringList{QStringLiteral("Grand Totals"), QStringLiteral("Solo.fp7")}));
    // The totals equal the one file's own count.
    EXPECT_EQ(h.singleFiles()->detailData.value(QStringLiteral("FILE_BaseTablesCount")), QStringLiteral("1"));
}

TEST(ImportProcess, OldVersionWarnsAndStillLoads)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("single/Summary.xml"))));
    // The pre-12 warning is an Ok alert, and the file below still loads as a normal file item.
    const auto shown = h.alerts.shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().kind, RecordingAlerts::Kind::Ok);
    EXPECT_EQ(shown.first().message, QStringLiteral("Warning..."));
    EXPECT_EQ(shown.first().informative,
              QStringLiteral("This DDR was generated by a FileMaker version before 12.  Vantrel has not been "
                             "substantively tested with FileMaker 11 and earlier.  Good luck."));
    EXPECT_EQ(h.fileItem(QStringLiteral("Solo.fp7"))->code, XMLQueryType::file);
}

TEST(ImportProcess, TopCallStatsLogBesideTheSummaryIsLoaded)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("single/Summary.xml"))));
    // The log lying beside the summary is parsed into lines; the start time stays as text.
    const TopCallStatsLineList &lines = h.state.myQueryController->topCallStatsProvider().topCallStatsLines;
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.first()->clientUser(), QStringLiteral("Anna"));
    EXPECT_EQ(lines.first()->fileName(), QStringLiteral("Solo.fmp12"));
    EXPECT_EQ(lines.first()->startTime(), QStringLiteral("10.5"));

    // The multi fixture folder has no such log, so the line list is empty and no error is raised.
    ImportHarness without;
    ASSERT_TRUE(without.open(importFixture(QStringLiteral("multi/Summary.xml"))));
    EXPECT_TRUE(without.state.myQueryController->topCallStatsProvider().topCallStatsLines.isEmpty());
}

// What the server's log beside the summary met is the log's own alert; the
// DDR's XML is fine, so there is no XML alert.
TEST(ImportProcess, ServerLogIssuesHaveAnAlertOfTheirOwn)
{
    // The fixture is copied to a temporary folder so the log can be altered without touching the
    // shared fixture.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir single = QFileInfo(importFixture(QStringLiteral("single/Summary.xml"))).dir();
    for (const QString &name : {QStringLiteral("Summary.xml"), QStringLiteral("Solo_fp7.xml")})
        ASSERT_TRUE(QFile::copy(single.filePath(name), folder.filePath(name)));
    QFile log(folder.filePath(QStringLiteral("TopCallStats.log")));
    QFile original(single.filePath(QStringLiteral("TopCallStats.log")));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && log.open(QIODevice::WriteOnly));
    // The appended line has two tab-separated fields and becomes the log's fourth line. It is
    // skipped, and the two good lines still load.
    log.write(original.readAll() + "a line\tcut short\n");
    log.close();

    ImportHarness h;
    ASSERT_TRUE(h.open(folder.filePath(QStringLiteral("Summary.xml"))));
    EXPECT_EQ(h.state.myQueryController->topCallStatsProvider().topCallStatsLines.size(), 2);
    // A bad log line touches only the log's own alert, never the XML issue log.
    EXPECT_TRUE(h.state.importXMLIssueLog.isEmpty()) << h.state.importXMLIssueLog.toStdString();
    // The fixture's DDR is of FileMaker 11, which has its own warning first.
    const auto shown = h.alerts.shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.first().message, QStringLiteral("Warning..."));
    EXPECT_EQ(shown.last().message, QStringLiteral("TopCallStats.log Issues Found!"));
    EXPECT_EQ(shown.last().informative,
              QStringLiteral("TopCallStats.log line 4: 2 fields instead of 12; the line is skipped."));
}

// A server log that is a pipe would be waited on for ever: it is refused
// like a report that is no file, and the import ends.
TEST(ImportProcess, AServerLogThatIsNoFileIsRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir single = QFileInfo(importFixture(QStringLiteral("single/Summary.xml"))).dir();
    for (const QString &name : {QStringLiteral("Summary.xml"), QStringLiteral("Solo_fp7.xml")})
        ASSERT_TRUE(QFile::copy(single.filePath(name), folder.filePath(name)));
    const QString log = folder.filePath(QStringLiteral("TopCallStats.log"));
    // A named pipe sits where the log is expected; reading it would block until a writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);

    ImportHarness h;
    ASSERT_TRUE(h.open(folder.filePath(QStringLiteral("Summary.xml"))));
    // The pipe is refused before any read is attempted, so no lines load, and the refusal names
    // the full path.
    EXPECT_TRUE(h.state.myQueryController->topCallStatsProvider().topCallStatsLines.isEmpty());
    const auto shown = h.alerts.shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().message, QStringLiteral("TopCallStats.log Issues Found!"));
    EXPECT_EQ(shown.last().informative,
              QStringLiteral("TopCallStats.log ISSUE: The log could not be read (it is not a regular file): ") + log);
}

TEST(ImportProcess, SummaryWithoutFilesCompletesAtOnceAndSaysSo)
{
    ImportHarness h;
    const QString summary = importFixture(QStringLiteral("empty/Summary.xml"));
    ASSERT_TRUE(h.open(summary));
    // An empty summary still completes once, leaving "Single Files" with no children. The root's
    // detail data holds only the 5 summary keys, because the totals of no records are empty.
    ASSERT_EQ(h.done, 1);
    ASSERT_EQ(names(h.state.browserContent), QStringList{QStringLiteral("Single Files")});
    EXPECT_TRUE(h.singleFiles()->children.isEmpty());
    EXPECT_EQ(h.singleFiles()->detailData.size(), 5);
    EXPECT_EQ(h.issueLines(),
              QStringList{QStringLiteral("Summary.xml ISSUE: The summary lists no database files: ") + summary});
    ASSERT_EQ(h.alerts.shown().size(), 1);
    EXPECT_EQ(h.alerts.shown().first().message, QStringLiteral("XML Issues Found!"));
}

// name labels the generated test; issueLine says whether the refusal also writes one line to the
// issue log, which only the missing summary does.
struct RefusalCase {
    const char *name;
    const char *summary;
    QString text;
    bool issueLine;
};

// GoogleTest prints a failing parameter with this, showing the case name instead of the struct's
// raw bytes.
void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class SummaryRefusal : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(SummaryRefusal, ShowsTheRefusalAndLeavesTheWindowEmpty)
{
    const RefusalCase &c = GetParam();
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QString::fromLatin1(c.summary))));
    // A refusal counts as refused and never as done.
    EXPECT_EQ(h.refused, 1);
    EXPECT_EQ(h.done, 0);

    const auto shown = h.alerts.shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().kind, RecordingAlerts::Kind::Cancel);
    EXPECT_EQ(shown.first().message, QStringLiteral("Error..."));
    EXPECT_EQ(shown.first().informative, c.text);

    // A refusal leaves no browser content, no remembered summary path and no target folder, so a
    // later refresh has nothing to reload.
    EXPECT_TRUE(h.state.browserContent.isEmpty());
    EXPECT_FALSE(h.state.sourceSummaryImportPath.has_value());
    EXPECT_TRUE(h.state.fileFolderTargetPath.isEmpty());
    EXPECT_EQ(h.issueLines().size(), c.issueLine ? 1 : 0);

    // Opened from a file: the open sheet does not come back. The bar is
    // hidden by a deferral started after the refusal's own, so by then the
    // sheet would have been asked for.
    ASSERT_TRUE(processEventsUntil([&] { return h.host.bar.hidden; }));
    EXPECT_TRUE(h.host.openPanelRequests.isEmpty());
}

// The case names double as the generated test names.
INSTANTIATE_TEST_SUITE_P(
    ImportProcess, SummaryRefusal,
    ::testing::Values(
        RefusalCase{"NotASummary", "notsummary/Summary.xml", kInvalidSummaryText, false},
        RefusalCase{"XMLv2Grammar", "xmlv2/Summary.xml",
                    QStringLiteral("The provided file uses the new XMLv2 format introduced in FileMaker Pro 18, "
                                   "which Vantrel does not yet support.  Please export your DDR using the Tools -> "
                                   "Database Design Report\u2026 menu item."),
                    false},
        RefusalCase{"MissingSummary", "nowhere/Summary.xml", kInvalidSummaryText, true},
        RefusalCase{"ReportPickedInError", "multi/File10_fmp12.xml", kInvalidSummaryText, false}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST(ImportProcess, UntitledWindowAsksAgainAfterARefusal)
{
    ImportHarness h;
    // The sheet is answered in turn: first with a file that is not a summary, then with a cancel.
    h.host.openPanelAnswers = {importFixture(QStringLiteral("notsummary/Summary.xml")), std::nullopt};
    // Loading the window with no file behind it raises the open sheet. The refusal raises it once
    // more, so two requests are expected.
    h.process.windowControllerDidLoadNib();
    ASSERT_TRUE(processEventsUntil([&] { return h.host.openPanelRequests.size() == 2; }));

    // The sheet limits its choice to xml files in either case.
    const OpenSummaryPanelRequest request = h.host.openPanelRequests.first();
    EXPECT_EQ(request.allowedFileTypes, (QStringList{QStringLiteral("xml"), QStringLiteral("XML")}));
    EXPECT_EQ(request.message,
              QStringLiteral("Select the Summary.xml file for the target DDR.  It will likely be the smallest file."));
    EXPECT_EQ(request.title, QStringLiteral("Open DDR Summary..."));
    EXPECT_EQ(h.refused, 1);

    // The second sheet was cancelled: the window stays empty.
    EXPECT_TRUE(h.state.browserContent.isEmpty());
    EXPECT_EQ(h.done, 0);
}

// The bar turns while the sheet is up; a cancelled sheet leaves the window
// empty and nothing turning, and says so to whoever shows the window.
TEST(ImportProcess, CancelledSheetLeavesNothingLoading)
{
    ImportHarness h;
    h.host.openPanelAnswers = {std::nullopt};
    QList<bool> ended;
    // openPanelEnded reports whether a file was chosen; a cancel reports false exactly once.
    QObject::connect(&h.process, &ImportProcess::openPanelEnded, [&](bool chosen) { ended.append(chosen); });
    h.process.windowControllerDidLoadNib();
    ASSERT_TRUE(processEventsUntil([&] { return h.host.openPanelRequests.size() == 1; }));
    bool settled = false;
    // The marker is queued after the cancel, so once it has run the bar's deferred updates have
    // too.
    Dispatch::runOnMain([&] { settled = true; });
    ASSERT_TRUE(processEventsUntil([&] { return settled; }));
    EXPECT_TRUE(h.state.browserContent.isEmpty());
    EXPECT_EQ(ended, QList<bool>{false});
    EXPECT_FALSE(h.host.bar.indeterminate);
    EXPECT_FALSE(h.host.bar.animating);
    EXPECT_TRUE(h.host.bar.hidden);
    EXPECT_EQ(h.done, 0);
}

TEST(ImportProcess, ProgressRunsFromTwoToOneHundredAndHides)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("single/Summary.xml"))));
    // The bar is driven by hops queued to the main thread, the last of them
    // queued by the completion itself, so it is only settled once hidden.
    ASSERT_TRUE(processEventsUntil([&] { return h.host.bar.hidden; }));
    // The bar ends as a determinate 0 to 100 range at its maximum, and neither spins nor animates.
    EXPECT_EQ(h.host.bar.minimum, 0);
    EXPECT_EQ(h.host.bar.maximum, 100);
    EXPECT_EQ(h.host.bar.current, 100);
    EXPECT_FALSE(h.host.bar.indeterminate);
    EXPECT_FALSE(h.host.bar.animating);
}

TEST(ImportProcess, RefreshDuringALoadDropsTheFirstLoadsResults)
{
    ImportHarness h;
    const QString summary = importFixture(QStringLiteral("multi/Summary.xml"));
    // readFromPath only starts the import, unlike h.open, so the refresh below lands while loads
    // may still be running.
    h.process.readFromPath(summary);
    // Some loads of the first import may have finished, on a fast machine even
    // all of them; none still running when the refresh starts may count.
    QCoreApplication::processEvents();
    const int doneBeforeRefresh = h.done;
    const auto alertsBeforeRefresh = h.alerts.shown().size();
    h.process.reloadFromSummary();
    ASSERT_TRUE(processEventsUntil([&] { return h.done > doneBeforeRefresh; }));
    drainSupersededWork();

    // Exactly one more completion, six records rather than twelve, and one more alert: nothing of
    // the superseded load survives the drain.
    EXPECT_EQ(h.done, doneBeforeRefresh + 1);
    EXPECT_EQ(h.state.myQueryController->xmlFileDataArray().size(), 6);
    EXPECT_EQ(h.singleFiles()->children.size(), 6);
    EXPECT_EQ(h.issueLines().size(), 3);
    EXPECT_EQ(h.alerts.shown().size(), alertsBeforeRefresh + 1);
    // Items hold their controller weakly; each must point at the controller of the refresh.
    for (const BrowserItemPtr &item : h.singleFiles()->children)
        EXPECT_EQ(item->queryController.lock(), h.state.myQueryController);
}

TEST(ImportProcess, NewImportDuringALoadShowsOnlyTheNewSummary)
{
    ImportHarness h;
    h.process.readFromPath(importFixture(QStringLiteral("multi/Summary.xml")));
    // A different summary is chosen while the multi load runs; that load never completes, and its
    // damaged files add no issue lines.
    h.process.chooseTargetXMLFile(importFixture(QStringLiteral("single/Summary.xml")));
    ASSERT_TRUE(processEventsUntil([&] { return h.done >= 1; }));
    drainSupersededWork();

    EXPECT_EQ(h.done, 1);
    EXPECT_EQ(names(h.state.browserContent), QStringList{QStringLiteral("Single Files")});
    EXPECT_EQ(names(h.singleFiles()->children),
              (QStringList{QStringLiteral("Grand Totals"), QStringLiteral("Solo.fp7")}));
    EXPECT_EQ(h.state.myQueryController->xmlFileDataArray().size(), 2);
    EXPECT_TRUE(h.state.importXMLIssueLog.isEmpty());
}

TEST(ImportProcess, RefreshKeepsTableColumnsAndStartsFromANewController)
{
    ImportHarness h;
    ASSERT_TRUE(h.open(importFixture(QStringLiteral("single/Summary.xml"))));
    const QueryControllerPtr first = h.state.myQueryController;
    // Table columns are set on the first controller to see whether the refresh carries them over.
    first->setTableColumns({QVariantMap{{QStringLiteral("identifier"), QStringLiteral("FILE_Size")}}});
    h.process.reloadFromSummary();
    ASSERT_TRUE(processEventsUntil([&] { return h.done == 2; }));

    // The refresh builds a new controller, copies the columns into it and clears the search field.
    EXPECT_NE(h.state.myQueryController, first);
    EXPECT_EQ(h.state.myQueryController->tableColumns(), first->tableColumns());
    EXPECT_EQ(h.state.myQueryController->xmlFileDataArray().size(), 2);
    EXPECT_EQ(h.host.searchFieldText, QString());
}
