#include "platform/dispatch.h"
#include "platform/stopping.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace vantrel;

namespace {

// Spins the event loop until done() or a generous limit; the limit only
// guards against a hang, it measures nothing.
template<typename F>
bool processEventsUntil(F done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Waits for the flag, within a limit that only guards against a hang.
bool waitFor(const std::atomic<bool> &flag)
{
    QElapsedTimer timer;
    timer.start();
    while (!flag.load() && timer.elapsed() < 10000)
        std::this_thread::yield();
    return flag.load();
}

} // namespace

TEST(Dispatch, ConcurrentForRangesCoversEveryIndexOnceInBoundedRanges)
{
    const struct {
        std::size_t n;
        std::size_t chunk;
        std::size_t ranges;
    } cases[] = {
        {0, 8, 0},     // nothing to do
        {5, 8, 1},     // one short range
        {64, 8, 8},    // whole ranges only
        {1001, 100, 11}, // a short last range
        {7, 0, 7},     // a chunk of 0 counts as 1
        {3, 1, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " chunk " << c.chunk);
        std::vector<std::atomic<int>> hits(c.n);
        std::atomic<std::size_t> ranges{0};
        std::atomic<int> misshapen{0};
        Dispatch::concurrentForRanges(c.n, c.chunk, [&](std::size_t begin, std::size_t end) {
            const std::size_t chunk = std::max<std::size_t>(c.chunk, 1);
            if (begin >= end || end > c.n || begin % chunk != 0 || (end - begin != chunk && end != c.n))
                misshapen.fetch_add(1);
            for (std::size_t i = begin; i < end && i < c.n; ++i)
                hits[i].fetch_add(1);
            ranges.fetch_add(1);
        });
        EXPECT_EQ(misshapen.load(), 0);
        EXPECT_EQ(ranges.load(), c.ranges);
        for (std::size_t i = 0; i < c.n; ++i)
            ASSERT_EQ(hits[i].load(), 1) << "index " << i;
    }
}

TEST(Dispatch, ThrowOnTheCallingThreadWaitsForTheHelpersAndReachesTheCaller)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> helperInside{false};
    std::atomic<bool> thrown{false};
    std::atomic<int> inside{0};
    const std::function<void(std::size_t)> fn = [&](std::size_t) {
        if (std::this_thread::get_id() == caller) {
            waitFor(helperInside);
            thrown.store(true);
            throw std::runtime_error("on the caller");
        }
        inside.fetch_add(1);
        helperInside.store(true);
        waitFor(thrown);
        // Still inside when a caller that did not wait would have returned.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        inside.fetch_sub(1);
    };
    try {
        Dispatch::concurrentForEach(64, fn);
        ADD_FAILURE() << "the exception did not reach the caller";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "on the caller");
        EXPECT_EQ(inside.load(), 0) << "the caller returned while helpers still ran its function";
    }
    EXPECT_TRUE(thrown.load());
}

TEST(Dispatch, ThrowOnAHelperReachesTheCaller)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> helperThrew{false};
    std::atomic<int> calls{0};
    const std::function<void(std::size_t)> fn = [&](std::size_t) {
        calls.fetch_add(1);
        if (std::this_thread::get_id() != caller) {
            helperThrew.store(true);
            throw std::logic_error("on a helper");
        }
        waitFor(helperThrew);
        // The helper's exception is still unwinding when the flag shows: the
        // caller's calls take their time so that the stop is seen well before
        // the indices could run out.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    EXPECT_THROW(Dispatch::concurrentForEach(10000, fn), std::logic_error);
    // No index is handed out after the throw: the caller stops too.
    EXPECT_LT(calls.load(), 10000);
}

TEST(Dispatch, ConcurrentForEachVisitsEveryIndexOnce)
{
    std::vector<std::atomic<int>> hits(10000);
    Dispatch::concurrentForEach(hits.size(), [&](std::size_t i) { hits[i].fetch_add(1); });
    for (auto &h : hits)
        ASSERT_EQ(h.load(), 1);
}

TEST(Dispatch, NestedConcurrentForEachDoesNotStarveThePool)
{
    std::atomic<int> total{0};
    const std::size_t outer = static_cast<std::size_t>(Dispatch::processorCount()) * 4;
    Dispatch::concurrentForEach(outer, [&](std::size_t) {
        Dispatch::concurrentForEach(50, [&](std::size_t) {
            Dispatch::concurrentForEach(3, [&](std::size_t) { total.fetch_add(1); });
        });
    });
    EXPECT_EQ(total.load(), static_cast<int>(outer * 50 * 3));
}

