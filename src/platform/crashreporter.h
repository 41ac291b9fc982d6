#pragma once

namespace vantrel {

// Stands in for a crash and usage reporting client. Starting it only records
// that the user allowed it; nothing is collected or sent.
class CrashReporter
{
public:
    static CrashReporter &shared();

    void start();
    bool isStarted() const;
    // For tests: back to the state of a fresh process.
    void reset();

private:
    bool m_started = false;
};

} // namespace vantrel
