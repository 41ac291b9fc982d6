#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <functional>

namespace vantrel::test {

// Runs the event loop until `done` holds or the generous deadline passes;
// returns whether it held. Never a measure of speed.
inline bool waitUntil(const std::function<bool()> &done, int deadlineMs = 10000)
{
    QDeadlineTimer deadline(deadlineMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace vantrel::test
