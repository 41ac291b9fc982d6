#include "dispatch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QMutexLocker>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

#include <atomic>
#include <vector>

namespace vantrel {

namespace Dispatch {

void runOnMain(std::function<void()> fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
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
QThreadPool *enginePool()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(processorCount());
        return made;
    }();
    return pool;
}

// Shared between the caller and the helpers it asks for; a helper that starts
// after the caller has closed the run does nothing, so the caller never waits
// for a helper that the pool has not started.
struct ForEachRun {
    std::size_t n = 0;
    const std::function<void(std::size_t)> *fn = nullptr;
    std::atomic<std::size_t> next{0};
    QMutex mutex;
    QWaitCondition idle;
    int active = 0;
    bool closed = false;

    void work()
    {
        for (;;) {
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= n)
                return;
            (*fn)(i);
        }
    }
};

} // namespace

void concurrentForEach(std::size_t n, const std::function<void(std::size_t)> &fn)
{
    if (n == 0)
        return;
    if (n == 1) {
        fn(0);
        return;
    }
    auto run = std::make_shared<ForEachRun>();
    run->n = n;
    run->fn = &fn;

    QThreadPool *pool = enginePool();
    const std::size_t helpers = std::min<std::size_t>(n - 1, static_cast<std::size_t>(processorCount()));
    for (std::size_t h = 0; h < helpers; ++h) {
        pool->start([run] {
            {
                QMutexLocker locker(&run->mutex);
                if (run->closed)
                    return;
                ++run->active;
            }
            run->work();
            QMutexLocker locker(&run->mutex);
            if (--run->active == 0)
                run->idle.wakeAll();
        });
    }

    run->work();

    QMutexLocker locker(&run->mutex);
    run->closed = true;
    while (run->active > 0)
        run->idle.wait(&run->mutex);
}

} // namespace Dispatch

struct DispatchGroup::State {
    mutable QMutex mutex;
    QWaitCondition allDone;
    int pending = 0;
    std::vector<std::function<void()>> notifications;

    void finishOne()
    {
        std::vector<std::function<void()>> toRun;
        {
            QMutexLocker locker(&mutex);
            if (--pending > 0)
                return;
            allDone.wakeAll();
            toRun.swap(notifications);
        }
        for (auto &fn : toRun)
            Dispatch::runOnMain(std::move(fn));
    }
};

DispatchGroup::DispatchGroup()
    : m_state(std::make_shared<State>())
{
}

DispatchGroup::~DispatchGroup() = default;

void DispatchGroup::async(std::function<void()> task)
{
    {
        QMutexLocker locker(&m_state->mutex);
        ++m_state->pending;
    }
    Dispatch::enginePool()->start([state = m_state, task = std::move(task)] {
        task();
        state->finishOne();
    });
}

void DispatchGroup::notify(std::function<void()> onMain)
{
    {
        QMutexLocker locker(&m_state->mutex);
        if (m_state->pending > 0) {
            m_state->notifications.push_back(std::move(onMain));
            return;
        }
    }
    Dispatch::runOnMain(std::move(onMain));
}

void DispatchGroup::wait()
{
    QMutexLocker locker(&m_state->mutex);
    while (m_state->pending > 0)
        m_state->allDone.wait(&m_state->mutex);
}

int DispatchGroup::pending() const
{
    QMutexLocker locker(&m_state->mutex);
    return m_state->pending;
}

} // namespace vantrel
