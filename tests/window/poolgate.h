#pragma once

#include <QtCore/QSemaphore>
#include <QtCore/QThreadPool>

#include <memory>

namespace vantrel::test {

// Keeps every thread of the shared pool busy until opened, so that work the
// window hands to a worker waits where the window can be looked at. Its
// tasks hold the semaphore themselves: the gate may be gone before they wake.
class PoolGate
{
public:
    PoolGate()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i)
            QThreadPool::globalInstance()->start([open = m_open] { open->acquire(); });
    }
    ~PoolGate() { open(); }
    PoolGate(const PoolGate &) = delete;
    PoolGate &operator=(const PoolGate &) = delete;

    void open()
    {
        if (!m_opened)
            m_open->release(m_threads);
        m_opened = true;
    }

private:
    int m_threads;
    std::shared_ptr<QSemaphore> m_open = std::make_shared<QSemaphore>();
    bool m_opened = false;
};

} // namespace vantrel::test
