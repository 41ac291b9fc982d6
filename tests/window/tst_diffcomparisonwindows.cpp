// The comparison list, results and side-by-side windows: choosing and loading
// the two summaries, pairing and re-pairing files, sections and match rule,
// the compare actions, the results outline and the script organization rows.
#include "common/eventloop.h"
#include "common/testpaths.h"
#include "diff/comparisonfiles.h"
#include "export/fmclipboard.h"
#include "platform/alerts.h"
#include "platform/pasteboard.h"
#include "window/common/filepanels.h"
#include "window/comparison/diffcomparisonlistdocument.h"
#include "window/comparison/diffdisplaydocument.h"
#include "window/comparison/diffoutlineitemmodel.h"
#include "window/comparison/diffresultsdocument.h"
#include "window/comparison/diffrowbuttonsdelegate.h"
#include "window/comparison/diffrowcopy.h"
#include "window/signalwait.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>

using namespace Qt::StringLiterals;

namespace vantrel {
namespace {

const bool kHeadless = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

// Runs the event loop until `done` holds, for what sends no signal (a queued
// re-pairing); the cap only guards against a hang.
bool waitFor(const std::function<bool()> &done, int capMs = 10000) { return test::waitUntil(done, capMs); }

using Side = DiffComparisonListDocument::Side;

// A summary naming the given files, each linked to a report named after it
// ("A|B": file A with the report of a file B); a file whose report is listed
// in `reports` gets a copy of the fixture report of that name beside it.
QString writeSummary(const QString &folder, const QStringList &fileNames, const QStringList &reports = {})
{
    QDir().mkpath(folder);
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FMPReport type=\"Summary\" version=\"20.3.1\">\n";
    for (const QString &entry : fileNames) {
        const QString name = entry.section(u'|', 0, 0);
        QString link = entry.section(u'|', -1);
        link.replace(u'.', u'_');
        xml += "  <File name=\"" + name.toUtf8() + "\" link=\".//" + link.toUtf8() + ".xml\" path=\"/x/\"/>\n";
    }
    xml += "</FMPReport>\n";
    QFile summary(folder + u"/Summary.xml"_s);
    EXPECT_TRUE(summary.open(QIODevice::WriteOnly));
    summary.write(xml);
    summary.close();
    for (const QString &report : reports)
        EXPECT_TRUE(QFile::copy(report.split(u'|').at(1), folder + u'/' + report.split(u'|').at(0)))
            << report.toStdString();
    return summary.fileName();
}

QString rowText(const DiffComparisonItem &row)
{
    return row.nameOriginal + u" / "_s + row.nameModified + (row.xmlFileDataOriginal ? u" o"_s : QString())
        + (row.xmlFileDataModified ? u" m"_s : QString());
}

QStringList rowTexts(const DiffComparisonListDocument &window)
{
    QStringList texts;
    for (const DiffComparisonItem &row : window.diffFileArray())
        texts.append(rowText(row));
    return texts;
}

class DiffComparisonWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousPanels = FilePanels::instance();
        previousAlerts = Alerts::instance();
        FilePanels::setInstance(&panels);
        Alerts::setInstance(&alerts);
        window = new DiffComparisonListDocument;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(window, &DiffComparisonListDocument::resultsOpened, window, [this](DiffResultsDocument *r) {
            r->setAttribute(Qt::WA_DeleteOnClose, false);
            results.append(r);
        });
        window->show();
    }

    void TearDown() override
    {
        for (const QPointer<DiffResultsDocument> &r : std::as_const(results))
            delete r.data();
        delete window.data();
        FilePanels::setInstance(previousPanels);
        Alerts::setInstance(previousAlerts);
    }

    // Chooses a summary through the side's button and waits for its load.
    void choose(Side side, const std::optional<QString> &path, bool wait = true)
    {
        panels.answers.append(path);
        QSignalSpy loaded(window, &DiffComparisonListDocument::sideLoaded);
        if (side == Side::Original)
            window->chooseOriginalClicked();
        else
            window->chooseModifiedClicked();
        if (wait && !window->summaryPath(side).isEmpty() && !window->isImported(side)) {
            ASSERT_TRUE(test::waitForSignal(loaded));
            ASSERT_TRUE(window->isImported(side));
        }
    }

    void chooseFolders(const QStringList &original, const QStringList &modified)
    {
        choose(Side::Original, writeSummary(dir.path() + u"/o"_s, original));
        choose(Side::Modified, writeSummary(dir.path() + u"/m"_s, modified));
    }

    int rowOf(const QString &text) const { return int(rowTexts(*window).indexOf(text)); }

    DiffResultsDocument *lastResults(bool wait = true)
    {
        if (results.isEmpty())
            return nullptr;
        DiffResultsDocument *r = results.last();
        // The run ends through the event loop, so it cannot end between the
        // look and the spy.
        QSignalSpy finished(r, &DiffResultsDocument::comparisonFinished);
        if (wait && r->isRunning()) {
            EXPECT_TRUE(test::waitForSignal(finished));
            EXPECT_FALSE(r->isRunning());
        }
        return r;
    }

    QTemporaryDir dir;
    RecordingFilePanels panels;
    RecordingAlerts alerts;
    FilePanels *previousPanels = nullptr;
    Alerts *previousAlerts = nullptr;
    QPointer<DiffComparisonListDocument> window;
    QList<QPointer<DiffResultsDocument>> results;
};

// ---- choosing, loading, pairing ----------------------------------------------

