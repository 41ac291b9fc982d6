#pragma once

#include "platform/storedpreferences.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <memory>

namespace vantrel {

class AboutWindow;
class HelpWindow;
class DDRDocumentController;
class MainMenu;
class MemoryMonitor;
class PreferencesWindow;

// The application's entry object: the start-up sequence, files handed over
// at launch, the empty window, URL events and termination, and the actions of
// the Preferences and About windows, the memory monitor and the support
// links. Everything runs on the main thread; nothing here calls exec(), so
// tests drive the steps directly.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    explicit AppDelegate(DDRDocumentController &documentController, QObject *parent = nullptr);
    ~AppDelegate() override;

    // Start-up and lifecycle.
    void applicationWillFinishLaunching();
    virtual void applicationDidFinishLaunching();
    void openFiles(const QStringList &paths);
    bool applicationShouldOpenUntitledFile() const { return false; }
    void delayedPossibleOpeningNewBlankDDRDoc();
    void handleURLEvent(const QString &address);
    void applicationWillTerminate();
    void offerDisableAutoReportCard();
    void hideFileMenuItems();

    bool wasOpenedViaExternalURL() const { return m_wasOpenedViaExternalURL; }
    DDRDocumentController &documentController() { return m_documentController; }
    MainMenu &mainMenu() { return *m_mainMenu; }

    // Preferences.
    StoredPreferences &preferences() { return m_preferences; }
    virtual void loadPreferences();
    virtual void savePreferences();
    virtual void restoreDefaultFunctionFlags();
    void openPreferencesWindow();
    PreferencesWindow *prefsWindow() const;

    // About window, system information, memory monitor, support links.
    void openAboutWindow();
    AboutWindow *aboutWindow() const;
    void fileBugReport();
    void mailLinkClicked();
    void urlLinkClicked();
    void showProductPage();
    // Opens the help that ships with the program; no network is needed.
    void showHelp();
    HelpWindow *helpWindow() const;
    void menuSelectedMemoryMonitor();
    void refreshMemoryConsumption();
    MemoryMonitor *windowMemory() const;
    virtual QString systemInformationText() const;
    virtual QString memoryConsumptionText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DDRDocumentController &m_documentController;
    StoredPreferences m_preferences;
    std::unique_ptr<MainMenu> m_mainMenu;
    QPointer<PreferencesWindow> m_prefsWindow;
    QPointer<AboutWindow> m_aboutWindow;
    QPointer<MemoryMonitor> m_windowMemory;
    QPointer<HelpWindow> m_helpWindow;
    bool m_wasOpenedViaExternalURL = false;
};

} // namespace vantrel
