// Event-loop probe of the DDR window: opens a DDR in a real window (offscreen
// unless a display is given), chooses lists in the browser as a click does,
// then sorts and filters the table, and prints for each step the longest time
// the main thread did not get back to its event loop. Every figure is also
// given as a ratio to the DDR's load time measured in the same run.
//
//   bench_windowstall SUMMARY [PATH ...]
//
// A PATH names one item per browser level below the root, separated by "/",
// for instance "All Files/Fields (flat)" (the default).
#include "loading/importprocess.h"
#include "model/xmllibrary.h"
#include "platform/preferencestore.h"
#include "window/browser/document.h"
#include "window/browser/tableitemmodel.h"
#include "window/common/pagescheme.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <functional>

using namespace vantrel;

namespace {

// Ticks every millisecond; the longest gap between two ticks is the longest
// time the main thread spent away from its event loop.
class StallMonitor
{
public:
    StallMonitor()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }

    void reset()
    {
        m_last = m_clock.elapsed();
        m_longest = 0;
    }
    qint64 longest() const { return std::max(m_longest, m_clock.elapsed() - m_last); }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs `step` from the event loop, as a click's handler runs, and lets the
// pages it queued load; returns the step's wall time.
qint64 runStep(const std::function<void()> &step)
{
    bool done = false;
    QElapsedTimer wall;
    QTimer::singleShot(0, [&] {
        wall.start();
        step();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 elapsed = wall.elapsed();
    spin(300);
    return elapsed;
}

int rowNamed(const BrowserItemList &items, const QString &name)
{
    for (int row = 0; row < items.size(); ++row) {
        if (items.at(row)->name == name)
            return row;
    }
    return -1;
}

void report(const QString &step, qsizetype rows, qint64 wallMs, qint64 stallMs, qint64 loadMs)
{
    std::printf("%-40s rows %7lld  wall_ms %6lld  longest_stall_ms %6lld  stall_to_load %.3f\n", qPrintable(step),
        static_cast<long long>(rows), static_cast<long long>(wallMs), static_cast<long long>(stallMs),
        loadMs > 0 ? double(stallMs) / double(loadMs) : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    initializeXmlLibrary();
    registerDocumentPageScheme();
    QApplication app(argc, argv);
    PreferenceStore::useTemporaryStoreForTesting();
    for (const QString &key : { QStringLiteral("NavSortAlmostEverything"), QStringLiteral("NavSortScripts"),
             QStringLiteral("NavSortLayouts") })
        PreferenceStore::shared().setBool(key, true);

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("usage: bench_windowstall SUMMARY [PATH ...]\n", stderr);
        return 2;
    }
    const QString summary = args.takeFirst();
    if (args.isEmpty())
        args.append(QStringLiteral("All Files/Fields (flat)"));

    auto *document = new Document;
    document->setFlagSuppressLoadRequest(true);
    document->show();
    spin(200);

    bool imported = false;
    QObject::connect(document, &Document::importDone, [&imported] { imported = true; });
    QElapsedTimer load;
    load.start();
    document->readFromPath(summary);
    while (!imported)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 loadMs = load.elapsed();
    spin(500);
    std::printf("load_ms %lld\n", static_cast<long long>(loadMs));

    StallMonitor monitor;
    for (const QString &path : std::as_const(args)) {
        const QStringList names = path.split(QLatin1Char('/'));
        for (int level = 0; level < names.size(); ++level) {
            const BrowserItemPtr parent = document->state().lastSelectedRealObject;
            // Level 0 is the root "Results", already chosen by the load.
            BrowserItemList list = document->state().browserContent.first()->children;
            if (level > 0 && parent)
                list = parent->children;
            const int row = rowNamed(list, names.at(level));
            if (row < 0) {
                std::fprintf(stderr, "bench_windowstall: no %s at level %d\n", qPrintable(names.at(level)), level + 1);
                return 2;
            }
            monitor.reset();
            const qint64 wall = runStep([&] { document->selectBrowserRow(row, level + 1); });
            report(QStringLiteral("choose ") + names.mid(0, level + 1).join(QLatin1Char('/')),
                document->state().tableViewContentArray.size(), wall, monitor.longest(), loadMs);
        }
        const qsizetype rows = document->state().tableViewContentArray.size();
        monitor.reset();
        qint64 wall = runStep([&] { document->setTableSortDescriptors({ { QStringLiteral("name"), false } }); });
        report(QStringLiteral("sort by name, descending"), rows, wall, monitor.longest(), loadMs);
        monitor.reset();
        wall = runStep([&] { document->selectTableRows({ 0 }); });
        report(QStringLiteral("select the first row"), rows, wall, monitor.longest(), loadMs);
        for (const QString &text : { QStringLiteral("a"), QStringLiteral("ad"), QString() }) {
            monitor.reset();
            wall = runStep([&] { document->setFilterFieldText(text); });
            report(QStringLiteral("filter \"") + text + QLatin1Char('"'),
                document->state().tableViewContentArray.size(), wall, monitor.longest(), loadMs);
        }
    }
    std::fflush(stdout);
    // The loaded trees are large; the system reclaims them faster than a
    // teardown node by node.
    std::_Exit(0);
}
