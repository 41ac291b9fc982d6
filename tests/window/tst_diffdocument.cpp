// The progressive comparison window: choosing the summaries, a run with its
// progress and Cancel, a second run, choosing one side again, the detail
// panes and the CSV export.
#include "common/eventloop.h"
#include "common/testpaths.h"
#include "diff/progressive/progressivecomparison.h"
#include "platform/alerts.h"
#include "window/common/documentwebview.h"
#include "window/common/exportpanels.h"
#include "window/common/filepanels.h"
#include "window/comparison/diffdocument.h"
#include "window/signalwait.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSemaphore>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace Qt::StringLiterals;

namespace vantrel {
namespace {

const bool kHeadless = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

// Runs the event loop until `done` holds, for what sends no signal (a timer's
// end, a page load); the cap only guards against a hang.
bool waitFor(const std::function<bool()> &done, int capMs = 10000) { return test::waitUntil(done, capMs); }

QString fixtureSummary(const QString &family, const QString &side)
{
    return test::fixturePath(u"progressive/"_s + family + u'/' + side + u"/Summary.xml"_s);
}

ProgressiveSnapshot snapshotOf(const QString &originalSummary, const QString &modifiedSummary)
{
    ProgressiveSnapshot snapshot;
    snapshot.originalSummaryPath = originalSummary;
    snapshot.modifiedSummaryPath = modifiedSummary;
    snapshot.originalFiles = readComparisonSummary(originalSummary).value_or(QList<ProgressiveFile>());
    snapshot.modifiedFiles = readComparisonSummary(modifiedSummary).value_or(QList<ProgressiveFile>());
    return snapshot;
}

// The CSV's lines without their order: a run's findings arrive in whatever
// order the tasks end.
QStringList sortedLines(const QString &csv)
{
    QStringList lines = csv.split(u'\r', Qt::SkipEmptyParts);
    std::sort(lines.begin(), lines.end());
    return lines;
}

QStringList markedFiles(const DiffDocument &window, DiffDocument::Side side)
{
    QStringList names;
    for (const DiffDocument::SideFile &entry : window.files(side))
        if (entry.processed)
            names.append(entry.file.fileName);
    return names;
}

class DiffDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousPanels = FilePanels::instance();
        previousAlerts = Alerts::instance();
        previousExport = ExportPanels::instance();
        FilePanels::setInstance(&panels);
        Alerts::setInstance(&alerts);
        ExportPanels::setInstance(&exportPanels);
        window = new DiffDocument;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
    }

    void TearDown() override
    {
        delete window.data();
        FilePanels::setInstance(previousPanels);
        Alerts::setInstance(previousAlerts);
        ExportPanels::setInstance(previousExport);
    }

    // Chooses a summary for a side through the window's own button.
    void choose(DiffDocument::Side side, const std::optional<QString> &path)
    {
        panels.answers.append(path);
        if (side == DiffDocument::Side::Original)
            window->chooseOriginalClicked();
        else
            window->chooseModifiedClicked();
    }

    void chooseFamily(const QString &family)
    {
        choose(DiffDocument::Side::Original, fixtureSummary(family, u"original"_s));
        choose(DiffDocument::Side::Modified, fixtureSummary(family, u"modified"_s));
    }

    // Presses Start and waits for the run's end.
    void runAndWait()
    {
        QSignalSpy finished(window, &DiffDocument::comparisonFinished);
        window->startButton()->click();
        ASSERT_TRUE(test::waitForSignal(finished));
    }

    FilePanels *previousPanels = nullptr;
    Alerts *previousAlerts = nullptr;
    ExportPanels *previousExport = nullptr;
    RecordingFilePanels panels;
    RecordingAlerts alerts;
    RecordingExportPanels exportPanels;
    QPointer<DiffDocument> window;
};

