/*
 * The tests launch the application through the fixture's delegate and document controller, then
 * check what appears: the deferred empty window and its open sheet, one window per file named at
 * launch, program-scheme addresses that are only logged, the sharing preferences applied at
 * start-up, the File menu's hidden items, window placement and shared menu bars, and the one-time
 * report card question. The fixture's recorders (panels, alerts, opened, store) stand in for
 * sheets, alerts, external opens and settings, so each outcome can be compared without real
 * dialogs. Tests that need a clean launch per case clear the store, reset the shared singletons
 * and build their own controller and delegate.
 */
#include "apptestsupport.h"

#include "app/application.h"
#include "app/mainmenu.h"
#include "app/aboutwindow.h"
#include "app/memorymonitor.h"
#include "app/helpwindow.h"
#include "app/preferenceswindow.h"
#include "common/testpaths.h"
#include "platform/preferencekeys.h"
#include "platform/softwareupdater.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using LaunchTest = AppFixture;

// A real DDR summary from the source tree; the tests wait for its import to fill the browser, so
// it must stay importable.
QString sampleSummary()
{
    return QStringLiteral(VANTREL_SOURCE_DIR "/examples/Sample/Summary.xml");
}

// The titles as shown, without their mnemonic marks.
QStringList menuTitles(QMenuBar *bar)
{
    // QString::remove drops every '&', so "&File" compares as "File"; an escaped "&&" would lose
    // both marks.
    QStringList titles;
    for (QAction *menu : bar->actions())
        titles.append(QString(menu->text()).remove(QLatin1Char('&')));
    return titles;
}

// Collects the application's log lines while it lives.
class LogCapture
{
public:
    // The handler must be a captureless lambda to convert to the QtMessageHandler function
    // pointer, so it reaches this instance's list through the static s_lines, which is set before
    // the handler is installed. The filter rule turns on info messages of the vantrel.app
    // category. The previous handler is not called, so every message that passes the filters is
    // recorded here and nothing else is printed.
    LogCapture()
    {
        s_lines = &m_lines;
        QLoggingCategory::setFilterRules(QStringLiteral("vantrel.app.info=true"));
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (s_lines)
                s_lines->append(text);
        });
    }
    // Restores the earlier handler first, then resets the filter rules to an empty set, then nulls
    // s_lines so any message arriving afterwards cannot write into the destroyed list.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_lines = nullptr;
    }
    const QStringList &lines() const { return m_lines; }

private:
    // Shared by all instances: a second LogCapture alive at once would take over s_lines, and the
    // first one's destructor would then null it for both.
    static inline QStringList *s_lines = nullptr;
    QStringList m_lines;
    // Whatever qInstallMessageHandler returned when this capture was installed; put back by the
    // destructor.
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST_F(LaunchTest, APlainLaunchOpensOneEmptyWindowThatAsksForASummaryAfterItsLayoutLoads)
{
    // The clock starts before the launch, and documentAdded stamps the moment the window arrives,
    // so both 250 ms deferrals can be measured from one origin.
    QElapsedTimer clock;
    qint64 windowShownAt = -1;
    QObject::connect(&documents(), &DDRDocumentController::documentAdded, &documents(),
                     [&] { windowShownAt = clock.elapsed(); });
    clock.start();
    launchApplication(delegate(), {});
    // Right after launchApplication returns nothing has been created yet; the window only appears
    // once the event loop runs the deferred call.
    EXPECT_TRUE(documents().documents().isEmpty()) << "the empty window waits for a deferred call";

    ASSERT_TRUE(waitUntil([&] { return !documents().documents().isEmpty(); }));
    // Coarse timers may fire a little early; both deferrals are 250 ms.
    EXPECT_GE(windowShownAt, 230);
    ASSERT_EQ(documents().documents().size(), 1);
    auto *window = qobject_cast<Document *>(documents().documents().first());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(panels.shown.isEmpty()) << "the open sheet follows the window's layout after a delay";

    ASSERT_TRUE(waitUntil([&] { return !panels.shown.isEmpty(); }));
    // The open sheet comes a second deferral after the window, so it is measured from
    // windowShownAt rather than from the launch.
    EXPECT_GE(clock.elapsed() - windowShownAt, 230);
    ASSERT_EQ(panels.shown.size(), 1);
    EXPECT_EQ(panels.shown.first().window, window);
    EXPECT_EQ(panels.shown.first().request.title, QStringLiteral("Open DDR Summary..."));
    EXPECT_EQ(panels.shown.first().request.allowedFileTypes, QStringList({QStringLiteral("xml"), QStringLiteral("XML")}));

    // panels.answers is empty, so the sheet counts as cancelled; 600 ms more must bring neither a
    // second window nor a second sheet.
    spinFor(600);
    EXPECT_EQ(documents().documents().size(), 1);
    EXPECT_EQ(panels.shown.size(), 1);

    // The sheet was cancelled (no answer): the window stays, empty and idle,
    // and says how to open a DDR.
    auto *bar = window->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(window->importProcess().isLoading());
    EXPECT_TRUE(window->state().browserContent.isEmpty());
    auto *hint = window->statusBar()->findChild<QLabel *>(DDRDocumentController::NoDDRHintName);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), DDRDocumentController::NoDDRHint);

    // Browse › Import with a file: the hint goes as the import starts.
    panels.answers = {sampleSummary()};
    // The import consumes the queued answer from panels.answers; the hint must already be hidden
    // when this call returns, before any loading finishes.
    window->menuSelectedImport();
    EXPECT_FALSE(hint->isVisible());
    // The full sample import can be slow, hence the 60 second limit instead of the default wait.
    ASSERT_TRUE(waitUntil([window] { return !window->state().browserContent.isEmpty(); }, 60000));
}

