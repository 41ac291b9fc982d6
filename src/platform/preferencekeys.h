#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

namespace vantrel {

// The keys of the per-user preference store. Nothing is registered with the
// store: every reader supplies its own value for an absent key.
namespace PreferenceKey {
inline const QString HierarchyDisplay = QStringLiteral("HierarchyDisplay");
inline const QString FunctionFlags = QStringLiteral("FunctionFlags");
inline const QString ShareCrashData = QStringLiteral("ShareCrashData");
inline const QString ShareUpdateData = QStringLiteral("ShareUpdateData");
inline const QString ShareActivityData = QStringLiteral("ShareActivityData");
inline const QString NavAutoRunReportCard = QStringLiteral("NavAutoRunReportCard");
inline const QString NavSortAlmostEverything = QStringLiteral("NavSortAlmostEverything");
inline const QString NavSortScripts = QStringLiteral("NavSortScripts");
inline const QString NavSortLayouts = QStringLiteral("NavSortLayouts");
inline const QString OneTimeReportCardQuestionAsked = QStringLiteral("ONETIME_DefaultNavigateToReportCardIsOff");
inline const QString InjectionTest = QStringLiteral("INJECTION_TEST");
} // namespace PreferenceKey

// The properties StoredPreferences names when it reports a change.
namespace StoredPreferenceName {
inline const QString FunctionsToFlag = QStringLiteral("prefsFunctionsToFlagArray");
inline const QString FunctionsToFlagBackup = QStringLiteral("prefsFunctionsToFlagArrayBKUP");
inline const QString HierarchyDisplayTag = QStringLiteral("prefsPopupSelectedTag_HierarchyDisplay");
inline const QString PreferencesChanged = QStringLiteral("preferencesChangedFlag");
} // namespace StoredPreferenceName

// The two keys of a "FunctionFlags" entry.
namespace FunctionFlagKey {
inline const QString Function = QStringLiteral("function");
inline const QString Flag = QStringLiteral("flag");
} // namespace FunctionFlagKey

// Values of "HierarchyDisplay": which trees the DDR window shows.
enum class HierarchyDisplay : qint64 {
    ColumnBrowserOnly = 1000,
    OutlineOnly = 1001,
    Neither = 1002,
    Both = 1003,
};

// The six flag categories a function can carry, in the order they are offered.
QStringList functionFlagNames();
// The function-flag list written on the first launch and by "Defaults".
QList<QVariantMap> defaultFunctionFlags();
QVariantMap functionFlagEntry(const QString &function, const QString &flag);

} // namespace vantrel
