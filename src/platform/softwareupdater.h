#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace vantrel {

// Stands in for a software-update framework: it keeps the settings the
// application gives it, in the preference store, and never contacts anything.
class SoftwareUpdater
{
public:
    // The store key of the setting for sending the system profile with update checks.
    static inline const QString SendsSystemProfileKey = QStringLiteral("UpdaterSendsSystemProfile");

    static SoftwareUpdater &shared();

    void setDelegate(QObject *delegate);
    QObject *delegate() const;

    bool sendsSystemProfile() const;
    void setSendsSystemProfile(bool on);

private:
    QPointer<QObject> m_delegate;
};

} // namespace vantrel
