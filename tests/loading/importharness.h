#pragma once

#include "common/testpaths.h"
#include "loading/documentstate.h"
#include "loading/importprocess.h"
#include "loading/recordingimporthost.h"
#include "platform/alerts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

namespace vantrel::test {

// Spins the main thread's event loop until done() holds. The limit only
// guards against a hang; it measures nothing.
template<typename F>
bool processEventsUntil(F done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A headless window: state, recording host, the import road and the alerts
// it shows.
struct ImportHarness {
    DocumentState state;
    RecordingImportHost host{state};
    ImportProcess process{state, host};
    RecordingAlerts alerts;
    Alerts *previousAlerts = Alerts::instance();
    int done = 0;
    int refused = 0;

    ImportHarness()
    {
        Alerts::setInstance(&alerts);
        QObject::connect(&process, &ImportProcess::importDone, [this] { ++done; });
        QObject::connect(&process, &ImportProcess::summaryRefused, [this] { ++refused; });
    }
    ~ImportHarness()
    {
        // Queued hops of this window must not outlive it unnoticed.
        QCoreApplication::processEvents();
        Alerts::setInstance(previousAlerts);
    }

    // Opens the summary as from the Finder and waits for the completion or
    // the refusal.
    bool open(const QString &summaryPath)
    {
        const int before = done + refused;
        process.readFromPath(summaryPath);
        return processEventsUntil([&] { return done + refused > before; });
    }

    BrowserItemPtr singleFiles() const
    {
        if (state.browserContent.isEmpty())
            return nullptr;
        const BrowserItemPtr first = state.browserContent.first();
        if (first->name == QLatin1String("Results"))
            return first->children.value(0);
        return first;
    }

    BrowserItemPtr fileItem(const QString &name) const
    {
        for (const BrowserItemPtr &item : singleFiles()->children) {
            if (item->name == name)
                return item;
        }
        return nullptr;
    }

    QStringList issueLines() const
    {
        return state.importXMLIssueLog.isEmpty() ? QStringList()
                                                 : state.importXMLIssueLog.split(QLatin1Char('\r'));
    }
};

inline QString importFixture(const QString &relative)
{
    return fixturePath(QStringLiteral("import/") + relative);
}

} // namespace vantrel::test
