#include "app/aboutwindow.h"
#include "app/appdelegate.h"
#include "app/mainmenu.h"
#include "app/memorymonitor.h"
#include "app/supportlinks.h"
#include "app/systeminformation.h"
#include "platform/logging.h"
#include "platform/urlopener.h"

#include <QtGui/QAction>

namespace vantrel {

void AppDelegate::openAboutWindow()
{
    m_aboutWindow->prepareToOpen();
    m_aboutWindow->show();
    m_aboutWindow->raise();
    m_aboutWindow->activateWindow();
}

QString AppDelegate::systemInformationText() const
{
    return vantrel::systemInformationText(SystemFacts::current());
}

QString AppDelegate::memoryConsumptionText() const
{
    return vantrel::memoryConsumptionText(SystemInfo::residentSize());
}

void AppDelegate::fileBugReport()
{
    UrlOpener::open(SupportLinks::bugReportMailUrl(systemInformationText()));
}

void AppDelegate::mailLinkClicked()
{
    UrlOpener::open(SupportLinks::supportMailUrl(systemInformationText()));
}

void AppDelegate::urlLinkClicked()
{
    UrlOpener::open(SupportLinks::productPageUrl());
}

void AppDelegate::showProductPage()
{
    qCDebug(lcApp) << "Menu selected - Vantrel Product Page...";
    UrlOpener::open(SupportLinks::productPageUrl());
}

void AppDelegate::showHelp()
{
    qCDebug(lcApp) << "Menu selected - Vantrel Help...";
    UrlOpener::open(SupportLinks::documentationUrl());
}

void AppDelegate::menuSelectedMemoryMonitor()
{
    QAction *item = m_mainMenu->memoryMonitorAction();
    if (item->isChecked()) {
        qCDebug(lcApp) << "Memory Monitor is visible...  Hide it.";
        m_windowMemory->hide();
        item->setChecked(false);
    } else {
        qCDebug(lcApp) << "Memory Monitor is hidden...  Show it.";
        m_windowMemory->setText(memoryConsumptionText());
        m_windowMemory->show();
        m_windowMemory->raise();
        m_windowMemory->activateWindow();
        item->setChecked(true);
    }
}

void AppDelegate::refreshMemoryConsumption()
{
    m_windowMemory->setText(memoryConsumptionText());
}

} // namespace vantrel
