#include "app/mainmenu.h"

#include "app/appdelegate.h"
#include "app/ddrdocumentcontroller.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace vantrel {

MainMenu::MainMenu(AppDelegate &delegate, DDRDocumentController &controller, QObject *parent)
    : QObject(parent)
    , m_file(std::make_unique<QMenu>(QStringLiteral("File")))
    , m_edit(std::make_unique<QMenu>(QStringLiteral("Edit")))
    , m_window(std::make_unique<QMenu>(QStringLiteral("Window")))
    , m_help(std::make_unique<QMenu>(QStringLiteral("Help")))
{
    DDRDocumentController *documents = &controller;
    AppDelegate *app = &delegate;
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
    connect(add(m_file.get(), QStringLiteral("Close"), QKeySequence::Close), &QAction::triggered, documents, [] {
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
    QAction *quit = add(m_file.get(), QStringLiteral("Quit Vantrel"), QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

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

    connect(add(m_help.get(), QStringLiteral("Vantrel Help"), QKeySequence::HelpContents), &QAction::triggered, app,
            &AppDelegate::showHelp);
    connect(add(m_help.get(), QStringLiteral("Vantrel Product Page")), &QAction::triggered, app,
            &AppDelegate::showProductPage);
    m_help->addSeparator();
    connect(add(m_help.get(), QStringLiteral("Contact Support") + ellipsis), &QAction::triggered, app,
            &AppDelegate::mailLinkClicked);
    connect(add(m_help.get(), QStringLiteral("Report a Bug") + ellipsis), &QAction::triggered, app,
            &AppDelegate::fileBugReport);
    m_help->addSeparator();
    QAction *about = add(m_help.get(), QStringLiteral("About Vantrel"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, app, &AppDelegate::openAboutWindow);
}

MainMenu::~MainMenu() = default;

QAction *MainMenu::add(QMenu *menu, const QString &title, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(title);
    action->setShortcut(shortcut);
    return action;
}

QAction *MainMenu::findAction(const QString &title) const
{
    for (QMenu *menu : {m_file.get(), m_edit.get(), m_window.get(), m_help.get()}) {
        for (QAction *action : menu->actions()) {
            if (action->text() == title)
                return action;
        }
    }
    return nullptr;
}

void MainMenu::install(QWidget *window) const
{
    QMenuBar *bar = nullptr;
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
    bar->clear();
    for (QMenu *shared : {m_file.get(), m_edit.get(), m_window.get(), m_help.get()}) {
        QMenu *menu = bar->addMenu(shared->title());
        menu->addActions(shared->actions());
    }
}

QStringList MainMenu::hiddenFileMenuTitles()
{
    const QString ellipsis(QChar(0x2026));
    return {QStringLiteral("Duplicate"),
            QStringLiteral("Rename") + ellipsis,
            QStringLiteral("Move To") + ellipsis,
            QStringLiteral("Revert To"),
            QStringLiteral("New DDR Browser from Clipboard"),
            QStringLiteral("New DDR Diff Processor (Progressive)"),
            QStringLiteral("Export DDR to Diffable Text") + ellipsis};
}

} // namespace vantrel