TEST_F(DiffComparisonWindowsTest, PairsFilesOfTheSameNameAndMarksTheRest)
{
    EXPECT_EQ(window->sideStatusText(Side::Original), u"No Original DDR has been selected above..."_s);
    EXPECT_EQ(window->arrayModifiedFileNames(), QStringList());
    choose(Side::Original, writeSummary(dir.path() + u"/o"_s, { u"A"_s, u"B"_s, u"Invoices"_s }));
    EXPECT_EQ(rowTexts(*window),
        QStringList(
            { u"A / <No Modified DDR> o"_s, u"B / <No Modified DDR> o"_s, u"Invoices / <No Modified DDR> o"_s }));
    EXPECT_EQ(window->arrayModifiedFileNames(), QStringList({ u"<No Modified DDR>"_s }));
    EXPECT_FALSE(window->isComparable());
    EXPECT_FALSE(window->compareAllButton()->isEnabled());
    EXPECT_EQ(window->sideStatusText(Side::Original), u"Original DDR has been loaded."_s);
    EXPECT_EQ(window->onscreenStatusMessage(),
        u"You can not compare DDRs until you have selected an Original DDR and a Modified DDR."_s);

    choose(Side::Modified, writeSummary(dir.path() + u"/m"_s, { u"Zeta"_s, u"invoices"_s, u"B"_s }));
    // Names that differ only in case pair too.
    EXPECT_EQ(rowTexts(*window),
        QStringList({ u"A / <No Match> o"_s, u"<No Match> / Zeta m"_s, u"Invoices / invoices o m"_s, u"B / B o m"_s }));
    EXPECT_EQ(window->arrayModifiedFileNames(), QStringList({ u"<No Match>"_s, u"B"_s, u"invoices"_s, u"Zeta"_s }));
    EXPECT_TRUE(window->isComparable());
    EXPECT_TRUE(window->compareAllButton()->isEnabled());
    EXPECT_EQ(window->sideStatusText(Side::Original), u"Both DDRs have loaded."_s);
    EXPECT_EQ(window->sideStatusText(Side::Modified), u"You may proceed with the comparison."_s);
    EXPECT_EQ(window->onscreenStatusMessage(),
        u"Confirm that the files in your DDR are properly matched, and then diff one or more files to see the changes."_s);
    // Only the complete rows' compare buttons are live.
    const auto *model = window->tableView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        auto *button = qobject_cast<QPushButton *>(window->tableView()->indexWidget(model->index(row, 2)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), row >= 2) << row;
    }
    // The row's look follows its names.
    EXPECT_TRUE(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->index(3, 0).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(DiffComparisonWindowsTest, RefusedAndCancelledChoicesClearTheSide)
{
    chooseFolders({ u"A"_s }, { u"A"_s });
    ASSERT_TRUE(window->isComparable());
    // The loads said that the reports are not there; only the refusal counts here.
    alerts.clear();
    // A member report is no summary.
    choose(Side::Original, test::fixturePath(u"diff/original/Store_fmp12.xml"_s));
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().message, u"Error..."_s);
    EXPECT_EQ(
        alerts.shown().first().informative, u"The provided file is not a valid FileMaker DDR Summary.xml file."_s);
    EXPECT_TRUE(window->summaryPath(Side::Original).isEmpty());
    EXPECT_TRUE(window->files(Side::Original).isEmpty());
    EXPECT_FALSE(window->isComparable());
    EXPECT_EQ(rowTexts(*window), QStringList({ u"<No Original DDR> / A m"_s }));

    choose(Side::Modified, std::nullopt);
    EXPECT_FALSE(window->isImported(Side::Modified));
    EXPECT_TRUE(window->diffFileArray().isEmpty());
    EXPECT_EQ(window->arrayModifiedFileNames(), QStringList({ u"<No Modified DDR>"_s }));
}

TEST_F(DiffComparisonWindowsTest, SameSummaryTwiceWarns)
{
    const QString summary = writeSummary(dir.path() + u"/o"_s, { u"A"_s });
    choose(Side::Original, summary);
    choose(Side::Modified, summary);
    EXPECT_EQ(window->onscreenStatusMessage(),
        u"WARNING: You have selected the same DDR twice.  There will be no differences."_s);
    EXPECT_EQ(rowTexts(*window), QStringList({ u"A / A o m"_s }));
}

// A second choice while the first load still runs: only the load of the
// side's current list marks the side loaded.
TEST_F(DiffComparisonWindowsTest, ALoadOfAReplacedListMarksNothing)
{
    const QString first = writeSummary(dir.path() + u"/o1"_s, { u"A"_s });
    const QString second = writeSummary(dir.path() + u"/o2"_s, { u"B"_s });
    choose(Side::Original, first, false);
    choose(Side::Original, second, false);
    QSignalSpy loaded(window, &DiffComparisonListDocument::sideLoaded);
    ASSERT_TRUE(test::waitForSignal(loaded));
    EXPECT_TRUE(window->isImported(Side::Original));
    QCoreApplication::processEvents();
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(window->summaryPath(Side::Original), second);
    EXPECT_EQ(rowTexts(*window), QStringList({ u"B / <No Modified DDR> o"_s }));
    // Only the current list's load says what it found.
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_TRUE(alerts.shown().first().informative.startsWith(u"B.xml ISSUE: "_s))
        << alerts.shown().first().informative.toStdString();
}

