#include "dispatch.h"

#include "stopping.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <atomic>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace vantrel {

namespace {

// Qt passes our closures to the main thread inside
// its own library, which is not built with ThreadSanitizer, so the tool cannot
// see that whatever the sender wrote before a hand-off is visible to the
// receiver, and reports every closure as a race. Under the tool the sender
// marks the hand-off on the object that carries the closure and the receiver
// takes it over before running it; otherwise both do nothing. The locks below
// are the standard library's for the same reason: the tool follows those, but
// not QWaitCondition, which unlocks and relocks its mutex out of its sight.
inline void markHandOff([[maybe_unused]] void *carrier)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(carrier);
#endif
}

inline void takeOver([[maybe_unused]] void *carrier)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(carrier);
#endif
}

// One closure queued to the main thread.
class MainThreadCall final : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    explicit MainThreadCall(std::function<void()> fn)
        : QEvent(eventType())
        , m_fn(std::move(fn))
    { }

    void run() { m_fn(); }

private:
    std::function<void()> m_fn;
};

// Receives the calls on the main thread.
class MainThreadQueue final : public QObject
{
public:
    bool event(QEvent *event) override
    {
        takeOver(event);
        if (event->type() != MainThreadCall::eventType())
            return QObject::event(event);
        static_cast<MainThreadCall *>(event)->run();
        return true;
    }
};

MainThreadQueue *mainThreadQueue(QCoreApplication *app)
{
    static MainThreadQueue *const queue = [app] {
        auto *made = new MainThreadQueue;
        made->moveToThread(app->thread());
        return made;
    }();
    return queue;
}

} // namespace

