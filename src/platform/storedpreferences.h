#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace vantrel {

// The values the Preferences window edits, and their way to and from the
// per-user preference store: load, save, revert and the default function
// flags. Every change of a value is announced by `changed` under the value's
// name, so the window's controls can follow. QtCore only; main thread.
class StoredPreferences : public QObject
{
    Q_OBJECT
public:
    // The seven check boxes of the window.
    enum class Check {
        ShareCrashData,
        ShareUpdateData,
        ShareActivityData,
        AutoRunReportCard,
        SortAlmostEverything,
        SortScripts,
        SortLayouts,
    };
    static constexpr int CheckCount = 7;

    explicit StoredPreferences(QObject *parent = nullptr);

    static QString storeKey(Check check);
    static QString propertyName(Check check);

    bool check(Check which) const;
    void setCheck(Check which, bool on);

    qint64 hierarchyDisplayTag() const { return m_hierarchyDisplayTag; }
    void setHierarchyDisplayTag(qint64 tag);

    // The entries being edited (keys "function" and "flag"; other keys are kept).
    const QList<QVariantMap> &functionsToFlag() const { return m_functionsToFlag; }
    void setFunctionsToFlag(const QList<QVariantMap> &entries);
    // The entries as last loaded or restored.
    const QList<QVariantMap> &functionsToFlagBackup() const { return m_functionsToFlagBackup; }
    // One cell of the function-flag table. The table marks the preferences
    // as changed when an edit ends, whether or not the text changed.
    void setFunctionEntryValue(int row, const QString &key, const QString &value);

    bool preferencesChanged() const { return m_preferencesChanged; }
    void setPreferencesChanged(bool changed);

    void loadPreferences();
    void savePreferences();
    void restoreDefaultFunctionFlags();

    // The window's actions.
    void addOne();
    // Removes the entries at these rows of the list being edited and marks
    // the preferences as changed; rows outside the list are ignored.
    void removeEntries(QList<int> rows);
    void defaultsClicked();
    void revertClicked();
    void capturePreferencesChange();

Q_SIGNALS:
    void changed(const QString &propertyName);
    // One entry of the function-flag list changed in place.
    void functionEntryChanged(int row);

private:
    void setFunctionsToFlagBackup(const QList<QVariantMap> &entries);
    void resetFunctionFlagsKeepingStoredChoices();

    qint64 m_hierarchyDisplayTag = 1000;
    QList<QVariantMap> m_functionsToFlag;
    QList<QVariantMap> m_functionsToFlagBackup;
    bool m_checks[CheckCount] = {true, true, true, false, true, true, true};
    bool m_preferencesChanged = false;
};

} // namespace vantrel