// When a side's load ends, what it said of the side's reports (read in
// recovery mode, not there, not XML, a summary, linked from outside the
// folder) is said in one alert, in the summary's order and in the words
// ddrprobe diff lists for that side; a side that loaded whole says nothing.
// The results window later says the compared files' lines in the same words.
TEST_F(DiffComparisonWindowsTest, EachSidesLoadSaysWhatItFoundWhenItEnds)
{
    // Beside what the loads of reports say, what reading a summary says: a
    // report listed a second time, a summary that lists no file.
    QStringList summaries
        = { test::fixturePath(u"probe/whole/Summary.xml"_s), test::fixturePath(u"probe/cutshort/Summary.xml"_s),
              test::fixturePath(u"probe/unparsable/Summary.xml"_s), test::fixturePath(u"probe/order/Summary.xml"_s),
              test::fixturePath(u"probe/twice/Summary.xml"_s), test::fixturePath(u"probe/noreport/Summary.xml"_s) };
    // A real export cut off mid-element, when the samples are at hand.
    if (const QString samples = test::ddrSamplesDir(); !samples.isEmpty())
        summaries.append(samples + u"/chiv-lib/truncated_HEAD_a0bfc24/DDR/Summary.xml"_s);
    for (const QString &summary : std::as_const(summaries)) {
        SCOPED_TRACE(summary.toStdString());
        // The lines the section comparison's load gives this side.
        QStringList expected;
        ASSERT_TRUE(loadComparisonFiles(summary, nullptr, &expected).has_value());
        for (const Side side : { Side::Original, Side::Modified }) {
            alerts.clear();
            choose(side, summary);
            if (expected.isEmpty()) {
                EXPECT_TRUE(alerts.shown().isEmpty());
                continue;
            }
            ASSERT_EQ(alerts.shown().size(), 1);
            EXPECT_EQ(alerts.shown().first().message, u"Comparison Issues Found!"_s);
            EXPECT_EQ(alerts.shown().first().informative.split(u'\r'), expected);
        }
    }

    // The results window says what was said of the compared pairs' sides,
    // each side's summary line before its reports' lines, as ddrprobe diff.
    // The report listed twice is one file of the list.
    alerts.clear();
    choose(Side::Original, test::fixturePath(u"probe/twice/Summary.xml"_s));
    choose(Side::Modified, summaries.at(1));
    EXPECT_EQ(window->files(Side::Original).size(), 2);
    ASSERT_EQ(alerts.shown().size(), 2);
    const QString said = alerts.shown().first().informative + u'\r' + alerts.shown().last().informative;
    EXPECT_TRUE(said.startsWith(u"Again.fmp12 ISSUE: The summary lists the report of file 'Shop.fmp12' a second time"_s))
        << said.toStdString();
    EXPECT_TRUE(alerts.shown().last().informative.startsWith(
        u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "_s))
        << said.toStdString();
    window->compareAllClicked();
    ASSERT_NE(lastResults(), nullptr);
    ASSERT_EQ(alerts.shown().size(), 3);
    EXPECT_EQ(alerts.shown().last().informative, said);
}

TEST_F(DiffComparisonWindowsTest, RePairingThroughThePopUp)
{
    chooseFolders({ u"A"_s, u"B"_s }, { u"Z"_s, u"B"_s });
    EXPECT_EQ(rowTexts(*window), QStringList({ u"A / <No Match> o"_s, u"<No Match> / Z m"_s, u"B / B o m"_s }));

    // Picking the unpaired file pairs the two and drops its own row.
    auto *combo = qobject_cast<QComboBox *>(
        window->tableView()->indexWidget(window->tableView()->model()->index(rowOf(u"A / <No Match> o"_s), 1)));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), u"<No Match>"_s);
    Q_EMIT combo->textActivated(u"Z"_s);
    ASSERT_TRUE(waitFor([&] { return rowOf(u"A / Z o m"_s) >= 0; }));
    EXPECT_EQ(rowTexts(*window), QStringList({ u"A / Z o m"_s, u"B / B o m"_s }));
    EXPECT_TRUE(window->tableView()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    // Back to "<No Match>": the file gets its own row again, without a file.
    window->modifiedFileNameChangedOnRow(rowOf(u"A / Z o m"_s), u"<No Match>"_s);
    EXPECT_EQ(rowTexts(*window), QStringList({ u"A / <No Match> o"_s, u"<No Match> / Z"_s, u"B / B o m"_s }));
    window->modifiedFileNameChangedOnRow(rowOf(u"A / <No Match> o"_s), u"Z"_s);
    EXPECT_EQ(rowTexts(*window), QStringList({ u"A / Z o m"_s, u"B / B o m"_s }));

    // Taking a file another row holds lets that row go of it.
    window->modifiedFileNameChangedOnRow(rowOf(u"A / Z o m"_s), u"B"_s);
    EXPECT_EQ(rowTexts(*window), QStringList({ u"B / <No Match> o"_s, u"<No Match> / Z"_s, u"A / B o m"_s }));
    EXPECT_EQ(window->diffFileArray().at(2).xmlFileDataModified, window->files(Side::Modified).at(1));
}

TEST_F(DiffComparisonWindowsTest, TwoModifiedFilesOfOneName)
{
    // Two reports: one report listed twice is one file.
    chooseFolders({ u"A"_s }, { u"A"_s, u"A|A2"_s });
    EXPECT_EQ(rowTexts(*window), QStringList({ u"<No Match> / A m"_s, u"<No Match> / A m"_s }));
    window->modifiedFileNameChangedOnRow(0, u"<No Match>"_s);
    EXPECT_TRUE(rowTexts(*window).contains(u"A / <No Match>"_s)) << rowTexts(*window).join(u", "_s).toStdString();
}

// ---- sections, match rule and compare actions --------------------------------

TEST_F(DiffComparisonWindowsTest, SectionBoxesAndMatchRadios)
{
    EXPECT_EQ(window->selectedDiffSections(), diffListSections());
    EXPECT_EQ(window->selectedDiffSections().size(), 15);
    window->allSectionsBox()->click(); // on -> off
    EXPECT_TRUE(window->selectedDiffSections().isEmpty());
    window->sectionBox(DiffSection::scripts)->click();
    EXPECT_EQ(window->allSectionsBox()->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(window->selectedDiffSections(), QList<DiffSection>({ DiffSection::scripts }));
    window->allSectionsBox()->click(); // mixed -> every section on
    EXPECT_EQ(window->allSectionsBox()->checkState(), Qt::Checked);
    EXPECT_EQ(window->selectedDiffSections().size(), 15);
    window->sectionBox(DiffSection::themes)->click();
    EXPECT_EQ(window->allSectionsBox()->checkState(), Qt::PartiallyChecked);

    EXPECT_EQ(window->selectedMatchType(), DiffMatchType::nameOrID);
    window->selectMatchType(DiffMatchType::idOnly);
    EXPECT_EQ(window->selectedMatchType(), DiffMatchType::idOnly);
}

TEST_F(DiffComparisonWindowsTest, CompareActionsWithoutComparableRows)
{
    chooseFolders({ u"A"_s }, { u"B"_s });
    // The loads said that the reports are not there; only the actions'
    // alerts count here.
    alerts.clear();
    // Both sides are loaded, but no row has a file on each side: Compare All
    // has nothing to compare until a row is paired, and again once it is not.
    ASSERT_TRUE(window->isComparable());
    EXPECT_FALSE(window->compareAllButton()->isEnabled());
    window->modifiedFileNameChangedOnRow(rowOf(u"A / <No Match> o"_s), u"B"_s);
    ASSERT_EQ(rowTexts(*window), QStringList({ u"A / B o m"_s }));
    EXPECT_TRUE(window->compareAllButton()->isEnabled());
    window->modifiedFileNameChangedOnRow(0, u"<No Match>"_s);
    ASSERT_EQ(rowOf(u"A / B o m"_s), -1);
    EXPECT_FALSE(window->compareAllButton()->isEnabled());

    // Called all the same, each action says why it compares nothing.
    window->compareAllClicked();
    window->compareSelectedClicked();
    window->compareSingleClicked(0);
    ASSERT_EQ(alerts.shown().size(), 2);
    EXPECT_EQ(alerts.shown().at(0).message, u"Error"_s);
    EXPECT_EQ(alerts.shown().at(0).informative,
        u"No comparable rows found.  Each row must have a valid original and modified file to be compared."_s);
    EXPECT_EQ(alerts.shown().at(1).informative,
        u"In order to compare selected rows, you must first select some (or all) rows."_s);
    window->tableView()->selectAll();
    window->compareSelectedClicked();
    EXPECT_EQ(alerts.shown().last().informative,
        u"No comparable rows selected.  Each row must have a valid original and modified file to be compared."_s);
    EXPECT_TRUE(results.isEmpty());
}

// Compare Selected is offered only while the selection holds a row with a
// file on each side, as Compare All is only while the list holds one.
TEST_F(DiffComparisonWindowsTest, CompareSelectedFollowsTheSelection)
{
    // One side loaded: nothing can be compared, whatever is selected.
    choose(Side::Original, writeSummary(dir.path() + u"/o"_s, { u"A"_s, u"B"_s }));
    window->tableView()->selectAll();
    EXPECT_FALSE(window->compareSelectedButton()->isEnabled());

    choose(Side::Modified, writeSummary(dir.path() + u"/m"_s, { u"A"_s, u"C"_s }));
    ASSERT_EQ(rowTexts(*window), QStringList({ u"B / <No Match> o"_s, u"<No Match> / C m"_s, u"A / A o m"_s }));
    struct Case {
        const char *name;
        QStringList selected;
        bool enabled;
    };
    const Case cases[] = {
        { "nothing selected", {}, false },
        { "an original without partner", { u"B / <No Match> o"_s }, false },
        { "a modified file without partner", { u"<No Match> / C m"_s }, false },
        { "both unpaired rows", { u"B / <No Match> o"_s, u"<No Match> / C m"_s }, false },
        { "the complete pair", { u"A / A o m"_s }, true },
        { "the complete pair among others", { u"B / <No Match> o"_s, u"A / A o m"_s }, true },
    };
    QItemSelectionModel *selection = window->tableView()->selectionModel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        selection->clearSelection();
        for (const QString &row : c.selected) {
            ASSERT_GE(rowOf(row), 0) << row.toStdString();
            selection->select(window->tableView()->model()->index(rowOf(row), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        EXPECT_EQ(window->compareSelectedButton()->isEnabled(), c.enabled);
    }

    // Re-pairing makes new rows and leaves none selected.
    window->tableView()->selectRow(rowOf(u"A / A o m"_s));
    ASSERT_TRUE(window->compareSelectedButton()->isEnabled());
    window->modifiedFileNameChangedOnRow(rowOf(u"B / <No Match> o"_s), u"C"_s);
    ASSERT_GE(rowOf(u"B / C o m"_s), 0) << rowTexts(*window).join(u", "_s).toStdString();
    EXPECT_TRUE(selection->selectedRows().isEmpty());
    EXPECT_FALSE(window->compareSelectedButton()->isEnabled());
    window->tableView()->selectRow(rowOf(u"B / C o m"_s));
    EXPECT_TRUE(window->compareSelectedButton()->isEnabled());
}

// Compare selected on (A, A) and (B, b) opens one window whose file rows are
// named A and B ➜ b, with only those pairs and their files.
TEST_F(DiffComparisonWindowsTest, CompareSelectedHandsOverOnlyTheSelectedPairs)
{
    chooseFolders({ u"A"_s, u"B"_s, u"C"_s }, { u"A"_s, u"b"_s, u"C"_s });
    window->modifiedFileNameChangedOnRow(rowOf(u"B / <No Match> o"_s), u"b"_s);
    window->tableView()->selectRow(rowOf(u"A / A o m"_s));
    window->tableView()->selectionModel()->select(window->tableView()->model()->index(rowOf(u"B / b o m"_s), 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->compareSelectedClicked();
    ASSERT_EQ(results.size(), 1);
    DiffResultsDocument *r = lastResults();
    QStringList names;
    for (const DiffBrowserItemPtr &row : r->diffBrowserItemArray())
        names.append(row->name);
    EXPECT_EQ(names, QStringList({ u"B \u279C b"_s, u"A"_s }));
    EXPECT_EQ(r->diffFileArray.size(), 2);
    EXPECT_EQ(r->arrayOriginalFiles.size(), 2);
    EXPECT_EQ(r->arrayModifiedFiles.size(), 2);
    EXPECT_FALSE(r->arrayOriginalFiles.contains(window->files(Side::Original).at(2)));
    EXPECT_EQ(r->diffSections.size(), 15);
    EXPECT_EQ(r->diffMatch, DiffMatchType::nameOrID);

    // A row's own button compares that row alone.
    window->compareSingleClicked(rowOf(u"C / C o m"_s));
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(lastResults()->diffBrowserItemArray().first()->name, u"C"_s);
    EXPECT_EQ(lastResults()->arrayModifiedFiles.size(), 1);
}

// ---- the results window --------------------------------------------------------

class DiffResultsWindowTest : public DiffComparisonWindowsTest
{
protected:
    // The fixture pair (tests/fixtures/diff) beside a file without partner.
    DiffResultsDocument *compareFixturePair()
    {
        const QString report = u"Store_fmp12.xml|"_s;
        choose(Side::Original,
            writeSummary(dir.path() + u"/o"_s, { u"Store.fmp12"_s, u"Extra.fmp12"_s },
                { report + test::fixturePath(u"diff/original/Store_fmp12.xml"_s) }));
        choose(Side::Modified,
            writeSummary(dir.path() + u"/m"_s, { u"Store.fmp12"_s },
                { report + test::fixturePath(u"diff/modified/Store_fmp12.xml"_s) }));
        EXPECT_TRUE(window->files(Side::Original).first()->xmlDocument.has_value());
        window->compareAllClicked();
        return lastResults();
    }

    QModelIndex childNamed(DiffOutlineItemModel *model, const QModelIndex &parent, const QString &name)
    {
        if (model->canFetchMore(parent))
            model->fetchMore(parent);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (index.data().toString() == name)
                return index;
        }
        return {};
    }
};

TEST_F(DiffResultsWindowTest, APairWhoseReportIsMissingIsSaidAndListsNoDeletions)
{
    choose(Side::Original,
        writeSummary(dir.path() + u"/o"_s, { u"Store.fmp12"_s },
            { u"Store_fmp12.xml|"_s + test::fixturePath(u"diff/original/Store_fmp12.xml"_s) }));
    choose(Side::Modified, writeSummary(dir.path() + u"/m"_s, { u"Store.fmp12"_s }));
    window->compareAllClicked();
    DiffResultsDocument *r = lastResults();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->resultItems().isEmpty());
    EXPECT_EQ(r->statusText(),
        u"0 file pairs compared: 0 changed, 0 created, 0 deleted elements. 1 file pairs could not be compared."_s);
    ASSERT_FALSE(alerts.shown().isEmpty());
    EXPECT_EQ(alerts.shown().last().message, u"Comparison Issues Found!"_s);
    // What the load said of the report comes first, then the pair left out:
    // the lines the probe's diff lists.
    const QStringList said = alerts.shown().last().informative.split(u'\r');
    ASSERT_EQ(said.size(), 2) << alerts.shown().last().informative.toStdString();
    EXPECT_TRUE(said.first().startsWith(u"Store_fmp12.xml ISSUE: File could not be loaded from designated location: "_s))
        << said.first().toStdString();
    EXPECT_EQ(said.last(),
        u"Store.fmp12 ISSUE: The modified report of file 'Store.fmp12' could not be used: File could not be loaded "
        "from designated location; the file pair was not compared."_s);
    // The pair's file row says so and opens on nothing.
    DiffOutlineItemModel *model = r->outlineModel();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, DiffOutlineItemModel::SectionColumn).data().toString(), u"Not compared"_s);
    EXPECT_FALSE(model->hasChildren(model->index(0, 0)));
}

// A report read in recovery mode is compared for what it holds, and its
// load's line is said when the results are.
TEST_F(DiffResultsWindowTest, AReportReadInRecoveryModeIsSaid)
{
    choose(Side::Original, test::fixturePath(u"probe/whole/Summary.xml"_s));
    choose(Side::Modified, test::fixturePath(u"probe/cutshort/Summary.xml"_s));
    window->compareAllClicked();
    DiffResultsDocument *r = lastResults();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->resultItems().isEmpty());
    ASSERT_FALSE(alerts.shown().isEmpty());
    EXPECT_EQ(alerts.shown().last().message, u"Comparison Issues Found!"_s);
    EXPECT_TRUE(alerts.shown().last().informative.startsWith(
        u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "_s))
        << alerts.shown().last().informative.toStdString();
    EXPECT_FALSE(alerts.shown().last().informative.contains(u'\r'));
}

// Two copies of one DDR: the status line says nothing differs.
TEST_F(DiffResultsWindowTest, AComparisonThatFindsNothingSaysSo)
{
    const QString source = test::fixturePath(u"probe/whole/"_s);
    for (const QString &name : QDir(source).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source + name, dir.filePath(name)));
    choose(Side::Original, source + u"Summary.xml"_s);
    choose(Side::Modified, dir.filePath(u"Summary.xml"_s));
    const qsizetype alertsBefore = alerts.shown().size();
    window->compareAllClicked();
    DiffResultsDocument *r = lastResults();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->resultItems().isEmpty());
    EXPECT_EQ(r->statusText(),
        u"2 file pairs compared: 0 changed, 0 created, 0 deleted elements. "_s + noDifferencesText());
    EXPECT_EQ(alerts.shown().size(), alertsBefore);
}

TEST_F(DiffResultsWindowTest, TheSameSummaryOnBothSidesIsSaidWithoutAnIssueAlert)
{
    const QString summary = writeSummary(dir.path() + u"/o"_s, { u"Store.fmp12"_s },
        { u"Store_fmp12.xml|"_s + test::fixturePath(u"diff/original/Store_fmp12.xml"_s) });
    choose(Side::Original, summary);
    choose(Side::Modified, summary);
    const qsizetype alertsBefore = alerts.shown().size();
    window->compareAllClicked();
    DiffResultsDocument *r = lastResults();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->resultItems().isEmpty());
    EXPECT_EQ(r->statusText(),
        u"1 file pairs compared: 0 changed, 0 created, 0 deleted elements. "_s + sameSummaryText());
    EXPECT_EQ(alerts.shown().size(), alertsBefore);
}

