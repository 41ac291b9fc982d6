#pragma once

#include "platform/dispatch.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace vantrel::test {

// Keeps every one of the engine's threads busy until opened, so that work the
// window hands to a worker waits where the window can be looked at. Work the
// calling thread does itself (a concurrent loop's own share) goes on. The
// gate's tasks hold their state themselves: the gate may be gone before they
// wake.
class EngineGate
{
public:
    EngineGate()
    {
        const int threads = Dispatch::processorCount();
        for (int i = 0; i < threads; ++i) {
            m_tasks.push_back(WorkerTask::start([state = m_state] {
                std::unique_lock locker(state->mutex);
                ++state->held;
                state->changed.notify_all();
                state->changed.wait(locker, [&] { return state->open; });
            }));
        }
        // Every thread holds before the test goes on: the engine starts a
        // thread for each task that waits while fewer than the core count run.
        std::unique_lock locker(m_state->mutex);
        m_state->changed.wait(locker, [&] { return m_state->held == threads; });
    }
    ~EngineGate() { open(); }
    EngineGate(const EngineGate &) = delete;
    EngineGate &operator=(const EngineGate &) = delete;

    void open()
    {
        const std::lock_guard locker(m_state->mutex);
        m_state->open = true;
        m_state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int held = 0;
        bool open = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::vector<std::shared_ptr<WorkerTask>> m_tasks;
};

} // namespace vantrel::test