TEST_F(DiffDocumentTest, ChoosingASummaryListsItsFilesAndRefusesOtherFiles)
{
    choose(DiffDocument::Side::Original, fixtureSummary(u"tables"_s, u"original"_s));
    ASSERT_EQ(panels.shown.size(), 1);
    EXPECT_EQ(panels.shown.first().request.allowedFileTypes, (QStringList { u"xml"_s, u"XML"_s }));
    EXPECT_EQ(panels.shown.first().window, window.data());
    QStringList names;
    for (const DiffDocument::SideFile &entry : window->files(DiffDocument::Side::Original))
        names.append(entry.file.fileName);
    EXPECT_EQ(names, (QStringList { u"Shop.fmp12"_s, u"Legacy.fmp12"_s, u"broken.fmp12"_s }));
    EXPECT_EQ(window->summaryPath(DiffDocument::Side::Original), fixtureSummary(u"tables"_s, u"original"_s));
    EXPECT_TRUE(alerts.shown().isEmpty());
    // The summary links its reports as ".//Shop_fmp12.xml": the table names
    // the report's file, its tooltip the whole path.
    const QModelIndex report = window->fileTable(DiffDocument::Side::Original)->model()->index(0, 1);
    EXPECT_EQ(report.data().toString(), u"Shop_fmp12.xml"_s);
    EXPECT_EQ(report.data(Qt::ToolTipRole).toString(),
        QDir::toNativeSeparators(test::fixturePath(u"progressive/tables/original/Shop_fmp12.xml"_s)));

    // A member report instead of the summary: refused, and the side cleared.
    choose(DiffDocument::Side::Original, test::fixturePath(u"progressive/tables/original/Shop_fmp12.xml"_s));
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().kind, RecordingAlerts::Kind::Cancel);
    EXPECT_EQ(alerts.shown().first().message, u"Error..."_s);
    EXPECT_EQ(
        alerts.shown().first().informative, u"The provided file is not a valid FileMaker DDR Summary.xml file."_s);
    EXPECT_TRUE(window->files(DiffDocument::Side::Original).isEmpty());
    EXPECT_TRUE(window->summaryPath(DiffDocument::Side::Original).isEmpty());

    // The panel ended without a file: the side is cleared, without an alert.
    choose(DiffDocument::Side::Modified, fixtureSummary(u"tables"_s, u"modified"_s));
    ASSERT_FALSE(window->files(DiffDocument::Side::Modified).isEmpty());
    choose(DiffDocument::Side::Modified, std::nullopt);
    EXPECT_TRUE(window->files(DiffDocument::Side::Modified).isEmpty());
    EXPECT_EQ(alerts.shown().size(), 1);
}

// A report read in recovery mode is compared for what it holds and said in
// the loader's words; the run left nothing out. What reading a summary said
// (a report listed twice, no file listed) is said with its side's lines.
TEST_F(DiffDocumentTest, WhatTheSummariesAndLoadsSaidIsSaid)
{
    struct Case {
        const char *original;
        const char *modified;
        QStringList openings;
    };
    const Case cases[] = {
        { "probe/whole/Summary.xml", "probe/cutshort/Summary.xml",
            { u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "_s } },
        { "probe/twice/Summary.xml", "probe/noreport/Summary.xml",
            { u"Again.fmp12 ISSUE: The summary lists the report of file 'Shop.fmp12' a second time, as file "
              "'Again.fmp12'; the report is loaded once: "_s,
                u"Summary.xml ISSUE: The summary lists no database files: "_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modified);
        alerts.clear();
        choose(DiffDocument::Side::Original, test::fixturePath(QString::fromUtf8(c.original)));
        choose(DiffDocument::Side::Modified, test::fixturePath(QString::fromUtf8(c.modified)));
        runAndWait();
        EXPECT_FALSE(window->results().isEmpty());
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().last().message, u"Comparison Issues Found!"_s);
        const QStringList lines = alerts.shown().last().informative.split(u'\r');
        ASSERT_EQ(lines.size(), c.openings.size()) << lines.join(u'\n').toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines.at(i).startsWith(c.openings.at(i))) << lines.at(i).toStdString();
        EXPECT_FALSE(window->statusText().contains(u"could not be compared"_s)) << window->statusText().toStdString();
    }
}

// Two copies of one DDR: the status line says nothing differs.
TEST_F(DiffDocumentTest, ARunThatFindsNothingSaysSo)
{
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const QString source = test::fixturePath(u"probe/whole/"_s);
    for (const QString &name : QDir(source).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source + name, copy.filePath(name)));
    choose(DiffDocument::Side::Original, source + u"Summary.xml"_s);
    choose(DiffDocument::Side::Modified, copy.filePath(u"Summary.xml"_s));
    runAndWait();
    EXPECT_TRUE(window->results().isEmpty());
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_EQ(window->statusText(),
        u"0 findings in 2 modified files. No differences were found between the compared file pairs."_s);
}