// Files named at launch open one window each, in order, without open sheets,
// and no empty window follows. A file that is not a DDR summary still gets its
// window, where the import reports the problem.
TEST_F(LaunchTest, FileArgumentsOpenOneWindowEachAndNoEmptyWindow)
{
    // Named Summary.xml but not a valid summary, so its window opens like any other and the
    // problem surfaces later as an alert.
    const QString notSummary = fixturePath(QStringLiteral("import/notsummary/Summary.xml"));
    launchApplication(delegate(), {sampleSummary(), notSummary});

    // Files named at launch mark the launch as external; the windows exist as soon as
    // launchApplication returns, with no deferral.
    EXPECT_TRUE(delegate().wasOpenedViaExternalURL());
    QList<QMainWindow *> open = documents().documents();
    ASSERT_EQ(open.size(), 2);
    for (QMainWindow *window : open) {
        auto *document = qobject_cast<Document *>(window);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->flagSuppressLoadRequest());
        EXPECT_TRUE(document->isVisible());
    }
    EXPECT_EQ(open.at(0)->windowFilePath(), QFileInfo(sampleSummary()).absoluteFilePath());
    EXPECT_EQ(open.at(1)->windowFilePath(), QFileInfo(notSummary).absoluteFilePath());

    // 700 ms outlasts both 250 ms deferrals, so an empty window or a sheet, had one been
    // scheduled, would have appeared by now.
    spinFor(700);
    EXPECT_EQ(documents().documents().size(), 2) << "no empty window after files were opened";
    EXPECT_TRUE(panels.shown.isEmpty()) << "no open sheet for a window opened with a file";
    // The import of the second file runs asynchronously, so its alert is waited for rather than
    // checked at once.
    ASSERT_TRUE(waitUntil([&] {
        for (const RecordingAlerts::Shown &alert : alerts.shown()) {
            if (alert.informative.contains(QStringLiteral("not a valid FileMaker DDR Summary.xml")))
                return true;
        }
        return false;
    })) << "the second window reports its file";
}

TEST_F(LaunchTest, AnAddressOfTheProgramsOwnSchemeIsOnlyLogged)
{
    LogCapture log;
    // Kept percent-encoded as written; the log line must repeat it exactly as it was passed in.
    const QString address = QStringLiteral("ostrand://%7Cfile%3ASolo%7C%5Brow%5D");
    launchApplication(delegate(), {address});

    // A program-scheme address does not count as an external open, so the deferred empty window is
    // still due.
    EXPECT_FALSE(delegate().wasOpenedViaExternalURL());
    EXPECT_TRUE(documents().documents().isEmpty());
    EXPECT_TRUE(log.lines().contains(QStringLiteral("-- Found a valid OSTRAND URL -> ") + address));

    // Element links the windows open go the same way, never to another program.
    EXPECT_EQ(UrlOpener::open(address), UrlOpener::Result::HandledInProcess);
    EXPECT_EQ(UrlOpener::open(QUrl(address)), UrlOpener::Result::HandledInProcess);
    EXPECT_EQ(log.lines().count(QStringLiteral("-- Found a valid OSTRAND URL -> ") + address), 2);
    // Three matching lines in all: one from the launch and one from each open call, which shows
    // the launch logged the address only once.
    EXPECT_EQ(log.lines().filter(QStringLiteral("-- Found a valid OSTRAND URL -> ")).size(), 3);
    // An empty address takes the path that logs "-- No valid URL to handle" and opens nothing.
    delegate().handleURLEvent(QString());
    EXPECT_TRUE(log.lines().contains(QStringLiteral("-- No valid URL to handle")));
    EXPECT_TRUE(opened.isEmpty());

    // Not opened from outside: the empty window still comes.
    ASSERT_TRUE(waitUntil([&] { return documents().documents().size() == 1; }));
}