TEST_F(DiffResultsWindowTest, OutlineExpandsLevelByLevel)
{
    DiffResultsDocument *r = compareFixturePair();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->arrayOriginalFiles.size(), 1);
    EXPECT_FALSE(r->resultItems().isEmpty());
    EXPECT_TRUE(r->statusText().contains(u"1 file pairs compared"_s)) << r->statusText().toStdString();
    DiffOutlineItemModel *model = r->outlineModel();
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex file = model->index(0, 0);
    EXPECT_EQ(file.data().toString(), u"Store.fmp12"_s);
    // The one pair opened on its sections.
    EXPECT_TRUE(r->outlineView()->isExpanded(file));
    EXPECT_EQ(model->rowCount(file), 15);

    const QModelIndex layouts = childNamed(model, file, u"Layouts"_s);
    ASSERT_TRUE(layouts.isValid());
    EXPECT_TRUE(model->hasChildren(layouts));
    EXPECT_EQ(model->rowCount(layouts), 0); // nothing before the first expansion
    r->outlineView()->expand(layouts);
    ASSERT_EQ(model->rowCount(layouts), 1);
    const QModelIndex oldLayout = model->index(0, 0, layouts);
    EXPECT_EQ(oldLayout.data().toString(), u"Old Layout"_s);
    EXPECT_FALSE(model->hasChildren(oldLayout));
    EXPECT_EQ(model->index(0, DiffOutlineItemModel::ChangeColumn, layouts).data().toString(), u"Delete"_s);

    const QModelIndex tables = childNamed(model, file, u"Tables/Fields"_s);
    const QModelIndex customers = childNamed(model, tables, u"Customers"_s);
    ASSERT_TRUE(customers.isValid());
    r->outlineView()->expand(tables);
    r->outlineView()->expand(customers);
    EXPECT_GT(model->rowCount(customers), 0);
    const DiffBrowserItemPtr item = model->itemAt(customers);
    const DiffBrowserItemList before = item->children;
    r->outlineView()->collapse(customers);
    r->outlineView()->expand(customers);
    EXPECT_EQ(item->children, before);

    r->outlineView()->setCurrentIndex(customers);
    EXPECT_EQ(r->lastSelectedRealObject(), item);
    r->outlineView()->clearSelection();
    EXPECT_EQ(r->lastSelectedRealObject(), item);
}

