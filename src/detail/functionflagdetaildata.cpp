#include "detail/detaildatagenerator.h"

#include "platform/preferencemanager.h"
#include "model/descendantelements.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

// Each key with the flag category it reports.
struct FlagKey {
    const char *key;
    const char *category;
};
constexpr FlagKey kFlagKeys[] = {
    {"SCRIPT_TakesParameters", "Get(ScriptParameter)"},
    {"SCRIPT_TakesResults", "Get(ScriptResult)"},
    {"SCRIPT_ExecuteSQL", "ExecuteSQL()"},
    {"SCRIPT_Evaluate", "Evaluate()"},
    {"SCRIPT_UserDefined1", "User Defined 1"},
    {"SCRIPT_UserDefined2", "User Defined 2"},
};

} // namespace

DetailData DetailDataGenerator::functionFlagDetailData(const XmlNode &element) const
{
    // Disabled steps and nested objects count: every function reference at any depth.
    const QStringList references = chunkTextsBelow(element, { "FunctionRef", "CustomFunctionRef" });

    DetailData flags;
    if (references.isEmpty()) {
        // No function at all is told apart from functions none of which is flagged.
        for (const FlagKey &flag : kFlagKeys)
            flags.insert(QString::fromLatin1(flag.key), QString());
        return flags;
    }

    QSet<QString> functionNames;
    functionNames.reserve(references.size());
    for (const QString &reference : references)
        functionNames.insert(reference);

    // One snapshot for all six keys, so one element never mixes two tables.
    const FunctionFlagTablePtr table = PreferenceManager::shared().preferencesPreppedAdditionalFunctionsToFlag();
    for (const FlagKey &flag : kFlagKeys) {
        bool flagged = false;
        for (const QString &function : table->value(QString::fromLatin1(flag.category))) {
            if (functionNames.contains(function)) {
                flagged = true;
                break;
            }
        }
        flags.insert(QString::fromLatin1(flag.key), flagged ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return flags;
}

} // namespace vantrel