TEST_F(LaunchTest, StartUpFollowsTheSharingPreferences)
{
    struct Case {
        const char *name;
        bool shareCrash;
        bool shareUpdate;
    };
    for (const Case &c : {Case{"both on", true, true}, Case{"crash off", false, true},
                          Case{"update off", true, false}, Case{"both off", false, false}}) {
        SCOPED_TRACE(c.name);
        // Clearing the store and resetting both singletons makes isStarted and timesRun reflect
        // only this iteration's launch.
        store().clearAll();
        CrashReporter::shared().reset();
        ApplicationMover::shared().reset();
        store().setDictionaryList(PreferenceKey::FunctionFlags, defaultFunctionFlags());
        store().setBool(PreferenceKey::ShareCrashData, c.shareCrash);
        store().setBool(PreferenceKey::ShareUpdateData, c.shareUpdate);
        store().setBool(PreferenceKey::ShareActivityData, false);
        // The updater's own setting holds the opposite, so a missed write shows.
        store().setBool(SoftwareUpdater::SendsSystemProfileKey, !c.shareUpdate);

        // A fresh controller and delegate per case, separate from the fixture's, so each launch
        // reads the settings just stored.
        DDRDocumentController controller;
        AppDelegate app(controller);
        app.applicationWillFinishLaunching();

        EXPECT_EQ(CrashReporter::shared().isStarted(), c.shareCrash);
        ASSERT_TRUE(store().contains(SoftwareUpdater::SendsSystemProfileKey));
        // The default passed is the wrong value, and the key was seeded with it too, so only a
        // real write by the launch gives c.shareUpdate.
        EXPECT_EQ(store().boolValue(SoftwareUpdater::SendsSystemProfileKey, !c.shareUpdate), c.shareUpdate);
        EXPECT_EQ(SoftwareUpdater::shared().delegate(), &app);
        // The mover runs exactly once per launch, whichever preferences are set.
        EXPECT_EQ(ApplicationMover::shared().timesRun(), 1);
        EXPECT_FALSE(app.windowMemory()->isVisible());
        EXPECT_FALSE(app.mainMenu().memoryMonitorAction()->isChecked());
        EXPECT_FALSE(store().boolValue(PreferenceKey::ShareActivityData, true)) << "read, never changed";
    }
}

