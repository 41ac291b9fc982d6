#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QKeySequence>

#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

namespace vantrel {

class AppDelegate;
class DDRDocumentController;

// The main menu. Every window has its own menu bar, built from one shared set
// of actions, so hiding or disabling an action changes it in every window.
class MainMenu : public QObject
{
    Q_OBJECT
public:
    MainMenu(AppDelegate &delegate, DDRDocumentController &controller, QObject *parent = nullptr);
    ~MainMenu() override;

    // The File menu's items, in menu order.
    QMenu *fileMenu() const { return m_file.get(); }
    QAction *memoryMonitorAction() const { return m_memoryMonitor; }
    // The action with exactly this title in any menu, or null.
    QAction *findAction(const QString &title) const;

    // Gives the window a menu bar with the shared actions: a main window's
    // own bar, or a bar on top of the layout of any other window.
    void install(QWidget *window) const;

    // The File-menu items hidden at launch.
    static QStringList hiddenFileMenuTitles();

    // The object name of each window's Window menu, which lists the open
    // windows below the shared items each time it opens.
    static inline const QString windowMenuName = QStringLiteral("windowMenu");
    // The windows the Window menu lists: shown, titled, by title. Each item
    // holds its window as its data.
    static QList<QWidget *> openWindows();
    void listWindows(QMenu *menu) const;
    // Product page, Contact Support and Report a Bug are enabled only while
    // their address is configured.
    void followSupportSettings() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *add(QMenu *menu, const QString &title, const QKeySequence &shortcut = {});

    std::unique_ptr<QMenu> m_file;
    std::unique_ptr<QMenu> m_edit;
    std::unique_ptr<QMenu> m_window;
    std::unique_ptr<QMenu> m_help;
    // The actions whose keys work in every window.
    QList<QAction *> m_applicationKeys;
    QAction *m_memoryMonitor = nullptr;
    QAction *m_productPage = nullptr;
    QAction *m_contactSupport = nullptr;
    QAction *m_reportBug = nullptr;
};

} // namespace vantrel