// A file or section row shows an arrow only where opening it shows rows; a
// section with nothing inside has none to lose on a click.
TEST_F(DiffResultsWindowTest, OnlyRowsWithSomethingInsideShowAnArrow)
{
    DiffResultsDocument *r = compareFixturePair();
    ASSERT_NE(r, nullptr);
    DiffOutlineItemModel *model = r->outlineModel();
    const QModelIndex file = model->index(0, 0);
    ASSERT_EQ(model->rowCount(file), 15);
    QStringList empty;
    QStringList full;
    for (int row = 0; row < model->rowCount(file); ++row) {
        const QModelIndex section = model->index(row, 0, file);
        const bool arrow = model->hasChildren(section);
        r->outlineView()->expand(section);
        EXPECT_EQ(arrow, model->rowCount(section) > 0) << section.data().toString().toStdString();
        EXPECT_EQ(model->hasChildren(section), arrow);
        (arrow ? full : empty).append(section.data().toString());
    }
    // The fixture pair leaves sections of both kinds.
    EXPECT_TRUE(empty.contains(u"Custom Menus"_s)) << empty.join(u", "_s).toStdString();
    EXPECT_TRUE(full.contains(u"Layouts"_s)) << full.join(u", "_s).toStdString();
}

// "*" opens the current row and everything below it, the rows filled on
// the way included: a changed element's differences open as well.
TEST_F(DiffResultsWindowTest, TheExpandAllKeyOpensEveryLevel)
{
    DiffResultsDocument *r = compareFixturePair();
    ASSERT_NE(r, nullptr);
    DiffOutlineItemModel *model = r->outlineModel();
    QTreeView *view = r->outlineView();
    const QModelIndex file = model->index(0, 0);
    view->collapse(file);
    view->setCurrentIndex(file);
    QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::KeypadModifier, u"*"_s);
    QApplication::sendEvent(view, &star);

    EXPECT_TRUE(view->isExpanded(file));
    const QModelIndex tables = childNamed(model, file, u"Tables/Fields"_s);
    const QModelIndex customers = childNamed(model, tables, u"Customers"_s);
    ASSERT_TRUE(customers.isValid());
    EXPECT_TRUE(view->isExpanded(tables));
    EXPECT_TRUE(view->isExpanded(customers));
    EXPECT_GT(model->rowCount(customers), 0);
    // Every row below the file that has something inside is open.
    QList<QModelIndex> pending { file };
    int opened = 0;
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeLast();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex child = model->index(row, 0, parent);
            if (!model->hasChildren(child))
                continue;
            EXPECT_TRUE(view->isExpanded(child)) << child.data().toString().toStdString();
            ++opened;
            pending.append(child);
        }
    }
    EXPECT_GT(opened, 3);
}

