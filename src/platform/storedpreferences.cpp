/*
 * Holds the Preferences window's values in memory and moves them to and from the shared
 * PreferenceStore. loadPreferences fills each value from the store and writes defaults for any
 * group the store lacks. savePreferences writes everything back, and both end by clearing the
 * changed flag. Every setter emits changed under a name: propertyName for the seven checks and the
 * StoredPreferenceName constants for the rest. An edit to a single cell emits functionEntryChanged
 * instead.
 */
#include "platform/storedpreferences.h"

#include "platform/logging.h"
#include "platform/preferencekeys.h"
#include "platform/preferencestore.h"

#include <algorithm>
#include <functional>

namespace vantrel {

namespace {

// These are the names changed is emitted under for the values that are not checks; the checks use
// propertyName.
const QString &kFunctionsToFlag = StoredPreferenceName::FunctionsToFlag;
const QString &kFunctionsToFlagBackup = StoredPreferenceName::FunctionsToFlagBackup;
const QString &kHierarchyDisplayTag = StoredPreferenceName::HierarchyDisplayTag;
const QString &kPreferencesChanged = StoredPreferenceName::PreferencesChanged;

// Check's enumerators have no explicit values, so this cast gives 0 for ShareCrashData up to 6 for
// SortLayouts, the same order as m_checks' initialiser.
int indexOf(StoredPreferences::Check check)
{
    return static_cast<int>(check);
}

} // namespace

StoredPreferences::StoredPreferences(QObject *parent)
    : QObject(parent)
{
}

QString StoredPreferences::storeKey(Check check)
{
    switch (check) {
    case Check::ShareCrashData:
        return PreferenceKey::ShareCrashData;
    case Check::ShareUpdateData:
        return PreferenceKey::ShareUpdateData;
    case Check::ShareActivityData:
        return PreferenceKey::ShareActivityData;
    case Check::AutoRunReportCard:
        return PreferenceKey::NavAutoRunReportCard;
    case Check::SortAlmostEverything:
        return PreferenceKey::NavSortAlmostEverything;
    case Check::SortScripts:
        return PreferenceKey::NavSortScripts;
    case Check::SortLayouts:
        return PreferenceKey::NavSortLayouts;
    }
    // A value outside the enumerators falls past the switch and gets an empty key.
    return {};
}

QString StoredPreferences::propertyName(Check check)
{
    switch (check) {
    case Check::ShareCrashData:
        return QStringLiteral("checkValuePermissionCrashData");
    case Check::ShareUpdateData:
        return QStringLiteral("checkValuePermissionUpdateData");
    case Check::ShareActivityData:
        return QStringLiteral("checkValuePermissionActivityData");
    case Check::AutoRunReportCard:
        return QStringLiteral("checkValueAutoRunReportCard");
    case Check::SortAlmostEverything:
        return QStringLiteral("checkValueDefaultSortAlphabeticallyAlmostEverything");
    case Check::SortScripts:
        return QStringLiteral("checkValueDefaultSortAlphabeticallyScripts");
    case Check::SortLayouts:
        return QStringLiteral("checkValueDefaultSortAlphabeticallyLayouts");
    }
    return {};
}

bool StoredPreferences::check(Check which) const
{
    return m_checks[indexOf(which)];
}

// Writes the slot and always emits, even when the value is unchanged. It leaves the changed flag
// alone, so loading and saving can call it freely.
void StoredPreferences::setCheck(Check which, bool on)
{
    m_checks[indexOf(which)] = on;
    Q_EMIT changed(propertyName(which));
}

void StoredPreferences::setHierarchyDisplayTag(qint64 tag)
{
    m_hierarchyDisplayTag = tag;
    Q_EMIT changed(kHierarchyDisplayTag);
}

void StoredPreferences::setFunctionsToFlag(const QList<QVariantMap> &entries)
{
    // QVariantMap is a value type: the list never shares an entry with its source.
    m_functionsToFlag = entries;
    Q_EMIT changed(kFunctionsToFlag);
}

void StoredPreferences::setFunctionsToFlagBackup(const QList<QVariantMap> &entries)
{
    m_functionsToFlagBackup = entries;
    Q_EMIT changed(kFunctionsToFlagBackup);
}

// A row outside the list is ignored without a signal. insert replaces any value already under key
// and keeps the entry's other keys. Only functionEntryChanged is emitted, and the changed flag
// stays as it is.
void StoredPreferences::setFunctionEntryValue(int row, const QString &key, const QString &value)
{
    if (row < 0 || row >= m_functionsToFlag.size())
        return;
    m_functionsToFlag[row].insert(key, value);
    Q_EMIT functionEntryChanged(row);
}

void StoredPreferences::setPreferencesChanged(bool changedFlag)
{
    m_preferencesChanged = changedFlag;
    Q_EMIT changed(kPreferencesChanged);
}

// The order is hierarchy tag, function flags, privacy group, then navigation group. The flag reset
// must run before the two groups, because it writes the check keys the store lacks, and each group
// picks its branch by whether its first key exists. Example on a first launch: the reset stores
// the initial checks, so NavAutoRunReportCard is found as false, and the group reads AutoRun false
// and all three sorts true.
void StoredPreferences::loadPreferences()
{
    PreferenceStore &store = PreferenceStore::shared();
    store.setString(PreferenceKey::InjectionTest, PreferenceKey::InjectionTest);

    // When the store holds no integer, the current tag stays.
    if (const auto tag = store.integerValue(PreferenceKey::HierarchyDisplay))
        setHierarchyDisplayTag(*tag);

    if (const auto entries = store.strictDictionaryListValue(PreferenceKey::FunctionFlags)) {
        setFunctionsToFlag(*entries);
        setFunctionsToFlagBackup(*entries);
    } else {
        resetFunctionFlagsKeepingStoredChoices();
    }

    // The crash key alone decides the branch for all three privacy checks.
    if (store.contains(PreferenceKey::ShareCrashData)) {
        qCDebug(lcPreferences) << "Prefs found for Privacy - Setting privacy to whatever the prefs say...";
        for (const Check c : {Check::ShareCrashData, Check::ShareUpdateData, Check::ShareActivityData})
            setCheck(c, store.boolValue(storeKey(c)));
    } else {
        qCDebug(lcPreferences) << "No Privacy Prefs found - Setting privacy to defaults";
        // Defaults are written to the store at once, so the next load takes the first branch.
        for (const Check c : {Check::ShareCrashData, Check::ShareUpdateData, Check::ShareActivityData}) {
            setCheck(c, true);
            store.setBool(storeKey(c), true);
        }
    }

    const Check navigation[] = {Check::AutoRunReportCard, Check::SortAlmostEverything, Check::SortScripts,
                                Check::SortLayouts};
    if (store.contains(PreferenceKey::NavAutoRunReportCard)) {
        qCDebug(lcPreferences) << "Prefs found for AutoRun - Setting Sort / AutoReportCard to whatever the prefs say...";
        for (const Check c : navigation)
            setCheck(c, store.boolValue(storeKey(c)));
    } else {
        // A store from before these keys existed kept scripts and layouts in
        // DDR order, unlike a first launch.
        qCDebug(lcPreferences) << "No AutoRun Prefs found - Setting AutoRun/Sort to defaults";
        // In navigation's order: AutoRunReportCard off, SortAlmostEverything on, SortScripts and
        // SortLayouts off.
        const bool values[] = {false, true, false, false};
        for (int i = 0; i < 4; ++i) {
            setCheck(navigation[i], values[i]);
            store.setBool(storeKey(navigation[i]), values[i]);
        }
    }

    // The setters above leave no trace in the flag, and this clears any edits marked earlier, such
    // as after revertClicked.
    setPreferencesChanged(false);
}

// Writes every value unconditionally, including the hierarchy tag and all seven checks; the backup
// list is not stored.
void StoredPreferences::savePreferences()
{
    PreferenceStore &store = PreferenceStore::shared();
    store.setString(PreferenceKey::InjectionTest, PreferenceKey::InjectionTest);
    store.setInt(PreferenceKey::HierarchyDisplay, m_hierarchyDisplayTag);
    store.setDictionaryList(PreferenceKey::FunctionFlags, m_functionsToFlag);
    for (const Check c : {Check::ShareCrashData, Check::ShareUpdateData, Check::ShareActivityData,
                          Check::AutoRunReportCard, Check::SortAlmostEverything, Check::SortLayouts,
                          Check::SortScripts})
        store.setBool(storeKey(c), check(c));
    setPreferencesChanged(false);
}

// The flag is cleared first, then both lists and the tag get defaults. The save that follows also
// writes the checks with their current values.
void StoredPreferences::restoreDefaultFunctionFlags()
{
    setPreferencesChanged(false);
    setFunctionsToFlag(defaultFunctionFlags());
    setFunctionsToFlagBackup(defaultFunctionFlags());
    setHierarchyDisplayTag(static_cast<qint64>(HierarchyDisplay::ColumnBrowserOnly));
    savePreferences();
}

void StoredPreferences::resetFunctionFlagsKeepingStoredChoices()
{
    // A missing or damaged flag list brings back the default flags, but must
    // not overwrite what the user chose elsewhere: only keys the store lacks
    // are written with the current values (on a first launch, the initial
    // values), so the groups read below find them.
    PreferenceStore &store = PreferenceStore::shared();
    setPreferencesChanged(false);
    setFunctionsToFlag(defaultFunctionFlags());
    setFunctionsToFlagBackup(defaultFunctionFlags());
    if (!store.integerValue(PreferenceKey::HierarchyDisplay))
        setHierarchyDisplayTag(static_cast<qint64>(HierarchyDisplay::ColumnBrowserOnly));

    store.setString(PreferenceKey::InjectionTest, PreferenceKey::InjectionTest);
    // Written even when present: this runs only from loadPreferences, which has already set a
    // stored tag in memory, so the same value goes back. Example: with ShareCrashData stored as
    // false, that key below is kept and the privacy group later reads false.
    store.setInt(PreferenceKey::HierarchyDisplay, m_hierarchyDisplayTag);
    store.setDictionaryList(PreferenceKey::FunctionFlags, m_functionsToFlag);
    for (const Check c : {Check::ShareCrashData, Check::ShareUpdateData, Check::ShareActivityData,
                          Check::AutoRunReportCard, Check::SortAlmostEverything, Check::SortLayouts,
                          Check::SortScripts}) {
        if (!store.contains(storeKey(c)))
            store.setBool(storeKey(c), check(c));
    }
}

void StoredPreferences::addOne()
{
    qCDebug(lcPreferences) << "addOne";
    // Edits a copy, so a single changed signal announces the new blank row. Adding a row does not
    // mark the preferences as changed.
    QList<QVariantMap> entries = m_functionsToFlag;
    entries.append(functionFlagEntry(QString(), QString()));
    setFunctionsToFlag(entries);
}

void StoredPreferences::removeEntries(QList<int> rows)
{
    // Descending order keeps every pending row valid, since removing a higher row never shifts a
    // lower one. unique then drops duplicates, which the sort has made adjacent. Example: rows {1,
    // 3, 1} become {3, 1}, and of five entries those at 0, 2 and 4 remain.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<QVariantMap> entries = m_functionsToFlag;
    bool removed = false;
    for (const int row : std::as_const(rows)) {
        if (row < 0 || row >= entries.size())
            continue;
        entries.removeAt(row);
        removed = true;
    }
    // When every row was out of range, nothing is emitted and the flag keeps its value.
    if (!removed)
        return;
    setFunctionsToFlag(entries);
    capturePreferencesChange();
}

// Restores both lists but, unlike restoreDefaultFunctionFlags, keeps the hierarchy tag. It saves
// at once, which clears the changed flag.
void StoredPreferences::defaultsClicked()
{
    qCDebug(lcPreferences) << "defaultsClicked";
    setFunctionsToFlag(defaultFunctionFlags());
    setFunctionsToFlagBackup(defaultFunctionFlags());
    savePreferences();
}

// Every unsaved edit, the backup list included, is replaced by what the store holds.
void StoredPreferences::revertClicked()
{
    qCDebug(lcPreferences) << "revertClicked";
    loadPreferences();
}

void StoredPreferences::capturePreferencesChange()
{
    qCDebug(lcPreferences) << "Prefs Changed";
    setPreferencesChanged(true);
}

} // namespace vantrel
