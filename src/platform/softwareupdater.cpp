/*
 * Keeps the delegate in a QPointer, which reads as null once that object is destroyed, and keeps
 * the system-profile setting in the shared preference store, where an absent value reads as false.
 */
#include "softwareupdater.h"

#include "preferencestore.h"

namespace vantrel {

SoftwareUpdater &SoftwareUpdater::shared()
{
    static SoftwareUpdater updater;
    return updater;
}

void SoftwareUpdater::setDelegate(QObject *delegate)
{
    m_delegate = delegate;
}

QObject *SoftwareUpdater::delegate() const
{
    return m_delegate;
}

bool SoftwareUpdater::sendsSystemProfile() const
{
    return PreferenceStore::shared().boolValue(SendsSystemProfileKey);
}

void SoftwareUpdater::setSendsSystemProfile(bool on)
{
    PreferenceStore::shared().setBool(SendsSystemProfileKey, on);
}

} // namespace vantrel
