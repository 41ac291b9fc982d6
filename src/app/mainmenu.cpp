/*
 * Builds one set of File, Edit, Window and Help actions wired to the document controller and the
 * app delegate, then copies those actions into a new menu bar for each window through install.
 * Because the actions are shared, enabling or hiding one changes it everywhere, while each bar's
 * Window menu rebuilds its list of open windows whenever it opens. The constructor also collects
 * the keyed actions other than Copy and Select All. An application-wide event filter attaches them
 * to each plain top-level window as it is shown and turns Shift+F10 into a context-menu request
 * for the focused widget.
 */
#include "app/mainmenu.h"

#include "app/appdelegate.h"
#include "app/ddrdocumentcontroller.h"
#include "app/focuscommands.h"
#include "app/supportlinks.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <algorithm>

namespace vantrel {

namespace {

// Dynamic property that marks the window items generated in the Window menu, so listWindows
// removes exactly those and leaves the shared actions in place.
const char *const windowItemProperty = "vantrelWindowItem";

} // namespace

MainMenu::MainMenu(AppDelegate &delegate, DDRDocumentController &controller, QObject *parent)
    : QObject(parent)
    , m_file(std::make_unique<QMenu>(QStringLiteral("&File")))
    , m_edit(std::make_unique<QMenu>(QStringLiteral("&Edit")))
    , m_window(std::make_unique<QMenu>(QStringLiteral("&Window")))
    , m_help(std::make_unique<QMenu>(QStringLiteral("&Help")))
{
    // Pointers are used because connect takes a QObject pointer as its receiver or context.
    DDRDocumentController *documents = &controller;
    AppDelegate *app = &delegate;
    // U+2026 is the single-character horizontal ellipsis, appended to the titles of items that
    // open a dialog.
    const QString ellipsis(QChar(0x2026));

    connect(add(m_file.get(), QStringLiteral("New DDR Browser"), QKeySequence::New), &QAction::triggered, documents,
            &DDRDocumentController::newDocument_DDR);
    connect(add(m_file.get(), QStringLiteral("New DDR Browser from Clipboard")), &QAction::triggered, documents,
            &DDRDocumentController::newDocument_DDR_Clipboard);
    connect(add(m_file.get(), QStringLiteral("New DDR Diff Processor (Progressive)")), &QAction::triggered, documents,
            &DDRDocumentController::newDocument_DIFF);
    connect(add(m_file.get(), QStringLiteral("New DDR Comparison List"), QKeySequence(QStringLiteral("Ctrl+Shift+N"))),
            &QAction::triggered, documents, &DDRDocumentController::newDocument_DiffComparisonList);
    connect(add(m_file.get(), QStringLiteral("Open") + ellipsis, QKeySequence::Open), &QAction::triggered, documents,
            &DDRDocumentController::openDocument);
    m_file->addSeparator();
    // Windows without a menu bar of their own close with the same keys.
    QAction *close = add(m_file.get(), QStringLiteral("Close"), QKeySequence::Close);
    // Ctrl+W is prepended when the platform's Close bindings lack it, so it becomes the primary
    // key shown in the menu while the platform keys keep working; a list of {Ctrl+F4} would become
    // {Ctrl+W, Ctrl+F4}.
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    if (!closeKeys.contains(ctrlW))
        closeKeys.prepend(ctrlW);
    close->setShortcuts(closeKeys);
    // ApplicationShortcut lets the key fire from any window of the program, not only from the one
    // whose bar holds the action.
    close->setShortcutContext(Qt::ApplicationShortcut);
    // The controller serves only as the connection's context. The lambda closes whichever window
    // is active when the key fires, which need not be a document window, and does nothing when no
    // window is active.
    connect(close, &QAction::triggered, documents, [] {
        if (QWidget *window = QApplication::activeWindow())
            window->close();
    });
    // A DDR window never writes its document: these stand where a document
    // program keeps them and are hidden at launch.
    add(m_file.get(), QStringLiteral("Duplicate"), QKeySequence(QStringLiteral("Ctrl+Shift+S")))->setEnabled(false);
    add(m_file.get(), QStringLiteral("Rename") + ellipsis)->setEnabled(false);
    add(m_file.get(), QStringLiteral("Move To") + ellipsis)->setEnabled(false);
    add(m_file.get(), QStringLiteral("Revert To"))->setEnabled(false);
    m_file->addSeparator();
    add(m_file.get(), QStringLiteral("Export DDR to Diffable Text") + ellipsis)->setEnabled(false);
    m_file->addSeparator();
    // Ctrl+Q quits wherever the desktop's own binding says nothing or else.
    QAction *quit = add(m_file.get(), QStringLiteral("Quit Vantrel"));
    // The same prepend rule as for Close: Ctrl+Q leads the list unless the platform list already
    // holds it.
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    if (!quitKeys.contains(ctrlQ))
        quitKeys.prepend(ctrlQ);
    quit->setShortcuts(quitKeys);
    // On macOS, Qt moves actions with this role into the application menu.
    quit->setMenuRole(QAction::QuitRole);
    // The queued connection makes quit run after the triggering event has been handled, not from
    // inside the menu's own event processing.
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    // Both act on the focused field, list or page of the window. Their keys
    // stay with the windows that carry the menu, so a window's own copy
    // action is never overruled.
    QAction *copy = add(m_edit.get(), QStringLiteral("Copy"), QKeySequence::Copy);
    // The focused widget is read when the action fires, so the command follows keyboard focus
    // rather than the window that owns the menu.
    connect(copy, &QAction::triggered, this, [] { FocusCommands::copy(QApplication::focusWidget()); });
    QAction *selectAll = add(m_edit.get(), QStringLiteral("Select All"), QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this, [] { FocusCommands::selectAll(QApplication::focusWidget()); });
    m_edit->addSeparator();
    QAction *preferences = add(m_edit.get(), QStringLiteral("Preferences") + ellipsis, QKeySequence::Preferences);
    preferences->setMenuRole(QAction::PreferencesRole);
    connect(preferences, &QAction::triggered, app, &AppDelegate::openPreferencesWindow);

    m_memoryMonitor = add(m_window.get(), QStringLiteral("Memory Monitor"));
    m_memoryMonitor->setCheckable(true);
    connect(m_memoryMonitor, &QAction::triggered, app, [this, app] {
        // The delegate reads the state before the click; Qt has toggled it already.
        m_memoryMonitor->setChecked(!m_memoryMonitor->isChecked());
        app->menuSelectedMemoryMonitor();
    });
    // The File menu's item for it is hidden at launch; the window is opened
    // from here.
    connect(add(m_window.get(), QStringLiteral("Progressive Comparison")), &QAction::triggered, documents,
        &DDRDocumentController::newDocument_DIFF);
    // This separator divides the shared items from the window list that listWindows appends below
    // it each time the menu opens.
    m_window->addSeparator();

    connect(add(m_help.get(), QStringLiteral("Vantrel Help"), QKeySequence::HelpContents), &QAction::triggered, app,
            &AppDelegate::showHelp);
    m_productPage = add(m_help.get(), QStringLiteral("Vantrel Product Page"));
    connect(m_productPage, &QAction::triggered, app, &AppDelegate::showProductPage);
    m_help->addSeparator();
    m_contactSupport = add(m_help.get(), QStringLiteral("Contact Support") + ellipsis);
    connect(m_contactSupport, &QAction::triggered, app, &AppDelegate::mailLinkClicked);
    m_reportBug = add(m_help.get(), QStringLiteral("Report a Bug") + ellipsis);
    connect(m_reportBug, &QAction::triggered, app, &AppDelegate::fileBugReport);
    // Called once here so the three support items start in the right state; each bar's Help menu
    // repeats the call before it shows.
    followSupportSettings();
    m_help->addSeparator();
    QAction *about = add(m_help.get(), QStringLiteral("About Vantrel"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, app, &AppDelegate::openAboutWindow);

    // The application's own keys: everything with a key but Edit's Copy and
    // Select All, which belong to the window that shows the menus.
    for (QMenu *menu : {m_file.get(), m_edit.get(), m_window.get(), m_help.get()}) {
        for (QAction *action : menu->actions()) {
            // An empty shortcut means the item has no key, so keyless items are left out.
            if (!action->shortcut().isEmpty() && action != copy && action != selectAll)
                m_applicationKeys.append(action);
        }
    }

    // Shift+F10 opens the focused widget's context menu from the keyboard;
    // every window as it is shown takes the application's keys.
    qApp->installEventFilter(this);
}

// Defined here, where QMenu is a complete type, so the unique_ptr members can destroy their menus.
MainMenu::~MainMenu() = default;

bool MainMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A window without a menu bar of its own (the comparison results, the
    // script organization) would otherwise not know the keys at all.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        // The cast is valid because isWidgetType was checked just above.
        auto *widget = static_cast<QWidget *>(watched);
        // Only windows of type Qt::Window get the keys, so dialogs, tool windows and popups are
        // skipped. Qt ignores a second addAction of an action a widget already has, so repeated
        // shows do not stack duplicates.
        if (widget->isWindow() && widget->windowType() == Qt::Window)
            widget->addActions(m_applicationKeys);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The key must carry exactly Shift with no other modifier, and no popup may be open, so an
        // open menu keeps its own handling of the key.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier && watched->isWidgetType()
            && !QApplication::activePopupWidget()) {
            FocusCommands::openContextMenu(QApplication::focusWidget());
            // Returning true consumes the key, so the focused widget does not also receive
            // Shift+F10.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QAction *MainMenu::add(QMenu *menu, const QString &title, const QKeySequence &shortcut)
{
    // An empty key sequence clears the shortcut, so the default argument yields an item with no
    // key.
    QAction *action = menu->addAction(title);
    action->setShortcut(shortcut);
    return action;
}

QAction *MainMenu::findAction(const QString &title) const
{
    for (QMenu *menu : {m_file.get(), m_edit.get(), m_window.get(), m_help.get()}) {
        for (QAction *action : menu->actions()) {
            // The comparison is on the full text, including any ampersand and the U+2026 ellipsis.
            // The first match in File, Edit, Window, Help order wins.
            if (action->text() == title)
                return action;
        }
    }
    return nullptr;
}

void MainMenu::install(QWidget *window) const
{
    QMenuBar *bar = nullptr;
    // There are three cases. A main window uses its own bar. Any other window reuses its layout's
    // menu bar or gets a new one placed on top. A window without a layout gets nothing, and the
    // method returns.
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        bar = main->menuBar();
    } else if (QLayout *layout = window->layout()) {
        bar = qobject_cast<QMenuBar *>(layout->menuBar());
        if (!bar) {
            bar = new QMenuBar(window);
            layout->setMenuBar(bar);
        }
    }
    if (!bar)
        return;
    // Clearing first leaves one set of menus on a window even when install runs on it more than
    // once.
    bar->clear();
    for (QMenu *shared : {m_file.get(), m_edit.get(), m_window.get(), m_help.get()}) {
        // Each bar gets its own menu widget, but the actions inside are the shared ones, so their
        // state is common to every window.
        QMenu *menu = bar->addMenu(shared->title());
        menu->addActions(shared->actions());
        if (shared == m_window.get()) {
            menu->setObjectName(windowMenuName);
            // The menu is the connection's context, so the rebuild stops when that window's menu
            // is destroyed.
            connect(menu, &QMenu::aboutToShow, menu, [this, menu] { listWindows(menu); });
        }
        if (shared == m_help.get())
            connect(menu, &QMenu::aboutToShow, menu, [this] { followSupportSettings(); });
    }
    // F10 opens the first menu, as on other desktops.
    auto *menuKey = new QAction(bar);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WindowShortcut);
    window->addAction(menuKey);
    connect(menuKey, &QAction::triggered, bar, [bar] {
        const QList<QAction *> menus = bar->actions();
        if (!menus.isEmpty()) {
            // Giving the bar focus together with an active action opens the first menu, File, from
            // the keyboard.
            bar->setFocus(Qt::ShortcutFocusReason);
            bar->setActiveAction(menus.first());
        }
    });
}

void MainMenu::followSupportSettings() const
{
    // These are re-read on every opening of a Help menu, so a changed support setting shows
    // without rebuilding the bars.
    m_productPage->setEnabled(SupportLinks::hasWebSite());
    m_contactSupport->setEnabled(SupportLinks::hasMailAddress());
    m_reportBug->setEnabled(SupportLinks::hasMailAddress());
}

QList<QWidget *> MainMenu::openWindows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Untitled windows are skipped because they would give blank items.
        if (!widget->isWindow() || !widget->isVisible() || widget->windowTitle().isEmpty())
            continue;
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        windows.append(widget);
    }
    // The stable sort keeps windows with equal titles in the order topLevelWidgets returned them;
    // the comparison follows the user's locale.
    std::stable_sort(windows.begin(), windows.end(),
        [](const QWidget *a, const QWidget *b) { return a->windowTitle().localeAwareCompare(b->windowTitle()) < 0; });
    return windows;
}