TEST_F(DiffDocumentTest, StartComparesEveryFileAndReportsTheUnmatchedOnes)
{
    chooseFamily(u"tables"_s);
    runAndWait();
    EXPECT_FALSE(window->isRunning());
    EXPECT_FALSE(window->wasCancelled());
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_FALSE(window->cancelButton()->isEnabled());

    // The same findings as the engine's whole run, each once.
    const ProgressiveRunResult expected = runProgressiveComparison(
        snapshotOf(fixtureSummary(u"tables"_s, u"original"_s), fixtureSummary(u"tables"_s, u"modified"_s)));
    EXPECT_EQ(sortedLines(window->csvTextForTableView()),
        sortedLines(findingsCSV(expected.findings, defaultFindingColumns())));
    EXPECT_EQ(window->results().size(), expected.findings.size());
    // The pair whose report could not be used says why, in the table and, with
    // what the loader said of the report, in the alert the section
    // comparison's results window shows too; the status line counts it.
    EXPECT_TRUE(std::any_of(window->results().cbegin(), window->results().cend(), [](const BrokenNodeMatchPtr &f) {
        return f->messageText
            == u"The modified report of file 'Broken.fmp12' could not be used: File could not be parsed as XML; the "
               "file pair was not compared."_s;
    }));
    ASSERT_FALSE(alerts.shown().isEmpty());
    EXPECT_EQ(alerts.shown().last().message, u"Comparison Issues Found!"_s);
    EXPECT_EQ(alerts.shown().last().informative, expected.issues.join(u'\r'));
    EXPECT_TRUE(window->statusText().endsWith(u" 1 file pairs could not be compared."_s))
        << window->statusText().toStdString();

    // The table reads by file.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const BrokenNodeMatchList arranged = window->arrangedResults();
    for (qsizetype i = 1; i < arranged.size(); ++i)
        EXPECT_LE(collator.compare(arranged.at(i - 1)->messageFile, arranged.at(i)->messageFile), 0) << i;

    // Paired files are marked, the partnerless ones are not.
    EXPECT_EQ(markedFiles(*window, DiffDocument::Side::Original), (QStringList { u"Shop.fmp12"_s, u"broken.fmp12"_s }));
    EXPECT_EQ(markedFiles(*window, DiffDocument::Side::Modified), (QStringList { u"Shop.fmp12"_s, u"Broken.fmp12"_s }));

    // The bar ran over the modified files and is hidden a moment later.
    const QProgressBar *bar = window->progressBar();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), int(window->files(DiffDocument::Side::Modified).size()));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(waitFor([bar] { return bar->isHidden(); }));
}

TEST_F(DiffDocumentTest, StartWithoutSummariesFinishesWithNothing)
{
    runAndWait();
    EXPECT_TRUE(window->results().isEmpty());
    EXPECT_FALSE(window->wasCancelled());

    // Only a modified summary: every modified file is without a partner, in summary order.
    choose(DiffDocument::Side::Modified, fixtureSummary(u"tables"_s, u"modified"_s));
    runAndWait();
    QStringList messages;
    for (const BrokenNodeMatchPtr &finding : window->results())
        messages.append(finding->messageText);
    QStringList expected;
    for (const DiffDocument::SideFile &entry : window->files(DiffDocument::Side::Modified))
        expected.append(u"Modified file '"_s + entry.file.fileName + u"' has no matching Original file."_s);
    EXPECT_EQ(messages, expected);
}

