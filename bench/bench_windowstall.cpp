// Event-loop probe of the DDR window: opens a DDR in a real window (offscreen
// unless a display is given), chooses lists in the browser as a click does,
// then sorts and filters the table, and prints for each step the longest time
// the main thread did not get back to its event loop until the window had
// shown the step's result, and at the end the worst of each kind of step.
// While a list loads, a menu of the window is opened as a click on it does,
// every 50 ms, and the time from the click's moment to the open menu is
// taken. Every figure is also given as a ratio to the DDR's load time
// measured in the same run.
//
//   bench_windowstall [--trace-stalls MS] SUMMARY [PATH ...]
//
// A PATH names one item per browser level below the root, separated by "/",
// for instance "All Files/Fields (flat)". Without one, every list of
// "All Files" and every list of the largest file is chosen in turn.
#include "loading/importprocess.h"
#include "model/xmllibrary.h"
#include "platform/preferencestore.h"
#include "query/querycontroller.h"
#include "window/browser/browseritemmodel.h"
#include "window/browser/document.h"
#include "window/browser/tableitemmodel.h"
#include "window/common/pagescheme.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMap>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>

#include <atomic>
#include <csignal>
#include <thread>

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <functional>

using namespace vantrel;

namespace {

// The wall clock of the last tick, for the stall tracer.
std::atomic<qint64> g_lastTickMicros { 0 };

// How long the main thread has waited for a core, in microseconds: the second
// figure of its schedstat line (nanoseconds). Zero where the system does not
// keep it.
qint64 runQueueWaitMicros()
{
    static const QByteArray path = QByteArray("/proc/self/task/") + QByteArray::number(qint64(gettid())) + "/schedstat";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buffer[128];
    const ssize_t length = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (length <= 0)
        return 0;
    buffer[length] = 0;
    const QList<QByteArray> fields = QByteArray(buffer).split(' ');
    return fields.size() >= 2 ? fields.at(1).trimmed().toLongLong() / 1000 : 0;
}

// Ticks every millisecond; the longest gap between two ticks is the longest
// time the main thread spent away from its event loop. On a busy machine a
// gap also holds the time the thread waited for a core while other processes
// ran, so each gap is also taken without that wait: the longest of those
// ("held") is what the window itself kept the loop waiting for, its own work
// and its own waits, whatever the machine's load.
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
        m_last = m_clock.nsecsElapsed() / 1000;
        m_lastWait = runQueueWaitMicros();
        m_longest = 0;
        m_longestHeld = 0;
    }
    qint64 longest() const { return std::max(m_longest, m_clock.nsecsElapsed() / 1000 - m_last) / 1000; }
    qint64 longestHeld() const
    {
        const qint64 gap = m_clock.nsecsElapsed() / 1000 - m_last;
        return std::max(m_longestHeld, gap - (runQueueWaitMicros() - m_lastWait)) / 1000;
    }

private:
    void tick()
    {
        g_lastTickMicros.store(QDateTime::currentMSecsSinceEpoch() * 1000);
        const qint64 now = m_clock.nsecsElapsed() / 1000;
        const qint64 wait = runQueueWaitMicros();
        m_longest = std::max(m_longest, now - m_last);
        m_longestHeld = std::max(m_longestHeld, (now - m_last) - (wait - m_lastWait));
        m_last = now;
        m_lastWait = wait;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    // Microseconds.
    qint64 m_last = 0;
    qint64 m_lastWait = 0;
    qint64 m_longest = 0;
    qint64 m_longestHeld = 0;
};

// With --trace-stalls MS: a watcher thread interrupts the main thread each
// time it has been away from its event loop for MS milliseconds and the main
// thread writes its own call stack to standard error, so a stall can be read
// where it happens (addresses: `addr2line -Cfe` on the named binary).
pthread_t g_mainThread;

void writeStack(int)
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    static const char line[] = "---- main thread stack\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

