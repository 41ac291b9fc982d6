// The shared menus from the keyboard: mnemonics, F10, Shift+F10, Ctrl+W in
// every window, the Window menu's list of windows, Edit's Copy and Select All,
// and the progressive comparison's menu item.
#include "apptestsupport.h"

#include "app/mainmenu.h"
#include "window/browser/browsertableview.h"
#include "window/comparison/diffdisplaydocument.h"
#include "window/comparison/diffdocument.h"
#include "window/comparison/diffresultsdocument.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using MainMenuTest = AppFixture;

QString sampleSummary() { return QStringLiteral(VANTREL_SOURCE_DIR "/examples/Sample/Summary.xml"); }

QStringList itemTitles(QMenu *menu)
{
    QStringList titles;
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator())
            titles.append(item->text());
    }
    return titles;
}

TEST_F(MainMenuTest, MenusHaveMnemonicsAndF10OpensTheFirst)
{
    delegate().applicationWillFinishLaunching();
    QMainWindow *window = documents().newDocument();
    activate(window);
    QSet<QChar> letters;
    for (QAction *menu : window->menuBar()->actions()) {
        const QString text = menu->text();
        const qsizetype mark = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(mark, 0) << text.toStdString();
        ASSERT_LT(mark + 1, text.size());
        EXPECT_FALSE(letters.contains(text.at(mark + 1).toLower()))
            << "two menus on one letter: " << text.toStdString();
        letters.insert(text.at(mark + 1).toLower());
    }

    QTest::keyClick(window, Qt::Key_F10);
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    auto *opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->title(), QStringLiteral("&File"));
    opened->close();
}

// Windows without menu bars of their own close with Ctrl+W as well; the
// Window menu lists every open window and brings the chosen one forward.
TEST_F(MainMenuTest, CtrlWClosesAndTheWindowMenuListsEveryWindow)
{
    delegate().applicationWillFinishLaunching();
    QMainWindow *browser = documents().newDocument();
    documents().newDocument_DiffComparisonList();
    QPointer<DiffResultsDocument> results = new DiffResultsDocument;
    results->setWindowTitle(QStringLiteral("Results & more"));
    activate(results);
    ASSERT_EQ(results->menuBar()->actions().size(), 0) << "the fault shows in a window without menus";

    auto *windowMenu = browser->findChild<QMenu *>(MainMenu::windowMenuName);
    ASSERT_NE(windowMenu, nullptr);
    Q_EMIT windowMenu->aboutToShow();
    const QStringList titles = itemTitles(windowMenu);
    EXPECT_TRUE(titles.contains(QStringLiteral("Memory Monitor")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Results && more")));
    EXPECT_TRUE(titles.contains(browser->windowTitle())) << browser->windowTitle().toStdString();
    // Listed again, not twice.
    Q_EMIT windowMenu->aboutToShow();
    EXPECT_EQ(itemTitles(windowMenu), titles);
    for (QAction *item : windowMenu->actions()) {
        if (item->text() == QStringLiteral("Results && more")) {
            EXPECT_TRUE(item->isChecked()) << "the active window is checked";
        }
    }
    // The item asks for the browser to be raised and activated. The offscreen
    // platform sometimes drops an activation request while the machine is
    // busy (see activate() above), so a dropped request is asked again, as a
    // user would choose the item again; the window must come forward.
    auto chooseBrowser = [windowMenu, browser] {
        for (QAction *item : windowMenu->actions()) {
            if (item->data().value<QObject *>() == browser)
                item->trigger();
        }
    };
    chooseBrowser();
    if (!waitUntil([browser] { return QApplication::activeWindow() == browser; }, 3000))
        chooseBrowser();
    EXPECT_TRUE(waitUntil([browser] { return QApplication::activeWindow() == browser; }))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");

    activate(results);
    QTest::keyClick(results, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&results] { return !results || !results->isVisible(); }));
    delete results.data();
}

// The application's keys work in every window: in those without a menu bar
// of their own (the comparison results, the script organization) as in
// those with one.
TEST_F(MainMenuTest, TheApplicationsKeysWorkInEveryWindow)
{
    delegate().applicationWillFinishLaunching();
    documents().newDocument_DiffComparisonList();
    QPointer<QMainWindow> results = new DiffResultsDocument;
    QPointer<QMainWindow> scripts = new DiffDisplayDocument;
    ASSERT_EQ(results->menuBar()->actions().size(), 0) << "the fault shows in a window without menus";
    ASSERT_EQ(scripts->menuBar()->actions().size(), 0) << "the fault shows in a window without menus";

    // The keys' own work (quitting, panels, windows) is not what is tested.
    const QString ellipsis(QChar(0x2026));
    QList<QAction *> keys;
    for (const QString &title : QStringList {QStringLiteral("Quit Vantrel"), QStringLiteral("Open") + ellipsis,
             QStringLiteral("New DDR Comparison List"), QStringLiteral("Vantrel Help")}) {
        QAction *action = delegate().mainMenu().findAction(title);
        ASSERT_NE(action, nullptr) << title.toStdString();
        ASSERT_FALSE(action->shortcut().isEmpty()) << title.toStdString();
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        keys.append(action);
    }
    const QList<QPointer<QMainWindow>> windows = {documents().documents().first(), results, scripts};
    for (const QPointer<QMainWindow> &window : windows) {
        SCOPED_TRACE(window->metaObject()->className());
        activate(window);
        for (QAction *key : std::as_const(keys)) {
            SCOPED_TRACE(key->text().toStdString());
            QSignalSpy triggered(key, &QAction::triggered);
            QTest::keySequence(window, key->shortcut());
            EXPECT_EQ(triggered.count(), 1);
        }
    }
    delete results.data();
    delete scripts.data();
}

// The File item stays hidden; the Window menu opens the window.
TEST_F(MainMenuTest, TheProgressiveComparisonOpensFromTheWindowMenu)
{
    delegate().applicationWillFinishLaunching();
    QAction *fileItem = delegate().mainMenu().findAction(QStringLiteral("New DDR Diff Processor (Progressive)"));
    ASSERT_NE(fileItem, nullptr);
    EXPECT_FALSE(fileItem->isVisible());
    QAction *item = delegate().mainMenu().findAction(QStringLiteral("Progressive Comparison"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible() && item->isEnabled());
    item->trigger();
    bool opened = false;
    for (QMainWindow *window : documents().documents())
        opened = opened || qobject_cast<DiffDocument *>(window);
    EXPECT_TRUE(opened);
}

// Edit's Copy and Select All act on the focused list; Shift+F10 opens its
// context menu on the current row.
TEST_F(MainMenuTest, EditItemsAndTheContextMenuKeyActOnTheFocusedList)
{
    delegate().applicationWillFinishLaunching();
    Document *document = documents().openDocumentAtPath(sampleSummary());
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(waitUntil([document] { return !document->importProcess().isLoading(); }, 60000));
    activate(document);
    QTableView *table = document->table().tableView();
    table->setFocus();
    ASSERT_TRUE(waitUntil([table] { return table->hasFocus(); }));
    const int rows = table->model()->rowCount();
    ASSERT_EQ(rows, 2);

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), rows);
    QGuiApplication::clipboard()->clear();
    delegate().mainMenu().findAction(QStringLiteral("Copy"))->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), rows) << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("Single Files"))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("All Files"))) << lines.at(1).toStdString();

    table->selectRow(1);
    QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().isEmpty());
    menu->close();
}

} // namespace
