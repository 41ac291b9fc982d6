#pragma once

#include "headlessimport.h"

#include <QtCore/QElapsedTimer>

#include <cmath>

// What the benchmark commands share: milliseconds from a timer, figures
// rounded for printing, and the timed load every ratio is measured against.
namespace vantrel::probe {

inline double msSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

inline double rounded(double value, int decimals = 3)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The import of a summary to its end with the engine's components prepared,
// as the window has them before the first click, and how long that took.
struct TimedImport {
    std::optional<HeadlessDDR> ddr;
    double ms = 0;
};

inline TimedImport importTimed(const QString &summaryPath, QString &error)
{
    QElapsedTimer timer;
    timer.start();
    TimedImport timed;
    timed.ddr = importHeadless(summaryPath, error);
    timed.ms = msSince(timer);
    return timed;
}

} // namespace vantrel::probe