// "Copy Object" and "Copy Contents" put the element on the side the row
// shows, or its steps, fields or objects, on the clipboard as FileMaker
// takes them, with the same code the DDR window copies with.
TEST_F(DiffResultsWindowTest, RowButtonsCopyTheRowsElementOrItsContents)
{
    DiffResultsDocument *r = compareFixturePair();
    ASSERT_NE(r, nullptr);
    DiffOutlineItemModel *model = r->outlineModel();
    const QModelIndex file = model->index(0, 0);
    const QModelIndex scripts = childNamed(model, file, u"Scripts"_s);
    const QModelIndex commenter = childNamed(model, scripts, u"Commenter"_s);
    ASSERT_TRUE(commenter.isValid());
    const DiffBrowserItemPtr changed = model->itemAt(commenter);
    ASSERT_EQ(changed->type, ChangeType::Edit);

    RecordingPasteboard recorder;
    Pasteboard::setInstance(&recorder);
    const QString countBefore = r->statusText();
    const qsizetype alertsBefore = alerts.shown().size();
    r->butCopyObjectClicked(changed);
    // The status line says what was copied, over the run's count for a while.
    EXPECT_EQ(r->statusMessage(), u"\u201CCommenter\u201D copied for FileMaker and as XML text."_s);
    r->butCopyContentsClicked(changed);
    ASSERT_EQ(recorder.writes.size(), 2);
    EXPECT_EQ(alerts.shown().size(), alertsBefore) << "no refusal";
    EXPECT_EQ(r->statusText(), countBefore);
    // The modified script, as the DDR window copies a script, and its XML
    // text as plain text for any other program, as "Copy XML Text" gives it.
    const BrowserItemPtr script = BrowserItem::create(u"Commenter"_s, XMLQueryType::script, changed->xmlNodeMod, {});
    PasteboardContents scriptContents = *fileMakerClipboardContents({ script });
    ASSERT_FALSE(scriptContents.string) << "FileMaker's own form has no plain text";
    scriptContents.string = xmlTextClipboardString({ script });
    EXPECT_EQ(recorder.writes.at(0), scriptContents);
    EXPECT_TRUE(recorder.writes.at(0).string->contains(u"<Script "_s));
    // Its steps: the changed comment is the modified one.
    BrowserItemList steps;
    const QList<XmlNode> stepNodes = changed->xmlNodeMod.nodesForXPath("./StepList/Step").value_or(QList<XmlNode>());
    for (const XmlNode &step : stepNodes)
        steps.append(BrowserItem::create(u"step"_s, XMLQueryType::step, step, {}));
    ASSERT_FALSE(steps.isEmpty());
    PasteboardContents stepContents = *fileMakerClipboardContents(steps);
    stepContents.string = xmlTextClipboardString(steps);
    EXPECT_EQ(recorder.writes.at(1), stepContents);
    EXPECT_EQ(r->statusMessage(),
        QString::number(steps.size()) + (steps.size() == 1 ? u" step"_s : u" steps"_s)
            + u" of \u201CCommenter\u201D copied for FileMaker and as XML text."_s);
    EXPECT_NE(changed->xmlNodeMod.xmlString(), changed->xmlNodeOrig.xmlString());

    // A deleted layout: its objects as they were in the original.
    const QModelIndex layouts = childNamed(model, file, u"Layouts"_s);
    const QModelIndex oldLayout = childNamed(model, layouts, u"Old Layout"_s);
    ASSERT_TRUE(oldLayout.isValid());
    const DiffBrowserItemPtr deleted = model->itemAt(oldLayout);
    ASSERT_EQ(deleted->type, ChangeType::Delete);
    EXPECT_EQ(diffRowShownNode(*deleted), deleted->xmlNodeOrig);
    recorder.writes.clear();
    r->butCopyContentsClicked(deleted);
    if (diffRowCanCopy(*deleted, DiffRowCopy::Contents)) {
        ASSERT_EQ(recorder.writes.size(), 1);
        EXPECT_TRUE(recorder.writes.at(0).flavours.value(0).bytes.contains("LayoutObjectList"));
    } else {
        EXPECT_TRUE(recorder.writes.isEmpty());
    }
    // A section row copies nothing and offers no copy buttons.
    recorder.writes.clear();
    r->butCopyContentsClicked(model->itemAt(layouts));
    EXPECT_TRUE(recorder.writes.isEmpty());
    EXPECT_EQ(r->statusMessage(), u"Nothing to copy from \u201CLayouts\u201D."_s);
    Pasteboard::setInstance(nullptr);

    // The scripts row's button lines up that pair's script catalogs.
    QPointer<DiffDisplayDocument> display;
    QObject::connect(r, &DiffResultsDocument::displayOpened, r, [&display](DiffDisplayDocument *d) {
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        display = d;
    });
    r->butCopyObjectClicked(model->itemAt(scripts));
    ASSERT_TRUE(display);
    QSignalSpy arrived(display.data(), &DiffDisplayDocument::rowsArrived);
    if (!display->hasRows()) {
        ASSERT_TRUE(test::waitForSignal(arrived));
    }
    ASSERT_TRUE(display->hasRows());
    EXPECT_EQ(alerts.shown().size(), alertsBefore);
    const QList<DiffDisplayItem> &rows = display->diffDisplayArray();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(1).origName, u"Helper"_s);
    EXPECT_EQ(rows.at(1).modName, u"Helper Renamed"_s);
    EXPECT_EQ(rows.at(5).modIndent, 1);
    EXPECT_EQ(display->originalData().size(), 6);
    delete display.data();
}

