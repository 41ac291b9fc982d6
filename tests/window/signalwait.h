#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtTest/QSignalSpy>

#include <algorithm>

namespace vantrel::test {

// How long a window test waits for a signal of work on fixtures; the cap only
// guards against a hang.
inline constexpr int kSignalCapMs = 30000;

// Waits until the signal `spy` watches has been sent `count` times in all
// (those sent before the call count too). False when the cap passed first.
inline bool waitForSignal(QSignalSpy &spy, int count = 1, int capMs = kSignalCapMs)
{
    const QDeadlineTimer deadline(capMs);
    while (spy.count() < count) {
        if (deadline.hasExpired() || !spy.wait(int(std::max<qint64>(1, deadline.remainingTime()))))
            return spy.count() >= count;
    }
    return true;
}

} // namespace vantrel::test
