/*
 * A process-wide singleton whose move request only counts its calls and logs; reset sets the count
 * back to zero.
 */
#include "applicationmover.h"

#include "logging.h"

namespace vantrel {

ApplicationMover &ApplicationMover::shared()
{
    static ApplicationMover mover;
    return mover;
}

void ApplicationMover::moveToApplicationsFolderIfNecessary()
{
    ++m_timesRun;
    qCDebug(lcApp) << "the application stays where it is installed";
}

int ApplicationMover::timesRun() const
{
    return m_timesRun;
}

void ApplicationMover::reset()
{
    m_timesRun = 0;
}

} // namespace vantrel
