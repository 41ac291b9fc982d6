/*
 * Runs the application's start-up and teardown around the document controller and the main menu.
 * The constructor creates the menu and the Preferences, About and memory-monitor windows, and
 * gives the controller an installer so every document window receives the same menu.
 * applicationDidFinishLaunching runs its steps in a fixed order: reloading preferences, the
 * one-time report-card question, crash and update settings, menu hiding and the file-open filter.
 * It ends by scheduling a blank document. Files handed over before that timer fires set a flag
 * that cancels the blank document. The destructor removes the URL handler, event filter and
 * installer before deleting the windows.
 */
#include "app/appdelegate.h"

#include "app/aboutwindow.h"
#include "app/ddrdocumentcontroller.h"
#include "app/helpwindow.h"
#include "app/mainmenu.h"
#include "app/memorymonitor.h"
#include "app/preferenceswindow.h"
#include "platform/alerts.h"
#include "platform/applicationmover.h"
#include "platform/crashreporter.h"
#include "platform/logging.h"
#include "platform/preferencekeys.h"
#include "platform/preferencestore.h"
#include "platform/softwareupdater.h"
#include "platform/urlopener.h"
#include "window/browser/document.h"
#include "window/common/windowplacement.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QFileOpenEvent>
#include <QtWidgets/QMenu>