// The seven File-menu items are hidden and disabled without shortcuts; a
// title that differs by a trailing ellipsis or by case stays.
TEST_F(LaunchTest, TheFileMenuHidesItsDocumentItemsByExactTitle)
{
    QMenu *file = delegate().mainMenu().fileMenu();
    ASSERT_NE(file, nullptr);
    const QString ellipsis(QChar(0x2026));
    // Near-miss titles are added before the launch, so they show that matching is by exact text;
    // the case variant also gets a shortcut that must survive.
    QAction *nearEllipsis = file->addAction(QStringLiteral("Duplicate") + ellipsis);
    QAction *nearMissing = file->addAction(QStringLiteral("Rename"));
    QAction *nearCase = file->addAction(QStringLiteral("revert to"));
    nearCase->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+R")));

    delegate().applicationWillFinishLaunching();

    const QStringList hidden = {QStringLiteral("Duplicate"),
                                QStringLiteral("Rename") + ellipsis,
                                QStringLiteral("Move To") + ellipsis,
                                QStringLiteral("Revert To"),
                                QStringLiteral("New DDR Browser from Clipboard"),
                                QStringLiteral("New DDR Diff Processor (Progressive)"),
                                QStringLiteral("Export DDR to Diffable Text") + ellipsis};
    // Counts listed titles met in the menu; equal to the list's size when each listed title
    // appears once, so a missing item shows.
    int found = 0;
    for (QAction *item : file->actions()) {
        if (item->isSeparator())
            continue;
        SCOPED_TRACE(item->text().toStdString());
        if (hidden.contains(item->text())) {
            ++found;
            EXPECT_FALSE(item->isVisible());
            EXPECT_FALSE(item->isEnabled());
            EXPECT_TRUE(item->shortcut().isEmpty());
        } else {
            EXPECT_TRUE(item->isVisible());
        }
    }
    EXPECT_EQ(found, hidden.size()) << "every listed item exists in the File menu";
    for (QAction *kept : {nearEllipsis, nearMissing, nearCase}) {
        EXPECT_TRUE(kept->isVisible());
        EXPECT_TRUE(kept->isEnabled());
    }
    EXPECT_EQ(nearCase->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+R")));
    // The ordinary New DDR Browser and Open… entries must stay usable while their neighbours are
    // hidden.
    for (const QString &title : QStringList{QStringLiteral("New DDR Browser"), QStringLiteral("Open") + ellipsis}) {
        QAction *item = delegate().mainMenu().findAction(title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        EXPECT_TRUE(item->isVisible() && item->isEnabled()) << title.toStdString();
    }
}

// Every window opens wholly inside the screen's usable area, frame included,
// however large it asks to be: the offscreen screen is smaller than the DDR
// and comparison windows.
TEST_F(LaunchTest, EveryWindowOpensOnTheScreen)
{
    delegate().applicationWillFinishLaunching();
    documents().newDocument_DDR_Clipboard();
    documents().newDocument_DIFF();
    documents().newDocument_DiffComparisonList();
    delegate().openPreferencesWindow();
    delegate().openAboutWindow();
    delegate().menuSelectedMemoryMonitor();
    delegate().showHelp();

    // Three documents plus the preferences, About, memory monitor and help windows make the seven
    // checked below.
    QList<QWidget *> windows;
    for (QMainWindow *window : documents().documents())
        windows.append(window);
    windows << delegate().prefsWindow() << delegate().aboutWindow() << delegate().windowMemory()
            << delegate().helpWindow();
    ASSERT_EQ(windows.size(), 7);
    for (QWidget *window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        ASSERT_TRUE(window->isVisible());
        // availableGeometry leaves out areas the desktop reserves, and frameGeometry includes the
        // window decorations, so the whole visible window must fit.
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(available.contains(frame))
            << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height() << " in "
            << available.width() << 'x' << available.height();
    }
}

// Every window carries the menu bar, built of the shared actions, so an item
// hidden at launch is hidden in each of them.
TEST_F(LaunchTest, EveryWindowHasTheMenuBar)
{
    delegate().applicationWillFinishLaunching();
    documents().newDocument_DDR();
    documents().newDocument_DiffComparisonList();
    delegate().openPreferencesWindow();
    delegate().openAboutWindow();

    // Two documents plus the preferences and About windows make four.
    QList<QWidget *> windows;
    for (QMainWindow *window : documents().documents())
        windows.append(window);
    windows.append(delegate().prefsWindow());
    windows.append(delegate().aboutWindow());
    ASSERT_EQ(windows.size(), 4);

    const QStringList expected = {QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Window"),
                                  QStringLiteral("Help")};
    for (QWidget *window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        const QList<QMenuBar *> bars = window->findChildren<QMenuBar *>();
        ASSERT_EQ(bars.size(), 1);
        // The DDR window's own menu stands before Window and Help, which
        // close the bar.
        QStringList titles = menuTitles(bars.first());
        // Only DDR windows carry Browse, and it must sit third, after File and Edit; removing it
        // lets every window be compared with the same list.
        if (qobject_cast<Document *>(window)) {
            EXPECT_EQ(titles.indexOf(QStringLiteral("Browse")), 2) << titles.join(QLatin1Char(' ')).toStdString();
            titles.removeAll(QStringLiteral("Browse"));
        }
        EXPECT_EQ(titles, expected);
        // The first action of the bar is taken as the File menu, which the order check above has
        // just confirmed.
        QMenu *file = bars.first()->actions().first()->menu();
        ASSERT_NE(file, nullptr);
        bool sawClipboardItem = false;
        for (QAction *item : file->actions()) {
            if (item->text() == QStringLiteral("New DDR Browser from Clipboard")) {
                sawClipboardItem = true;
                EXPECT_FALSE(item->isVisible());
            }
        }
        EXPECT_TRUE(sawClipboardItem);
    }
}

TEST_F(LaunchTest, TheReportCardQuestionIsAskedOnceAndOnlyWhenTheAutomaticReportCardIsOn)
{
    const QString question = QStringLiteral("Deactivate Auto-Generation of Report Card?");
    struct Case {
        const char *name;
        std::optional<bool> autoRun;  // stored before the launch; none: a first launch
        std::optional<bool> askedBefore;
        int answer;                   // button chosen when asked
        bool expectQuestion;
        bool expectAutoRunAfter;
        const char *expectThanks;     // start of the "Thank You" text, or null
    };
    const Case cases[] = {
        {"first launch", std::nullopt, std::nullopt, 0, false, false, nullptr},
        {"off, never asked", false, std::nullopt, 0, false, false, nullptr},
        {"on, disable chosen", true, std::nullopt, 0, true, false,
         "Vantrel will no longer auto-generate the Report Card on DDR load.\r\rTo manually toggle"},
        {"on, continue chosen", true, std::nullopt, 1, true, true,
         "Vantrel will continue to auto-generate the Report Card on DDR load.\r\rTo manually toggle"},
        {"on, asked before", true, true, 0, false, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store().clearAll();
        alerts.clear();
        // A first launch stores neither the function flags nor the report card setting; the other
        // cases store both.
        if (c.autoRun) {
            store().setDictionaryList(PreferenceKey::FunctionFlags, defaultFunctionFlags());
            store().setBool(PreferenceKey::NavAutoRunReportCard, *c.autoRun);
        }
        if (c.askedBefore)
            store().setBool(PreferenceKey::OneTimeReportCardQuestionAsked, *c.askedBefore);
        // The recorded alerts answer the question with the button at this index: 0 disables, 1
        // continues.
        alerts.questionAnswers = {c.answer};

        DDRDocumentController controller;
        AppDelegate app(controller);
        app.applicationWillFinishLaunching();

        const QList<RecordingAlerts::Shown> shown = alerts.shown();
        // When asked, exactly two alerts appear, the question then the thank-you; otherwise none
        // at all.
        ASSERT_EQ(shown.size(), c.expectQuestion ? 2 : 0);
        if (c.expectQuestion) {
            EXPECT_EQ(shown.at(0).kind, RecordingAlerts::Kind::Question);
            EXPECT_EQ(shown.at(0).message, question);
            EXPECT_TRUE(shown.at(0).informative.startsWith(QStringLiteral(
                "An earlier version of Vantrel erroneously defaulted to auto-generating the Report Card immediately "
                "on DDR load.  As this can be very slow")));
            EXPECT_TRUE(shown.at(0).informative.endsWith(QStringLiteral(
                "\r\rThis dialog will only be displayed once.  To manually toggle this setting, go to "
                "Preferences/Navigation.")));
            EXPECT_EQ(shown.at(0).buttons, QStringList({QStringLiteral("Disable Auto-Report Card"),
                                                        QStringLiteral("Continue Auto-Report Card")}));
            EXPECT_EQ(shown.at(1).message, QStringLiteral("Thank You"));
            // expectThanks is null in the cases that ask nothing, but it is only read inside this
            // branch.
            EXPECT_TRUE(shown.at(1).informative.startsWith(QString::fromUtf8(c.expectThanks)));
        }
        // Every case leaves the setting stored, the first launch included, where it ends up false.
        ASSERT_TRUE(store().contains(PreferenceKey::NavAutoRunReportCard));
        EXPECT_EQ(store().boolValue(PreferenceKey::NavAutoRunReportCard), c.expectAutoRunAfter);
        // The asked flag is set after every launch, even one that never showed the question.
        EXPECT_TRUE(store().boolValue(PreferenceKey::OneTimeReportCardQuestionAsked));

        // The answer is kept: a later launch with the report card turned on asks nothing.
        store().setBool(PreferenceKey::NavAutoRunReportCard, true);
        alerts.clear();
        // A new controller and delegate on the same store stand for the later launch, so only the
        // stored flag can stop the question.
        DDRDocumentController laterController;
        AppDelegate later(laterController);
        later.applicationWillFinishLaunching();
        EXPECT_TRUE(alerts.shown().isEmpty());
    }
}
