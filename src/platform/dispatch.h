#pragma once

#include <QtCore/QMutex>
#include <QtCore/QWaitCondition>

#include <cstddef>
#include <functional>
#include <memory>

namespace vantrel {

// Our stand-in for the main queue, the global queue and dispatch groups.
namespace Dispatch {

// Queues fn to the main thread's event loop. Safe from any thread.
void runOnMain(std::function<void()> fn);
// Queues fn to the main thread's event loop after delayMs milliseconds.
void runOnMainAfter(int delayMs, std::function<void()> fn);
// True on the thread that runs the application's event loop.
bool isMainThread();

// Runs fn(i) for every i in [0, n) on the global thread pool and returns when
// all have finished. The calling thread takes part, so nested use (a task of
// the pool calling this again) cannot starve the pool. fn must only write its
// own result slot. When fn throws, no further index is handed out, and the
// first exception is rethrown here once every call of fn has ended.
void concurrentForEach(std::size_t n, const std::function<void(std::size_t)> &fn);

// fn(begin, end) for consecutive ranges of at most `chunk` indices that
// together cover [0, n), run as concurrentForEach runs its items: for long
// lists whose items cost too little to be handed out one by one.
void concurrentForRanges(std::size_t n, std::size_t chunk, const std::function<void(std::size_t, std::size_t)> &fn);

// The number of threads concurrent work may use.
int processorCount();

} // namespace Dispatch

// A group of tasks on the global thread pool. `notify` runs its block on the
// main thread once every task started so far has finished (at once, queued,
// when none is running). The group's state is shared with its tasks, so the
// group object may go away before they end.
class DispatchGroup
{
public:
    DispatchGroup();
    ~DispatchGroup();
    DispatchGroup(const DispatchGroup &) = delete;
    DispatchGroup &operator=(const DispatchGroup &) = delete;

    void async(std::function<void()> task);
    void notify(std::function<void()> onMain);
    // Blocks the calling thread until every task has finished. Never call
    // from the main thread while tasks hop to it.
    void wait();
    int pending() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace vantrel