TEST_F(DiffDocumentTest, CancelStopsTheRunAndTheNextStartRunsWhole)
{
    chooseFamily(u"tables"_s);
    // Every task waits until Cancel has been pressed.
    auto gate = std::make_shared<QSemaphore>(0);
    window->setBeforeEachTask([gate] {
        gate->acquire();
        gate->release();
    });
    QSignalSpy finished(window, &DiffDocument::comparisonFinished);
    window->startButton()->click();
    EXPECT_TRUE(window->isRunning());
    EXPECT_FALSE(window->startButton()->isEnabled());
    EXPECT_TRUE(window->cancelButton()->isEnabled());
    EXPECT_TRUE(window->progressBar()->isVisibleTo(window));
    window->cancelButton()->click();
    gate->release();
    ASSERT_TRUE(test::waitForSignal(finished));

    // Cancelled: nothing compared, and no file called unmatched for it.
    EXPECT_TRUE(window->wasCancelled());
    EXPECT_TRUE(window->results().isEmpty());
    EXPECT_TRUE(window->statusText().startsWith(u"Cancelled"_s)) << window->statusText().toStdString();
    EXPECT_TRUE(markedFiles(*window, DiffDocument::Side::Original).isEmpty());
    EXPECT_TRUE(window->startButton()->isEnabled());

    // Start clears the cancel: the next run compares everything.
    window->setBeforeEachTask({});
    runAndWait();
    EXPECT_FALSE(window->wasCancelled());
    const ProgressiveRunResult expected = runProgressiveComparison(
        snapshotOf(fixtureSummary(u"tables"_s, u"original"_s), fixtureSummary(u"tables"_s, u"modified"_s)));
    EXPECT_EQ(sortedLines(window->csvTextForTableView()),
        sortedLines(findingsCSV(expected.findings, defaultFindingColumns())));

    // A third run gives the same list again, not the list twice.
    runAndWait();
    EXPECT_EQ(window->results().size(), expected.findings.size());
}

TEST_F(DiffDocumentTest, ChoosingOneSideAgainStartsFromFreshMarks)
{
    chooseFamily(u"tables"_s);
    runAndWait();
    ASSERT_FALSE(markedFiles(*window, DiffDocument::Side::Modified).isEmpty());
    ASSERT_FALSE(window->results().isEmpty());
    ASSERT_FALSE(window->statusText().isEmpty());
    ASSERT_TRUE(window->exportButton()->isEnabled());

    // A new original: the findings, the count and every mark spoke of the
    // pair shown before, so none of them stays, and there is nothing to
    // export until the new pair has run.
    const QString scriptsOriginal = fixtureSummary(u"scripts"_s, u"original"_s);
    choose(DiffDocument::Side::Original, scriptsOriginal);
    EXPECT_TRUE(window->results().isEmpty());
    EXPECT_EQ(window->resultsTable()->model()->rowCount(), 0);
    EXPECT_TRUE(markedFiles(*window, DiffDocument::Side::Original).isEmpty());
    EXPECT_TRUE(markedFiles(*window, DiffDocument::Side::Modified).isEmpty());
    EXPECT_EQ(window->statusText(), QString());
    EXPECT_FALSE(window->exportButton()->isEnabled());
    window->exportRequested();
    EXPECT_TRUE(exportPanels.shown.isEmpty()) << "no panel for findings of another pair";

    // The next run pairs the files anew and reports what the new original lacks.
    runAndWait();
    EXPECT_TRUE(window->exportButton()->isEnabled());
    const ProgressiveRunResult expected
        = runProgressiveComparison(snapshotOf(scriptsOriginal, fixtureSummary(u"tables"_s, u"modified"_s)));
    EXPECT_EQ(sortedLines(window->csvTextForTableView()),
        sortedLines(findingsCSV(expected.findings, defaultFindingColumns())));
    EXPECT_EQ(markedFiles(*window, DiffDocument::Side::Modified), QStringList { u"Shop.fmp12"_s });

    // A side chosen again while a run is going: the run stops, and nothing
    // it still hands over lands under the new summary, neither findings nor
    // marks nor its count.
    auto gate = std::make_shared<QSemaphore>(0);
    window->setBeforeEachTask([gate] {
        gate->acquire();
        gate->release();
    });
    QSignalSpy finished(window, &DiffDocument::comparisonFinished);
    window->startButton()->click();
    ASSERT_TRUE(window->isRunning());
    choose(DiffDocument::Side::Original, fixtureSummary(u"tables"_s, u"original"_s));
    gate->release();
    ASSERT_TRUE(test::waitForSignal(finished));
    EXPECT_TRUE(window->results().isEmpty());
    EXPECT_TRUE(markedFiles(*window, DiffDocument::Side::Original).isEmpty());
    EXPECT_TRUE(markedFiles(*window, DiffDocument::Side::Modified).isEmpty());
    EXPECT_EQ(window->statusText(), QString());
    EXPECT_FALSE(window->exportButton()->isEnabled());
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_EQ(window->files(DiffDocument::Side::Original).size(), 3);
}

