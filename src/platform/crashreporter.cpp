/*
 * A process-wide singleton that records that crash reporting was allowed; start logs only on its
 * first call until reset clears the flag.
 */
#include "crashreporter.h"

#include "logging.h"

namespace vantrel {

CrashReporter &CrashReporter::shared()
{
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::start()
{
    if (m_started)
        return;
    m_started = true;
    qCInfo(lcApp) << "crash reporting allowed (nothing is collected on this platform)";
}

bool CrashReporter::isStarted() const
{
    return m_started;
}

void CrashReporter::reset()
{
    m_started = false;
}

} // namespace vantrel