// With nothing installed in the pasteboard's place, as in the application,
// the row buttons reach the system clipboard.
TEST_F(DiffResultsWindowTest, RowButtonsReachTheSystemClipboard)
{
    DiffResultsDocument *r = compareFixturePair();
    ASSERT_NE(r, nullptr);
    DiffOutlineItemModel *model = r->outlineModel();
    const QModelIndex scripts = childNamed(model, model->index(0, 0), u"Scripts"_s);
    const DiffBrowserItemPtr changed = model->itemAt(childNamed(model, scripts, u"Commenter"_s));
    ASSERT_TRUE(changed);
    ASSERT_EQ(Pasteboard::instance(), nullptr);

    const std::optional<PasteboardContents> object = diffRowClipboardContents(*changed, DiffRowCopy::Object);
    const std::optional<PasteboardContents> steps = diffRowClipboardContents(*changed, DiffRowCopy::Contents);
    ASSERT_TRUE(object && steps);
    ASSERT_FALSE(object->flavours.isEmpty());
    ASSERT_FALSE(steps->flavours.isEmpty());
    const auto clipboardHolds = [](const PasteboardContents &contents) {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (!data)
            return false;
        for (const PasteboardContents::Flavour &flavour : contents.flavours) {
            if (data->data(flavour.type) != flavour.bytes)
                return false;
        }
        return true;
    };
    QGuiApplication::clipboard()->clear();
    r->butCopyObjectClicked(changed);
    EXPECT_TRUE(clipboardHolds(*object));
    // A text editor pastes the XML text.
    ASSERT_TRUE(object->string);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), *object->string);
    r->butCopyContentsClicked(changed);
    EXPECT_TRUE(clipboardHolds(*steps));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), steps->string.value_or(QString()));
}

// Tab walks the current row's buttons before it leaves the outline; Space
// and Return press the one that has the focus.
TEST_F(DiffResultsWindowTest, RowButtonsAnswerTheKeyboard)
{
    DiffResultsDocument *r = compareFixturePair();
    ASSERT_NE(r, nullptr);
    DiffOutlineItemModel *model = r->outlineModel();
    const QModelIndex scripts = childNamed(model, model->index(0, 0), u"Scripts"_s);
    r->outlineView()->expand(scripts);
    const QModelIndex commenter = childNamed(model, scripts, u"Commenter"_s);
    ASSERT_TRUE(commenter.isValid());
    r->show();
    r->activateWindow();
    r->outlineView()->setFocus();
    r->outlineView()->setCurrentIndex(commenter);
    auto *buttons = qobject_cast<DiffRowButtonsDelegate *>(
        r->outlineView()->itemDelegateForColumn(DiffOutlineItemModel::ActionsColumn));
    ASSERT_NE(buttons, nullptr);
    const QModelIndex cell = commenter.siblingAtColumn(DiffOutlineItemModel::ActionsColumn);

    RecordingPasteboard recorder;
    Pasteboard::setInstance(&recorder);
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(r->outlineView(), &event);
    };
    ASSERT_EQ(r->outlineView()->currentIndex(), commenter);
    press(Qt::Key_Space);
    EXPECT_TRUE(recorder.writes.isEmpty()) << "no button has the focus yet";
    r->outlineView()->setCurrentIndex(commenter);
    press(Qt::Key_Tab);
    EXPECT_EQ(buttons->focusedButton(cell), 0);
    press(Qt::Key_Space);
    ASSERT_EQ(recorder.writes.size(), 1);
    press(Qt::Key_Tab);
    EXPECT_EQ(buttons->focusedButton(cell), 1);
    press(Qt::Key_Return);
    ASSERT_EQ(recorder.writes.size(), 2);
    EXPECT_NE(recorder.writes.at(0), recorder.writes.at(1));
    press(Qt::Key_Backtab);
    EXPECT_EQ(buttons->focusedButton(cell), 0);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(buttons->focusedButton(cell), -1) << "past the last button the focus leaves the row";
    // Moving to another row leaves no button with the focus behind.
    r->outlineView()->setCurrentIndex(commenter);
    press(Qt::Key_Tab);
    ASSERT_EQ(buttons->focusedButton(cell), 0);
    r->outlineView()->setCurrentIndex(scripts);
    EXPECT_EQ(buttons->focusedButton(cell), -1);
    Pasteboard::setInstance(nullptr);
}