namespace Dispatch {

void runOnMain(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    // Posted events of one thread run in the order they were posted, so
    // calls keep their order among themselves and with Qt's own queued calls.
    auto *call = new MainThreadCall(std::move(fn));
    markHandOff(call);
#if defined(__SANITIZE_THREAD__)
    // Qt grows its list of posted events under a lock of its own, which
    // ThreadSanitizer cannot see; posting under ours orders the workers'
    // posts for the tool as they are ordered in fact.
    static std::mutex posting;
    const std::lock_guard locker(posting);
#endif
    QCoreApplication::postEvent(mainThreadQueue(app), call);
}

void runOnMainAfter(int delayMs, std::function<void()> fn)
{
    runOnMain([delayMs, fn = std::move(fn)]() mutable {
        QTimer::singleShot(delayMs, QCoreApplication::instance(), std::move(fn));
    });
}

bool isMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

int processorCount()
{
    const int n = QThread::idealThreadCount();
    return n > 0 ? n : 1;
}

namespace {

// The engine's own threads. Qt's global pool stays free for Qt itself: the
// raster paint engine splits large fills over it and waits for them, so a
// global pool busy with file loads would stall every repaint of the windows.
// The threads are ours, not a QThreadPool's: they start as work arrives, up
// to the core count, and live as long as the process, and their queue is
// kept under a standard mutex, so ThreadSanitizer sees every hand-off (Qt's
// pool keeps its lists under locks the tool cannot see).
class EnginePool
{
public:
    void start(std::function<void()> fn)
    {
        const std::lock_guard locker(m_mutex);
        m_queue.push_back(std::move(fn));
        // A waiting thread that was woken but has not yet taken its item still
        // counts as idle, so compare the items waiting with the threads waiting:
        // a closure never queues behind one that is running while a thread could
        // still be started for it.
        if (m_queue.size() > static_cast<std::size_t>(m_idle) && m_threads < processorCount()) {
            ++m_threads;
            std::thread([this] { serve(); }).detach();
        } else {
            m_wake.notify_one();
        }
    }

private:
    void serve()
    {
        std::unique_lock locker(m_mutex);
        for (;;) {
            ++m_idle;
            m_wake.wait(locker, [this] { return !m_queue.empty(); });
            --m_idle;
            std::function<void()> fn = std::move(m_queue.front());
            m_queue.pop_front();
            locker.unlock();
            fn();
            fn = nullptr;
            locker.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    int m_threads = 0;
    int m_idle = 0;
};

// Never destroyed: its threads wait for work until the process ends.
EnginePool &enginePool()
{
    static EnginePool *const pool = new EnginePool;
    return *pool;
}

void startOnPool(std::function<void()> fn)
{
    enginePool().start(std::move(fn));
}

// Shared between the caller and the helpers it asks for; a helper that starts
// after the caller has closed the run does nothing, so the caller never waits
// for a helper that the pool has not started. `fn` points into the caller's
// frame: whatever happens, the caller closes the run and waits for the active
// helpers before it returns or throws. The first exception of any of them
// stops the hand-out of further indices and is rethrown to the caller.
struct ForEachRun {
    std::size_t n = 0;
    const std::function<void(std::size_t)> *fn = nullptr;
    // The caller's stop token, the helpers' too while they help.
    std::stop_token stop;
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> failed { false };
    std::mutex mutex;
    std::condition_variable idle;
    int active = 0;
    bool closed = false;
    std::exception_ptr error;

    void work() noexcept
    {
        try {
            while (!failed.load(std::memory_order_relaxed)) {
                if (stop.stop_requested())
                    throw WorkStopped();
                const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
                if (i >= n)
                    return;
                (*fn)(i);
            }
        } catch (...) {
            const std::lock_guard locker(mutex);
            if (!error)
                error = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
        }
    }
};

} // namespace

void concurrentForEach(std::size_t n, const std::function<void(std::size_t)> &fn)
{
    if (n == 0)
        return;
    if (n == 1) {
        Stopping::check();
        fn(0);
        return;
    }
    auto run = std::make_shared<ForEachRun>();
    run->n = n;
    run->fn = &fn;
    run->stop = Stopping::current();

    const std::size_t helpers = std::min<std::size_t>(n - 1, static_cast<std::size_t>(processorCount()));
    for (std::size_t h = 0; h < helpers; ++h) {
        startOnPool([run] {
            {
                const std::lock_guard locker(run->mutex);
                if (run->closed)
                    return;
                ++run->active;
            }
            {
                const Stopping::Scope scope(run->stop);
                run->work();
            }
            const std::lock_guard locker(run->mutex);
            if (--run->active == 0)
                run->idle.notify_all();
        });
    }

    run->work();

    std::unique_lock locker(run->mutex);
    run->closed = true;
    run->idle.wait(locker, [&] { return run->active == 0; });
    if (run->error)
        std::rethrow_exception(run->error);
}

void concurrentForRanges(std::size_t n, std::size_t chunk, const std::function<void(std::size_t, std::size_t)> &fn)
{
    chunk = std::max<std::size_t>(chunk, 1);
    concurrentForEach((n + chunk - 1) / chunk,
        [&](std::size_t range) { fn(range * chunk, std::min(n, (range + 1) * chunk)); });
}

} // namespace Dispatch

std::shared_ptr<WorkerTask> WorkerTask::start(std::function<void()> work)
{
    std::shared_ptr<WorkerTask> task(new WorkerTask);
    // The closure holds the task's state, never the owner's: an owner that
    // went away after stopAndWait leaves it nothing to touch.
    Dispatch::startOnPool([task, work = std::move(work)] { task->run(work); });
    return task;
}

void WorkerTask::run(const std::function<void()> &work)
{
    {
        const std::lock_guard locker(m_mutex);
        // Given up by stopAndWait before it began: its owner may be gone.
        if (m_state != State::Queued)
            return;
        m_state = State::Running;
    }
    try {
        const Stopping::Scope scope(m_stop.get_token());
        work();
    } catch (const WorkStopped &) {
        // Whatever the work made is its owner's to drop.
    }
    const std::lock_guard locker(m_mutex);
    m_state = State::Ended;
    m_ended.notify_all();
}

bool WorkerTask::hasEnded() const
{
    const std::lock_guard locker(m_mutex);
    return m_state == State::Ended;
}

void WorkerTask::stopAndWait()
{
    m_stop.request_stop();
    std::unique_lock locker(m_mutex);
    if (m_state == State::Queued) {
        m_state = State::Ended;
        m_ended.notify_all();
        return;
    }
    m_ended.wait(locker, [this] { return m_state == State::Ended; });
}

struct DispatchGroup::State {
    mutable std::mutex mutex;
    std::condition_variable allDone;
    int pending = 0;
    std::vector<std::function<void()>> notifications;

    void finishOne()
    {
        std::vector<std::function<void()>> toRun;
        {
            const std::lock_guard locker(mutex);
            if (--pending > 0)
                return;
            allDone.notify_all();
            toRun.swap(notifications);
        }
        for (auto &fn : toRun)
            Dispatch::runOnMain(std::move(fn));
    }
};

DispatchGroup::DispatchGroup()
    : m_state(std::make_shared<State>())
{ }

DispatchGroup::~DispatchGroup() = default;

void DispatchGroup::async(std::function<void()> task)
{
    {
        const std::lock_guard locker(m_state->mutex);
        ++m_state->pending;
    }
    Dispatch::startOnPool([state = m_state, task = std::move(task)] {
        task();
        state->finishOne();
    });
}

void DispatchGroup::notify(std::function<void()> onMain)
{
    {
        const std::lock_guard locker(m_state->mutex);
        if (m_state->pending > 0) {
            m_state->notifications.push_back(std::move(onMain));
            return;
        }
    }
    Dispatch::runOnMain(std::move(onMain));
}

void DispatchGroup::wait()
{
    std::unique_lock locker(m_state->mutex);
    m_state->allDone.wait(locker, [&] { return m_state->pending == 0; });
}

int DispatchGroup::pending() const
{
    const std::lock_guard locker(m_state->mutex);
    return m_state->pending;
}

} // namespace vantrel