TEST_F(DiffDocumentTest, SelectingAFindingShowsBothElements)
{
    chooseFamily(u"tables"_s);
    runAndWait();
    const BrokenNodeMatchList arranged = window->arrangedResults();
    int fileRow = -1;
    int renameRow = -1;
    for (int row = 0; row < arranged.size(); ++row) {
        const BrokenNodeMatchPtr &finding = arranged.at(row);
        if (fileRow < 0 && finding->sourceNode().isNull() && finding->destinationNode().isNull())
            fileRow = row;
        if (finding->messageText == u"Customers: attribute 'name' changed from 'Customers' to 'Clients'"_s)
            renameRow = row;
    }
    ASSERT_GE(fileRow, 0);
    ASSERT_GE(renameRow, 0);

    window->resultsTable()->selectRow(fileRow);
    EXPECT_EQ(window->originalPageHTML(), u"[NO REPRESENTATIVE ITEM - Original]"_s);
    EXPECT_EQ(window->modifiedPageHTML(), u"[NO REPRESENTATIVE ITEM - Modified]"_s);

    // The renamed table: each pane shows its own side's element.
    window->resultsTable()->selectRow(renameRow);
    EXPECT_TRUE(window->originalPageHTML().contains(u"Customers"_s));
    EXPECT_FALSE(window->originalPageHTML().contains(u"Clients"_s));
    EXPECT_TRUE(window->modifiedPageHTML().contains(u"Clients"_s));
    // The pages are loaded into the two panes.
    EXPECT_TRUE(waitFor([&] {
        return window->originalWebView()->htmlContent() == window->originalPageHTML()
            && window->modifiedWebView()->htmlContent() == window->modifiedPageHTML();
    }));

    window->resultsTable()->clearSelection();
    EXPECT_EQ(window->originalPageHTML(), u"<html></html>"_s);
    EXPECT_EQ(window->modifiedPageHTML(), u"<html></html>"_s);
}