// ---- the side-by-side window -----------------------------------------------------

TEST(DiffDisplayWindow, NameCellsIndentAndPaintTheirChange)
{
    DiffDisplayDocument display;
    display.setAttribute(Qt::WA_DeleteOnClose, false);
    DiffDisplayItem deleted;
    deleted.line = 1;
    deleted.origName = u"Gone"_s;
    deleted.origCode = XMLQueryType::script;
    deleted.origChangeType = ChangeType::Delete;
    DiffDisplayItem moved;
    moved.line = 2;
    moved.origName = u"Moved"_s;
    moved.origChangeType = ChangeType::Edit;
    moved.origNewLine = 3;
    moved.modName = u"Same"_s;
    moved.modIndent = 2;
    DiffDisplayItem added;
    added.line = 3;
    added.modName = u"New"_s;
    added.modChangeType = ChangeType::Add;
    added.modOldLine = 2;
    display.setDiffDisplayArray({ deleted, moved, added });
    display.resize(900, 400);
    display.show();
    QCoreApplication::processEvents();

    using S = DiffDisplayIndentingDelegate::Side;
    EXPECT_EQ(display.delegate(S::Modified)->indentOf(moved), 36);
    EXPECT_EQ(display.delegate(S::Original)->indentOf(moved), 0);
    EXPECT_EQ(display.delegate(S::Original)->colorOf(deleted), QColor(235, 215, 214));
    EXPECT_EQ(display.delegate(S::Modified)->colorOf(deleted), std::nullopt);
    EXPECT_EQ(display.delegate(S::Original)->colorOf(moved), QColor(239, 230, 151));
    EXPECT_EQ(display.delegate(S::Modified)->colorOf(added), QColor(217, 233, 208));
    EXPECT_EQ(display.model()->index(1, DiffDisplayItemModel::OriginalNewLineColumn).data().toString(), u"3"_s);
    EXPECT_EQ(display.model()->index(0, DiffDisplayItemModel::OriginalNewLineColumn).data().toString(), QString());

    // What is drawn: the changed side's cell in its colour, the other side's
    // cell of the same row unpainted.
    QTableView *table = display.tableView();
    const QImage image = table->viewport()->grab().toImage();
    const auto pixelAt = [&](int row, int column) {
        const QRect cell = table->visualRect(table->model()->index(row, column));
        return image.pixelColor(cell.right() - 4, cell.center().y());
    };
    EXPECT_EQ(pixelAt(0, DiffDisplayItemModel::OriginalColumn), QColor(235, 215, 214));
    EXPECT_NE(pixelAt(0, DiffDisplayItemModel::ModifiedColumn), QColor(235, 215, 214));
    EXPECT_EQ(pixelAt(2, DiffDisplayItemModel::ModifiedColumn), QColor(217, 233, 208));
    EXPECT_EQ(pixelAt(1, DiffDisplayItemModel::OriginalColumn), QColor(239, 230, 151));
}


// A detail sentence that carries two whole style sheets is shortened on its
// row and in its tooltip; Copy Text puts the whole sentence on the pasteboard.
TEST(DiffResultsLongRows, ShownShortenedWithTheWholeTextAtHand)
{
    const QString sheet = u"h1 { color: red; }\n"_s.repeated(2200);
    const QString sentence = u"CustomStyles: Style changed from '"_s + sheet + u"' to '"_s + sheet + u"x'"_s;
    auto longRow = std::make_shared<DiffBrowserItem>(sentence, XMLQueryType::diffDocumentaryLine);
    longRow->isLeaf = true;
    auto shortRow = std::make_shared<DiffBrowserItem>(u"Name Changed: Gray"_s, XMLQueryType::diffDocumentaryLine);
    shortRow->isLeaf = true;

    DiffResultsDocument results;
    results.setAttribute(Qt::WA_DeleteOnClose, false);
    results.setDiffBrowserItemArray({ longRow, shortRow });
    DiffOutlineItemModel *model = results.outlineModel();
    const QModelIndex longIndex = model->index(0, DiffOutlineItemModel::NameColumn);
    const QString shown = longIndex.data().toString();
    EXPECT_LT(shown.size(), DiffOutlineItemModel::kRowTextLimit + 40);
    EXPECT_FALSE(shown.contains(u'\n'));
    EXPECT_TRUE(shown.startsWith(u"CustomStyles: Style changed from 'h1 { color: red; } h1"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u"… (" + QLocale(QLocale::English).toString(sentence.size()) + u" characters)"))
        << shown.toStdString();
    const QString tip = longIndex.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith(sentence.left(DiffOutlineItemModel::kToolTipTextLimit)));
    EXPECT_LT(tip.size(), DiffOutlineItemModel::kToolTipTextLimit + 100);
    EXPECT_EQ(longIndex.data(DiffOutlineItemModel::FullTextRole).toString(), sentence);
    const QModelIndex shortIndex = model->index(1, DiffOutlineItemModel::NameColumn);
    EXPECT_EQ(shortIndex.data().toString(), u"Name Changed: Gray"_s);
    EXPECT_EQ(shortIndex.data(Qt::ToolTipRole).toString(), u"Name Changed: Gray"_s);

    RecordingPasteboard recorder;
    Pasteboard::setInstance(&recorder);
    results.outlineView()->setCurrentIndex(longIndex);
    QList<QAction *> actions = results.outlineView()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.first()->text(), u"Copy Text"_s);
    EXPECT_EQ(actions.first()->shortcut(), QKeySequence(QKeySequence::Copy));
    actions.first()->trigger();
    Pasteboard::setInstance(nullptr);
    ASSERT_EQ(recorder.writes.size(), 1);
    EXPECT_EQ(recorder.writes.first().string, sentence);
    EXPECT_EQ(results.statusMessage(), u"The text of 1 row copied."_s);
}

} // namespace
} // namespace vantrel