namespace vantrel {

namespace {

// Delay before the blank-document check. A file-open event delivered within it sets
// m_wasOpenedViaExternalURL, and the delayed call then opens nothing.
constexpr int kDeferralMs = 250;

const QString kQuestionText = QStringLiteral(
    "An earlier version of Vantrel erroneously defaulted to auto-generating the Report Card immediately on DDR load.  "
    "As this can be very slow, most users would like to turn this off, resulting in dramatically faster performance."
    "\r\rYour current preference is set to auto-generate the Report Card on DDR load.  We strongly advise turning "
    "this off unless you have a particular need for this, or if you only work with very small systems.\r\rThis "
    "dialog will only be displayed once.  To manually toggle this setting, go to Preferences/Navigation.");
const QString kDisabledText = QStringLiteral(
    "Vantrel will no longer auto-generate the Report Card on DDR load.\r\rTo manually toggle the Auto-Report Card "
    "setting in the future, go to Preferences/Navigation.");
const QString kContinuedText = QStringLiteral(
    "Vantrel will continue to auto-generate the Report Card on DDR load.\r\rTo manually toggle the Auto-Report "
    "Card setting in the future, go to Preferences/Navigation.");

} // namespace

AppDelegate::AppDelegate(DDRDocumentController &documentController, QObject *parent)
    : QObject(parent)
    , m_documentController(documentController)
    , m_mainMenu(std::make_unique<MainMenu>(*this, documentController))
    , m_prefsWindow(new PreferencesWindow(*this))
    , m_aboutWindow(new AboutWindow(*this))
    , m_windowMemory(new MemoryMonitor(*this))
{
    // The installer holds a raw pointer to the menu. The destructor clears it before m_mainMenu is
    // destroyed, so the controller cannot call into a freed menu.
    m_documentController.setMenuInstaller([menu = m_mainMenu.get()](QMainWindow *window) { menu->install(window); });
    // Without a menu bar of the desktop's own, every window carries one.
    m_mainMenu->install(m_prefsWindow);
    m_mainMenu->install(m_aboutWindow);
    // When the user closes the monitor, its menu item is unchecked so the check mark keeps
    // matching the window.
    connect(m_windowMemory, &MemoryMonitor::closedByUser, this,
            [this] { m_mainMenu->memoryMonitorAction()->setChecked(false); });
}

AppDelegate::~AppDelegate()
{
    // The URL handler and the event filter both reach this object, so they are removed first.
    UrlOpener::setApplicationUrlHandler({});
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    m_documentController.setMenuInstaller({});
    // The windows were created without a parent, so Qt's parent ownership does not cover them. A
    // QPointer already cleared yields null, and deleting null does nothing.
    delete m_prefsWindow.data();
    delete m_aboutWindow.data();
    delete m_windowMemory.data();
    delete m_helpWindow.data();
}

void AppDelegate::applicationWillFinishLaunching()
{
    // Forwards, so the start-up sequence runs from whichever hook a caller uses.
    applicationDidFinishLaunching();
}

void AppDelegate::applicationDidFinishLaunching()
{
    qCInfo(lcApp) << "applicationDidFinishLaunching: - START";
    PreferenceStore &store = PreferenceStore::shared();
    // Reloaded first so every key read below sees the stored values.
    store.reload();

    SoftwareUpdater::shared().setDelegate(this);
    loadPreferences();
    // Runs after loadPreferences and may switch NavAutoRunReportCard off; the store is reloaded at
    // its end.
    offerDisableAutoReportCard();

    if (store.boolValue(PreferenceKey::ShareCrashData))
        CrashReporter::shared().start();
    else
        qCInfo(lcApp) << "crash reporting suppressed by the user's preference";

    const bool shareUpdateData = store.boolValue(PreferenceKey::ShareUpdateData);
    SoftwareUpdater::shared().setSendsSystemProfile(shareUpdateData);
    if (!shareUpdateData)
        qCInfo(lcApp) << "update metadata suppressed by the user's preference";

    // Stored and shown; nothing acts on it.
    (void)store.boolValue(PreferenceKey::ShareActivityData);

    ApplicationMover::shared().moveToApplicationsFolderIfNecessary();

    m_windowMemory->hide();
    m_mainMenu->memoryMonitorAction()->setChecked(false);

    hideFileMenuItems();

    // Files and the program's own addresses handed over by the desktop.
    QCoreApplication::instance()->installEventFilter(this);
    UrlOpener::setApplicationUrlHandler([this](const QString &address) { handleURLEvent(address); });

    // Example: when launched with a file, the FileOpen event reaches openFiles, which sets the
    // flag, and the call 250 ms later returns. When launched alone, it opens a new document.
    QTimer::singleShot(kDeferralMs, this, &AppDelegate::delayedPossibleOpeningNewBlankDDRDoc);
}

void AppDelegate::hideFileMenuItems()
{
    QMenu *file = m_mainMenu->fileMenu();
    if (!file)
        return;
    qCDebug(lcApp) << "Hiding menu items...";
    const QStringList hidden = MainMenu::hiddenFileMenuTitles();
    for (QAction *item : file->actions()) {
        qCDebug(lcApp).noquote() << QStringLiteral("--Checking menu item '") + item->text() + QLatin1Char('\'');
        if (!hidden.contains(item->text()))
            continue;
        qCDebug(lcApp).noquote() << QStringLiteral("     Hiding menu item '") + item->text() + QLatin1Char('\'');
        // Hidden, disabled and stripped of its shortcut, the item cannot be reached from the menu
        // or the keyboard.
        item->setVisible(false);
        item->setEnabled(false);
        item->setShortcut(QKeySequence());
    }
}

void AppDelegate::offerDisableAutoReportCard()
{
    PreferenceStore &store = PreferenceStore::shared();
    // Asked at most once: the asked flag is stored whether or not the question was shown, so a
    // user who already has auto-run off is never asked later.
    if (!store.boolValue(PreferenceKey::OneTimeReportCardQuestionAsked)) {
        if (store.boolValue(PreferenceKey::NavAutoRunReportCard)) {
            const int answer = showQuestion(QStringLiteral("Deactivate Auto-Generation of Report Card?"), kQuestionText,
                                            {QStringLiteral("Disable Auto-Report Card"),
                                             QStringLiteral("Continue Auto-Report Card")});
            // Answer 0 is the first button, "Disable Auto-Report Card"; any other answer keeps the
            // setting.
            if (answer == 0) {
                store.setBool(PreferenceKey::NavAutoRunReportCard, false);
                showAlert(QStringLiteral("Thank You"), kDisabledText);
            } else {
                showAlert(QStringLiteral("Thank You"), kContinuedText);
            }
        }
        store.setBool(PreferenceKey::OneTimeReportCardQuestionAsked, true);
    }
    store.reload();
}

void AppDelegate::openFiles(const QStringList &paths)
{
    qCInfo(lcApp) << "application:openFiles: - START";
    // Set before opening, so the delayed blank document is skipped whatever the outcome of each
    // open.
    m_wasOpenedViaExternalURL = true;
    for (const QString &path : paths)
        m_documentController.openDocumentAtPath(path);
}

void AppDelegate::delayedPossibleOpeningNewBlankDDRDoc()
{
    if (m_wasOpenedViaExternalURL)
        return;
    m_documentController.newDocument();
}

void AppDelegate::handleURLEvent(const QString &address)
{
    qCDebug(lcApp) << "Handling open URL";
    // An empty address is only logged. A non-empty one is logged in full, and nothing else here
    // acts on it.
    if (address.isEmpty())
        qCInfo(lcApp) << "-- No valid URL to handle";
    else
        qCInfo(lcApp).noquote() << QStringLiteral("-- Found a valid OSTRAND URL -> ") + address;
}

void AppDelegate::applicationWillTerminate()
{
    qCInfo(lcApp) << "applicationWillTerminate - App received a terminate command from somewhere...";
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Only FileOpen events sent to the application object are handled; every other event goes on
    // to the base class.
    if (event->type() == QEvent::FileOpen && watched == QCoreApplication::instance()) {
        auto *open = static_cast<QFileOpenEvent *>(event);
        if (UrlOpener::isApplicationUrl(open->url()))
            handleURLEvent(open->url().toString(QUrl::FullyEncoded));
        else if (!open->file().isEmpty())
            openFiles({open->file()});
        // The event is consumed even when it carries neither a program URL nor a file path.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AppDelegate::loadPreferences()
{
    m_preferences.loadPreferences();
}

void AppDelegate::savePreferences()
{
    m_preferences.savePreferences();
}

void AppDelegate::restoreDefaultFunctionFlags()
{
    m_preferences.restoreDefaultFunctionFlags();
}

void AppDelegate::openPreferencesWindow()
{
    m_prefsWindow->prepareToOpen();
    loadPreferences();
    m_prefsWindow->loadPrivacyPage();
    // Cleared after the window is filled and preferences are loaded, so it opens with nothing
    // marked as changed.
    m_preferences.setPreferencesChanged(false);
    showOnScreen(m_prefsWindow);
}

PreferencesWindow *AppDelegate::prefsWindow() const
{
    return m_prefsWindow;
}

AboutWindow *AppDelegate::aboutWindow() const
{
    return m_aboutWindow;
}

MemoryMonitor *AppDelegate::windowMemory() const
{
    return m_windowMemory;
}

} // namespace vantrel