TEST_F(DiffDocumentTest, ExportWritesTheTableAsItIsArranged)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto exported = [&](const QString &name) -> QString {
        const QString path = folder.filePath(name);
        exportPanels.answers.append(path);
        window->exportRequested();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return u"<not written>"_s;
        return QString::fromUtf8(file.readAll());
    };

    // Before any run there is nothing to export; a run without findings
    // exports the header alone.
    EXPECT_FALSE(window->exportButton()->isEnabled());
    EXPECT_EQ(exported(u"before.csv"_s), u"<not written>"_s);
    EXPECT_TRUE(exportPanels.shown.isEmpty());
    exportPanels.answers.clear();
    runAndWait();
    EXPECT_TRUE(window->exportButton()->isEnabled());
    EXPECT_EQ(exported(u"empty.csv"_s), u"\"File\",\"Area\",\"Location\",\"Difference\"\r"_s);
    ASSERT_EQ(exportPanels.shown.size(), 1);
    EXPECT_EQ(exportPanels.shown.first().text, u"Export.CSV"_s);

    chooseFamily(u"tables"_s);
    runAndWait();
    const QString byFile = exported(u"byfile.csv"_s);
    EXPECT_EQ(byFile, window->csvTextForTableView());
    EXPECT_FALSE(byFile.contains(u'\n'));
    EXPECT_TRUE(byFile.endsWith(u'\r'));

    // Sorted by another column, with a column moved and one hidden: the
    // export follows the table.
    QTableView *table = window->resultsTable();
    table->sortByColumn(3, Qt::DescendingOrder);
    table->horizontalHeader()->moveSection(3, 0);
    table->setColumnHidden(2, true);
    const QStringList lines = exported(u"arranged.csv"_s).split(u'\r', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), window->results().size() + 1);
    EXPECT_EQ(lines.first(), u"\"Difference\",\"File\",\"Area\""_s);
    const BrokenNodeMatchList arranged = window->arrangedResults();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (qsizetype i = 1; i < arranged.size(); ++i)
        EXPECT_GE(collator.compare(arranged.at(i - 1)->messageText, arranged.at(i)->messageText), 0) << i;
    EXPECT_TRUE(lines.at(1).startsWith(u'"' + QString(arranged.first()->messageText).replace(u'"', u"\"\""_s)));

    // A write that fails says so and leaves nothing behind.
    alerts.clear();
    EXPECT_EQ(exported(u"missing/folder/x.csv"_s), u"<not written>"_s);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().message, u"Error"_s);
    EXPECT_TRUE(alerts.shown().first().informative.startsWith(u"The export could not be completed.\r"_s));
    // It names the path and the reason, with a plain OK.
    EXPECT_TRUE(alerts.shown().first().informative.contains(u"missing/folder/x.csv\" could not be written: "_s))
        << alerts.shown().first().informative.toStdString();
    EXPECT_EQ(alerts.shown().first().kind, RecordingAlerts::Kind::Ok);

    // Cancelling the panel writes nothing and says nothing: no file appears
    // or changes in the export folder, none under the proposed name in the
    // working folder, and no alert is shown.
    const auto filesIn = [](const QDir &dir) {
        QStringList files;
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(info.filePath());
            files.append(info.fileName() + u':'
                + (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QString()));
        }
        return files;
    };
    const QStringList exportFolderBefore = filesIn(QDir(folder.path()));
    const bool proposedBefore = QFileInfo::exists(QDir::current().filePath(u"Export.CSV"_s));
    const qsizetype panelsBefore = exportPanels.shown.size();
    const qsizetype alertsBefore = alerts.shown().size();
    ASSERT_TRUE(exportPanels.answers.isEmpty());
    window->exportRequested();
    EXPECT_EQ(exportPanels.shown.size(), panelsBefore + 1);
    EXPECT_EQ(filesIn(QDir(folder.path())), exportFolderBefore);
    EXPECT_EQ(QFileInfo::exists(QDir::current().filePath(u"Export.CSV"_s)), proposedBefore);
    EXPECT_EQ(alerts.shown().size(), alertsBefore);

    window->exportHTMLRequested();
    EXPECT_EQ(alerts.shown().last().informative, u"This feature should not be available from here."_s);
}

// The two exported versions of the real Movies solution.
TEST_F(DiffDocumentTest, RealMoviesVersionsCompare)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QString original = test::ddrSamplesDir() + u"/fmpvc/test_2/fmp_ddr/Summary.xml"_s;
    const QString modified = test::ddrSamplesDir() + u"/fmpvc/test_1/fmp_ddr/Summary.xml"_s;
    choose(DiffDocument::Side::Original, original);
    choose(DiffDocument::Side::Modified, modified);
    ASSERT_TRUE(alerts.shown().isEmpty());
    runAndWait();
    const ProgressiveRunResult expected = runProgressiveComparison(snapshotOf(original, modified));
    ASSERT_FALSE(expected.findings.isEmpty());
    EXPECT_EQ(sortedLines(window->csvTextForTableView()),
        sortedLines(findingsCSV(expected.findings, defaultFindingColumns())));
    EXPECT_EQ(markedFiles(*window, DiffDocument::Side::Modified), QStringList { u"Movies.fmp12"_s });
}

} // namespace
} // namespace vantrel