void startStallTracer(qint64 thresholdMs)
{
    void *warm[1];
    backtrace(warm, 1); // loads the unwinder before a signal needs it
    g_mainThread = pthread_self();
    std::signal(SIGPROF, writeStack);
    std::thread([thresholdMs] {
        QElapsedTimer clock;
        clock.start();
        qint64 tracedGap = -1;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const qint64 last = g_lastTickMicros.load();
            const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000;
            if (last > 0 && now - last > thresholdMs * 1000 && tracedGap != last) {
                tracedGap = last;
                pthread_kill(g_mainThread, SIGPROF);
            }
        }
    }).detach();
}

void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The window's own menu ("Browse"), opened while a list loads.
QMenu *browseMenu(Document *document)
{
    for (QAction *action : document->menuBar()->actions()) {
        if (action->menu() && QString(action->text()).remove(QLatin1Char('&')) == QLatin1String("Browse"))
            return action->menu();
    }
    return nullptr;
}

// While the window's pulls run, a click on its menu every 50 ms: the time
// from the moment the click was due until the menu stands open, the longest
// of them, and how many were made.
struct MenuClicks {
    qint64 longestMs = -1;
    int count = 0;
};

// Runs `step` from the event loop, as a click's handler runs, then waits
// until the window has shown what the step asked for (the list, the page,
// the sort) and lets the pages it queued load; returns the wall time until
// the result stood.
qint64 runStep(Document *document, const std::function<void()> &step, MenuClicks *clicks = nullptr)
{
    bool done = false;
    bool finished = false;
    QElapsedTimer wall;
    const QMetaObject::Connection connection
        = QObject::connect(document, &Document::pullFinished, [&finished] { finished = true; });
    QTimer::singleShot(0, [&] {
        wall.start();
        step();
        done = true;
        finished = !document->isPulling();
    });
    QMenu *menu = clicks ? browseMenu(document) : nullptr;
    QElapsedTimer due;
    due.start();
    qint64 nextClick = 50;
    while (!done || !finished) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!menu || !done || finished || due.elapsed() < nextClick)
            continue;
        // The click was due at nextClick; the menu opens when the loop gets to it.
        const qint64 late = due.elapsed() - nextClick;
        QElapsedTimer open;
        open.start();
        menu->popup(document->mapToGlobal(QPoint(40, 40)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const qint64 answered = late + open.elapsed();
        menu->hide();
        clicks->longestMs = std::max(clicks->longestMs, answered);
        ++clicks->count;
        nextClick = due.elapsed() + 50;
    }
    QObject::disconnect(connection);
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

// The worst stall of each kind of step, and where it happened.
struct Worst {
    qint64 stallMs = -1;
    QString where;
};

struct WorstPair {
    Worst wall;
    Worst held;
};

class Probe
{
public:
    Probe(Document *document, qint64 loadMs)
        : m_document(document)
        , m_loadMs(loadMs)
    { }

    // The rows of browser column `column`: below the root the load chose
    // (column 1), or below the item chosen last.
    BrowserItemList listAt(int column) const
    {
        if (column <= 1)
            return m_document->state().browserContent.first()->children;
        const BrowserItemPtr parent = m_document->state().lastSelectedRealObject;
        return parent ? parent->children : BrowserItemList();
    }

    QList<int> selectionPath() const { return m_document->firstBrowserSelectionIndexPath(); }

    // Chooses the row of browser column `level` as a click does.
    void choose(int row, int level, const QString &label)
    {
        m_monitor.reset();
        MenuClicks clicks;
        const qint64 wall = runStep(m_document, [&] { m_document->selectBrowserRow(row, level); }, &clicks);
        record(QStringLiteral("choose"), QStringLiteral("choose ") + label, wall);
        if (clicks.count > 0) {
            std::printf("%-60s menu_clicks %3d  longest_menu_open_ms %6lld\n",
                qPrintable(QStringLiteral("  while loading ") + label), clicks.count,
                static_cast<long long>(clicks.longestMs));
            m_menuClicks += clicks.count;
            if (clicks.longestMs > m_worstMenu.stallMs)
                m_worstMenu = { clicks.longestMs, label };
            if (clicks.longestMs > 100)
                ++m_menuOver;
        }
    }

    // Sorts the table by name and by its first detail column, selects a row
    // and filters it, as a user would after choosing a list.
    void exercise(const QString &label)
    {
        const BrowserItemPtr current = m_document->state().lastSelectedRealObject;
        if (!current || m_document->isResultsViewShown())
            return;
        m_monitor.reset();
        qint64 wall = runStep(
            m_document, [&] { m_document->table().setTableSortDescriptors({ { QStringLiteral("name"), false } }); });
        record(QStringLiteral("sort"), label + QStringLiteral(": sort by name, descending"), wall);
        const QStringList visible = m_document->table().visibleColumnIdentifiers();
        const QList<TableColumn> &columns = m_document->table().tableModel()->columns();
        for (const TableColumn &column : columns) {
            if (column.keyPath.isEmpty() || column.identifier == kUniversalName
                || !visible.contains(column.identifier))
                continue;
            m_monitor.reset();
            wall = runStep(m_document, [&] { m_document->table().setTableSortDescriptors({ { column.keyPath, true } }); });
            record(QStringLiteral("sort"), label + QStringLiteral(": sort by ") + column.title, wall);
            break;
        }
        m_monitor.reset();
        wall = runStep(m_document, [&] { m_document->selectTableRows({ 0 }); });
        record(QStringLiteral("select"), label + QStringLiteral(": select the first row"), wall);
        for (const QString &text : { QStringLiteral("a"), QStringLiteral("ad"), QString() }) {
            m_monitor.reset();
            wall = runStep(m_document, [&] { m_document->search().setFilterFieldText(text); });
            record(QStringLiteral("filter"), label + QStringLiteral(": filter \"") + text + QLatin1Char('"'), wall);
        }
    }

    void summarize() const
    {
        WorstPair overall;
        for (auto it = m_worst.cbegin(); it != m_worst.cend(); ++it) {
            std::printf("worst %-7s longest_stall_ms %6lld  at %s\n", qPrintable(it.key()),
                static_cast<long long>(it->wall.stallMs), qPrintable(it->wall.where));
            std::printf("worst %-7s longest_held_ms  %6lld  at %s\n", qPrintable(it.key()),
                static_cast<long long>(it->held.stallMs), qPrintable(it->held.where));
            if (it->wall.stallMs > overall.wall.stallMs)
                overall.wall = it->wall;
            if (it->held.stallMs > overall.held.stallMs)
                overall.held = it->held;
        }
        std::printf("steps %d  stalls_over_100ms %d  held_over_100ms %d\n", m_steps, m_over, m_overHeld);
        std::printf("worst_stall_ms %lld  stall_to_load %.3f  at %s\n", static_cast<long long>(overall.wall.stallMs),
            ratio(overall.wall.stallMs), qPrintable(overall.wall.where));
        std::printf("worst_held_ms %lld  held_to_load %.3f  at %s\n", static_cast<long long>(overall.held.stallMs),
            ratio(overall.held.stallMs), qPrintable(overall.held.where));
        std::printf("menu_clicks_while_loading %d  menu_over_100ms %d  longest_menu_open_ms %lld  at %s\n",
            m_menuClicks, m_menuOver, static_cast<long long>(m_worstMenu.stallMs), qPrintable(m_worstMenu.where));
        std::fflush(stdout);
    }

private:
    double ratio(qint64 ms) const { return m_loadMs > 0 ? double(ms) / double(m_loadMs) : 0.0; }

    void record(const QString &kind, const QString &step, qint64 wallMs)
    {
        const qint64 stall = m_monitor.longest();
        const qint64 held = m_monitor.longestHeld();
        const qsizetype rows = m_document->state().tableViewContentArray.size();
        std::printf("%-60s rows %7lld  wall_ms %6lld  longest_stall_ms %6lld  longest_held_ms %6lld  stall_to_load %.3f\n",
            qPrintable(step), static_cast<long long>(rows), static_cast<long long>(wallMs),
            static_cast<long long>(stall), static_cast<long long>(held), ratio(stall));
        std::fflush(stdout);
        ++m_steps;
        if (stall > 100)
            ++m_over;
        if (held > 100)
            ++m_overHeld;
        WorstPair &worst = m_worst[kind];
        if (stall > worst.wall.stallMs)
            worst.wall = { stall, step };
        if (held > worst.held.stallMs)
            worst.held = { held, step };
    }

    Document *m_document;
    qint64 m_loadMs;
    StallMonitor m_monitor;
    QMap<QString, WorstPair> m_worst;
    int m_steps = 0;
    int m_over = 0;
    int m_overHeld = 0;
    int m_menuClicks = 0;
    int m_menuOver = 0;
    Worst m_worstMenu;
};

// Rows a user can choose: no separators, greyed categories or placeholders.
bool isChoosable(const BrowserItem &item) { return !isBrowserDisabledKind(item.code); }

// Chooses the item at `path` (names, one per browser column from column 1)
// one column after another.
bool choosePath(Probe &probe, const QStringList &path)
{
    for (int level = 0; level < path.size(); ++level) {
        const int row = rowNamed(probe.listAt(level + 1), path.at(level));
        if (row < 0) {
            std::fprintf(stderr, "bench_windowstall: no %s in column %d\n", qPrintable(path.at(level)), level + 1);
            return false;
        }
        probe.choose(row, level + 1, path.mid(0, level + 1).join(QLatin1Char('/')));
    }
    return true;
}

// Chooses and exercises every list below the item at `path`, going back to
// that item between two lists as a click on it does.
bool walkListsBelow(Probe &probe, const QStringList &path)
{
    if (!choosePath(probe, path))
        return false;
    const QList<int> parentPath = probe.selectionPath();
    const int column = int(parentPath.size());
    const BrowserItemList lists = probe.listAt(column);
    const QString parentLabel = path.join(QLatin1Char('/'));
    for (int row = 0; row < lists.size(); ++row) {
        if (!isChoosable(*lists.at(row)))
            continue;
        const QString label = parentLabel + QLatin1Char('/') + lists.at(row)->name;
        probe.choose(row, column, label);
        probe.exercise(label);
        probe.choose(parentPath.constLast(), column - 1, parentLabel);
    }
    return true;
}

// The name of the largest database file's item below "Single Files".
QString largestFileName(Document *document)
{
    const QueryControllerPtr controller = document->state().myQueryController;
    if (!controller)
        return {};
    const XMLFileDataList files = controller->filesLargestFirst();
    return files.isEmpty() ? QString() : files.first()->fileName;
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
    const qsizetype traceOption = args.indexOf(QStringLiteral("--trace-stalls"));
    if (traceOption >= 0 && traceOption + 1 < args.size()) {
        startStallTracer(args.at(traceOption + 1).toLongLong());
        args.remove(traceOption, 2);
    }
    if (args.isEmpty()) {
        std::fputs("usage: bench_windowstall [--trace-stalls MS] SUMMARY [PATH ...]\n", stderr);
        return 2;
    }
    const QString summary = args.takeFirst();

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

    Probe probe(document, loadMs);
    if (args.isEmpty()) {
        // Every list of "All Files", then every list of the largest file.
        if (!walkListsBelow(probe, { QStringLiteral("All Files") }))
            return 2;
        const QString largest = largestFileName(document);
        if (!walkListsBelow(probe, { QStringLiteral("Single Files"), largest }))
            return 2;
    }
    for (const QString &path : std::as_const(args)) {
        if (!choosePath(probe, path.split(QLatin1Char('/'))))
            return 2;
        probe.exercise(path);
    }
    probe.summarize();
    std::fflush(stdout);
    // The loaded trees are large; the system reclaims them faster than a
    // teardown node by node.
    std::_Exit(0);
}