void MainMenu::listWindows(QMenu *menu) const
{
    // The loop walks a copy of the action list, so removing items while looping does not disturb
    // it. deleteLater defers deletion because this runs from inside aboutToShow.
    for (QAction *action : menu->actions()) {
        if (action->property(windowItemProperty).isValid()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    QWidget *active = QApplication::activeWindow();
    for (QWidget *window : openWindows()) {
        // An ampersand in a title is text, not a mnemonic.
        QString title = window->windowTitle();
        // A title "A&B" becomes "A&&B", which the menu shows as A&B.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto *item = new QAction(title, menu);
        item->setProperty(windowItemProperty, true);
        item->setCheckable(true);
        item->setChecked(window == active);
        item->setData(QVariant::fromValue<QObject *>(window));
        // A window closed while its item still exists turns the item's click into a no-op instead
        // of a call on a deleted widget.
        const QPointer<QWidget> target(window);
        connect(item, &QAction::triggered, menu, [target] {
            if (!target)
                return;
            // A minimized window is restored first, since raising it alone would leave it
            // minimized.
            if (target->isMinimized())
                target->showNormal();
            target->raise();
            target->activateWindow();
        });
        menu->addAction(item);
    }
}

QStringList MainMenu::hiddenFileMenuTitles()
{
    const QString ellipsis(QChar(0x2026));
    // These strings repeat the constructor's titles character for character, including the U+2026
    // ellipsis; a title that differs would no longer match its item by text.
    return {QStringLiteral("Duplicate"),
            QStringLiteral("Rename") + ellipsis,
            QStringLiteral("Move To") + ellipsis,
            QStringLiteral("Revert To"),
            QStringLiteral("New DDR Browser from Clipboard"),
            QStringLiteral("New DDR Diff Processor (Progressive)"),
            QStringLiteral("Export DDR to Diffable Text") + ellipsis};
}

} // namespace vantrel
