#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <optional>
#include <memory>

namespace vantrel {

class PreferenceStore;

// For each of the six flag categories, the functions flagged under it, in
// stored order with repeats kept. Always holds all six categories.
using FunctionFlagTable = QMap<QString, QStringList>;
using FunctionFlagTablePtr = std::shared_ptr<const FunctionFlagTable>;

// The program-wide reader of the user's function flags and of the window's
// display mode. It watches "FunctionFlags" in its store and rebuilds the
// prepared table on the thread that made the change.
//
// Threads: the prepared table is published as one immutable snapshot; a
// reader takes it whole (preferencesPreppedAdditionalFunctionsToFlag) under a
// short lock of its own, never waiting for a rebuild, and sees the old table or
// the new one, never a half-built one.
class PreferenceManager
{
public:
    // Watches the given store, which must outlive the manager.
    explicit PreferenceManager(PreferenceStore &store);
    ~PreferenceManager();
    PreferenceManager(const PreferenceManager &) = delete;
    PreferenceManager &operator=(const PreferenceManager &) = delete;

    // The one instance, bound to PreferenceStore::shared() as it is when the
    // first caller (on any thread) creates it; never released.
    static PreferenceManager &shared();

    FunctionFlagTablePtr preferencesPreppedAdditionalFunctionsToFlag() const;
    // The stored entries as last loaded.
    QList<QVariantMap> preferencesAdditionalFunctionsToFlag() const;

    // Re-reads the entries: a list whose every element is a dictionary, else
    // none at all. Also writes the "INJECTION_TEST" marker.
    void loadFunctionFlags();
    // Rebuilds the table from the entries and publishes it.
    void prepFunctionFlags();

    // "HierarchyDisplay" read now; 1000 when absent or not a whole number.
    qint64 displayTag() const;

private:
    void functionFlagsChanged();

    PreferenceStore &m_store;
    QMetaObject::Connection m_observation;
    // Serialises writers (two threads changing the store at once).
    mutable QMutex m_writeMutex;
    QList<QVariantMap> m_entries;
    // Guards only the pointer to the published table. (The standard library's
    // atomic shared pointer of GCC 12 releases its lock after a load without
    // ordering, so a writer could replace the pointer while a reader still
    // reads it.)
    mutable QMutex m_tableMutex;
    FunctionFlagTablePtr m_table;
};

} // namespace vantrel
