#include "platform/dispatch.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <atomic>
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

} // namespace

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
