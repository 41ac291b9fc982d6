/*
 * The AppDelegate's informational commands: the About, Help and Memory Monitor windows, and the
 * support mail and product page links. Each mail body carries the system information text. The
 * memory window's text is worked out from the resident size each time it is set.
 */
#include "app/aboutwindow.h"
#include "app/appdelegate.h"
#include "app/helpwindow.h"
#include "app/mainmenu.h"
#include "app/memorymonitor.h"
#include "app/supportlinks.h"
#include "app/systeminformation.h"
#include "platform/logging.h"
#include "platform/urlopener.h"
#include "window/common/windowplacement.h"

#include <QtGui/QAction>

namespace vantrel {

void AppDelegate::openAboutWindow()
{
    m_aboutWindow->prepareToOpen();
    showOnScreen(m_aboutWindow);
}

QString AppDelegate::systemInformationText() const
{
    return vantrel::systemInformationText(SystemFacts::current());
}

QString AppDelegate::memoryConsumptionText() const
{
    return vantrel::memoryConsumptionText(SystemInfo::residentSize());
}

// Each does nothing while its address is not configured; its menu item and
// link are disabled then.
void AppDelegate::fileBugReport()
{
    if (SupportLinks::hasMailAddress())
        UrlOpener::openOrSay(SupportLinks::bugReportMailUrl(systemInformationText()));
}

void AppDelegate::mailLinkClicked()
{
    if (SupportLinks::hasMailAddress())
        UrlOpener::openOrSay(SupportLinks::supportMailUrl(systemInformationText()));
}

void AppDelegate::urlLinkClicked()
{
    if (SupportLinks::hasWebSite())
        UrlOpener::openOrSay(SupportLinks::productPageUrl());
}

void AppDelegate::showProductPage()
{
    qCDebug(lcApp) << "Menu selected - Vantrel Product Page...";
    urlLinkClicked();
}

void AppDelegate::showHelp()
{
    qCDebug(lcApp) << "Menu selected - Vantrel Help...";
    // The help window is made on first use and then kept. The main menu is installed only when it
    // is made, so later calls reuse the window and its menu.
    if (!m_helpWindow) {
        m_helpWindow = new HelpWindow;
        m_mainMenu->install(m_helpWindow);
    }
    showOnScreen(m_helpWindow);
}

HelpWindow *AppDelegate::helpWindow() const
{
    return m_helpWindow;
}

void AppDelegate::menuSelectedMemoryMonitor()
{
    QAction *item = m_mainMenu->memoryMonitorAction();
    // The menu item's check mark records whether the window is shown, and both branches flip the
    // mark together with the window.
    if (item->isChecked()) {
        qCDebug(lcApp) << "Memory Monitor is visible...  Hide it.";
        m_windowMemory->hide();
        item->setChecked(false);
    } else {
        qCDebug(lcApp) << "Memory Monitor is hidden...  Show it.";
        // The text is refreshed before the window is shown, so it never opens with a stale figure.
        m_windowMemory->setText(memoryConsumptionText());
        showOnScreen(m_windowMemory);
        item->setChecked(true);
    }
}

void AppDelegate::refreshMemoryConsumption()
{
    // This updates the text even while the window is hidden.
    m_windowMemory->setText(memoryConsumptionText());
}

} // namespace vantrel
