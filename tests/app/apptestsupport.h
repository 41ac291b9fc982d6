#pragma once

#include "app/appdelegate.h"
#include "app/ddrdocumentcontroller.h"
#include "common/eventloop.h"
#include "loading/importprocess.h"
#include "platform/alerts.h"
#include "platform/applicationmover.h"
#include "platform/crashreporter.h"
#include "platform/preferencestore.h"
#include "platform/urlopener.h"
#include "window/browser/document.h"
#include "window/common/filepanels.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QList>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vantrel::test {

// Keeps the event loop turning for a while, so deferred calls get their chance.
inline void spinFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

// Makes the window the active one, so that keys reach its focused widget and
// its shortcuts: a key sent before the window is active is lost, so a test
// that sends keys waits for this. The offscreen platform sometimes drops an
// activation request while the machine is busy; the application is then
// told directly, as a window manager would.
inline void activate(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000))
        QApplication::setActiveWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), window);
}

// A fresh application: an empty preference store, recorders for alerts, open
// panels and addresses leaving the program, and the stand-ins reset. The
// document controller and the delegate are made on demand, so a test can
// prepare the store first, as a user's earlier launches would have.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreferenceStore::shared().clearAll();
        m_previousAlerts = Alerts::instance();
        Alerts::setInstance(&alerts);
        FilePanels::setInstance(&panels);
        UrlOpener::setExternalOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        CrashReporter::shared().reset();
        ApplicationMover::shared().reset();
    }

    void TearDown() override
    {
        // Windows still importing finish first, so no work outlives them.
        if (m_documents) {
            for (QMainWindow *window : m_documents->documents()) {
                if (auto *document = qobject_cast<Document *>(window))
                    waitUntil([document] { return !document->importProcess().isLoading(); });
            }
        }
        m_delegate.reset();
        m_documents.reset();
        UrlOpener::setExternalOpener({});
        FilePanels::setInstance(nullptr);
        Alerts::setInstance(m_previousAlerts);
        PreferenceStore::shared().clearAll();
    }

    DDRDocumentController &documents()
    {
        if (!m_documents)
            m_documents = std::make_unique<DDRDocumentController>();
        return *m_documents;
    }

    AppDelegate &delegate()
    {
        if (!m_delegate)
            m_delegate = std::make_unique<AppDelegate>(documents());
        return *m_delegate;
    }

    static PreferenceStore &store() { return PreferenceStore::shared(); }

    RecordingAlerts alerts;
    RecordingFilePanels panels;
    QList<QUrl> opened;

private:
    Alerts *m_previousAlerts = nullptr;
    std::unique_ptr<DDRDocumentController> m_documents;
    std::unique_ptr<AppDelegate> m_delegate;
};

} // namespace vantrel::test
