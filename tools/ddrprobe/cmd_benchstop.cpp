#include "probe.h"

#include "headlessimport.h"
#include "platform/dispatch.h"
#include "query/pullchildren.h"
#include "query/querycontroller.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QThread>

#include <atomic>

namespace vantrel::probe {

namespace {

const char *const kUsage = "SUMMARY [--after MS] [PATH ...]";

// The slow lists of the whole solution, as the window names them.
const QStringList kSlowLists {
    QStringLiteral("All Files/Report Card (Slow)"),
    QStringLiteral("All Files/Calculations (flat)(Slow)"),
    QStringLiteral("All Files/Broken References (Slow)"),
    QStringLiteral("All Files/Unreferenced Objects (Slow)"),
    QStringLiteral("All Files/Indirection Sources (Slow)"),
};

// bench-stop SUMMARY [--after MS] [PATH ...]: how soon a pull the window
// replaced gives its thread back. Each list (the slow lists of All Files
// unless paths are given) is pulled on a worker of a fresh load, as the
// window pulls it; MS milliseconds in (default 300) its stop is asked for,
// and the time until the worker has ended is printed, with whether the pull
// had already ended by itself.
int benchStopCommand(const QStringList &arguments)
{
    QStringList args = arguments;
    int afterMs = 300;
    const qsizetype at = args.indexOf(QStringLiteral("--after"));
    if (at >= 0) {
        bool ok = false;
        afterMs = at + 1 < args.size() ? args.at(at + 1).toInt(&ok) : 0;
        if (!ok || afterMs < 0)
            return fail(QStringLiteral("usage: bench-stop ") + QString::fromLatin1(kUsage));
        args.remove(at, 2);
    }
    if (args.isEmpty())
        return fail(QStringLiteral("usage: bench-stop ") + QString::fromLatin1(kUsage));
    const QString summary = args.takeFirst();
    const QStringList paths = args.isEmpty() ? kSlowLists : args;

    QJsonArray rows;
    for (const QString &path : paths) {
        // A fresh load for each list: what one pull builds would make the
        // next one quicker than a first choice in the window.
        QElapsedTimer loadTimer;
        loadTimer.start();
        QString error;
        std::optional<HeadlessDDR> ddr = importHeadless(summary, error);
        if (!ddr)
            return fail(QStringLiteral("refused: ") + error);
        const double loadMs = double(loadTimer.nsecsElapsed()) / 1e6;
        const PathLookup lookup = itemAtPath(ddr->state->browserContent, path);
        if (!lookup.found || !lookup.item)
            return fail(QStringLiteral("no item at \"") + lookup.failedAt + QStringLiteral("\" of ") + path);
        const BrowserItemPtr item = lookup.item;
        const QueryControllerPtr controller = ddr->state->myQueryController;

        std::atomic<bool> whole { false };
        const std::shared_ptr<WorkerTask> task = WorkerTask::start([&] {
            computePull(*item, *controller);
            whole.store(true);
        });
        QThread::msleep(static_cast<unsigned long>(afterMs));
        QElapsedTimer stopTimer;
        stopTimer.start();
        task->stopAndWait();
        const double stopMs = double(stopTimer.nsecsElapsed()) / 1e6;
        rows.append(QJsonObject { { QStringLiteral("path"), path }, { QStringLiteral("loadMs"), loadMs },
            { QStringLiteral("stoppedAfterMs"), afterMs }, { QStringLiteral("stopMs"), stopMs },
            { QStringLiteral("endedByItself"), whole.load() } });
    }
    printJson(rows);
    return 0;
}

const CommandRegistration registration("bench-stop", kUsage, benchStopCommand);

} // namespace

} // namespace vantrel::probe
