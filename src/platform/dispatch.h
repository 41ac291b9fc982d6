#pragma once

#include <QtCore/QMutex>
#include <QtCore/QWaitCondition>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

namespace vantrel {

// Our stand-in for the main queue, the global queue and dispatch groups.
namespace Dispatch {

// Queues fn to the main thread's event loop. Safe from any thread.
void runOnMain(std::function<void()> fn);
// Queues fn to the main thread's event loop after delayMs milliseconds.
void runOnMainAfter(int delayMs, std::function<void()> fn);
// True on the thread that runs the application's event loop.
bool isMainThread();

// Runs fn(i) for every i in [0, n) on the engine's threads and returns when
// all have finished. The calling thread takes part, so nested use (a task of
// the pool calling this again) cannot starve the pool. fn must only write its
// own result slot. When fn throws, no further index is handed out, and the
// first exception is rethrown here once every call of fn has ended. The
// helpers work under the caller's stop token (platform/stopping.h), and once
// that token's stop is asked for no further index is handed out and
// WorkStopped is thrown here.
void concurrentForEach(std::size_t n, const std::function<void(std::size_t)> &fn);

// fn(begin, end) for consecutive ranges of at most `chunk` indices that
// together cover [0, n), run as concurrentForEach runs its items: for long
// lists whose items cost too little to be handed out one by one.
void concurrentForRanges(std::size_t n, std::size_t chunk, const std::function<void(std::size_t, std::size_t)> &fn);

// The number of threads concurrent work may use.
int processorCount();

} // namespace Dispatch

// One piece of work on the engine's threads that its owner can stop and wait
// for. Qt's own global pool is never used for it: the raster paint engine
// splits large fills over that pool and waits for them, so long work there
// would hold up the windows' painting.
class WorkerTask
{
public:
    // Starts `work` on one of the engine's threads, with the task's stop token
    // as that thread's current token (Stopping::current()) while it runs.
    // Work that ends by throwing WorkStopped ends quietly. Work whose stop was
    // asked for before it began still begins, to find its token stopped, so
    // that whatever it tells its owner at its end is told; only stopAndWait
    // keeps it from beginning. `work` is destroyed on the thread that picked
    // it up, so it should own nothing that must be released elsewhere.
    static std::shared_ptr<WorkerTask> start(std::function<void()> work);

    WorkerTask(const WorkerTask &) = delete;
    WorkerTask &operator=(const WorkerTask &) = delete;

    void requestStop() { m_stop.request_stop(); }
    bool stopRequested() const { return m_stop.stop_requested(); }
    // The work has ended, or will never begin.
    bool hasEnded() const;
    // Asks the work to stop and returns once it has ended. Work that has not
    // begun yet never begins, and is not waited for.
    void stopAndWait();

private:
    WorkerTask() = default;
    void run(const std::function<void()> &work);

    enum class State { Queued, Running, Ended };
    std::stop_source m_stop;
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    State m_state = State::Queued;
};

// A group of tasks on the engine's threads. `notify` runs its block on the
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