TEST(Dispatch, GroupNotifiesOnTheMainThreadAfterEveryTask)
{
    DispatchGroup group;
    std::atomic<int> finished{0};
    for (int i = 0; i < 16; ++i)
        group.async([&] {
            QThread::msleep(2);
            finished.fetch_add(1);
        });
    bool notified = false;
    int finishedAtNotify = -1;
    bool onMain = false;
    group.notify([&] {
        notified = true;
        finishedAtNotify = finished.load();
        onMain = Dispatch::isMainThread();
    });
    ASSERT_TRUE(processEventsUntil([&] { return notified; }));
    EXPECT_EQ(finishedAtNotify, 16);
    EXPECT_TRUE(onMain);
}

TEST(Dispatch, EmptyGroupNotifiesAndTasksHopToMain)
{
    DispatchGroup group;
    bool notified = false;
    group.notify([&] { notified = true; });
    EXPECT_FALSE(notified); // queued, never synchronous
    ASSERT_TRUE(processEventsUntil([&] { return notified; }));

    std::atomic<bool> hopped{false};
    group.async([&] { Dispatch::runOnMain([&] { hopped = Dispatch::isMainThread(); }); });
    group.wait();
    ASSERT_TRUE(processEventsUntil([&] { return hopped.load(); }));
}

TEST(Dispatch, RunOnMainAfterRunsLater)
{
    bool ran = false;
    Dispatch::runOnMainAfter(20, [&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(processEventsUntil([&] { return ran; }));
}

namespace {

// A stopped task's thread comes free: the loop asking the token ends, the
// owner's wait returns, and the stop reaches every helper of a concurrent loop
// the task runs, which hands out no further index and throws to its caller.
TEST(WorkerTask, AStopReachesTheTaskAndTheHelpersOfItsLoops)
{
    std::atomic<bool> began { false };
    std::atomic<bool> stopSeen { false };
    std::atomic<std::size_t> visited { 0 };
    std::mutex threadsMutex;
    std::set<std::thread::id> stoppedThreads;
    const std::shared_ptr<WorkerTask> task = WorkerTask::start([&] {
        began = true;
        try {
            Dispatch::concurrentForEach(1000000, [&](std::size_t) {
                ++visited;
                const std::lock_guard locker(threadsMutex);
                if (Stopping::requested())
                    stoppedThreads.insert(std::this_thread::get_id());
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            });
        } catch (const WorkStopped &) {
            stopSeen = true;
            throw;
        }
    });
    while (!began || visited < 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(task->hasEnded());
    task->stopAndWait();
    EXPECT_TRUE(task->hasEnded());
    EXPECT_TRUE(stopSeen);
    EXPECT_LT(visited.load(), 1000000u);
    // Outside the task nothing is stopped.
    EXPECT_FALSE(Stopping::requested());
    EXPECT_NO_THROW(Stopping::check());
}

// Work stopped before it began still begins, finds its token stopped and can
// tell its owner; work given up by stopAndWait before it began never begins.
TEST(WorkerTask, WorkThatHasNotBegun)
{
    // Every engine thread held, so the tasks below wait in the queue.
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    int held = 0;
    bool open = false;
    std::vector<std::shared_ptr<WorkerTask>> gate;
    for (int i = 0; i < Dispatch::processorCount(); ++i) {
        gate.push_back(WorkerTask::start([&] {
            std::unique_lock locker(gateMutex);
            ++held;
            gateChanged.notify_all();
            gateChanged.wait(locker, [&] { return open; });
        }));
    }
    {
        std::unique_lock locker(gateMutex);
        gateChanged.wait(locker, [&] { return held == Dispatch::processorCount(); });
    }

    std::atomic<int> stoppedRan { -1 };
    std::atomic<bool> abandonedRan { false };
    const std::shared_ptr<WorkerTask> stopped
        = WorkerTask::start([&] { stoppedRan = Stopping::requested() ? 1 : 0; });
    const std::shared_ptr<WorkerTask> abandoned = WorkerTask::start([&] { abandonedRan = true; });
    stopped->requestStop();
    abandoned->stopAndWait();
    EXPECT_TRUE(abandoned->hasEnded());
    EXPECT_FALSE(stopped->hasEnded());
    {
        const std::lock_guard locker(gateMutex);
        open = true;
        gateChanged.notify_all();
    }
    for (const auto &task : gate)
        task->stopAndWait();
    for (int waited = 0; stoppedRan == -1 && waited < 30000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped->stopAndWait();
    EXPECT_EQ(stoppedRan.load(), 1);
    EXPECT_FALSE(abandonedRan);
}

} // namespace
