#include "detail/detaildatagenerator.h"

#include "model/descendantelements.h"
#include "platform/preferencemanager.h"

#include <QtCore/QSet>

#include <array>
#include <iterator>

namespace vantrel {

namespace {

// Each key with the flag category it reports.
struct FlagKey {
    const char *key;
    const char *category;
};
constexpr FlagKey kFlagKeys[] = {
    { "SCRIPT_TakesParameters", "Get(ScriptParameter)" },
    { "SCRIPT_TakesResults", "Get(ScriptResult)" },
    { "SCRIPT_ExecuteSQL", "ExecuteSQL()" },
    { "SCRIPT_Evaluate", "Evaluate()" },
    { "SCRIPT_UserDefined1", "User Defined 1" },
    { "SCRIPT_UserDefined2", "User Defined 2" },
};

// The keys and categories as texts, made once: every field, script, step,
// layout and object asks.
struct FlagTexts {
    QString key;
    QString category;
};

const std::array<FlagTexts, std::size(kFlagKeys)> &flagTexts()
{
    static const std::array<FlagTexts, std::size(kFlagKeys)> texts = [] {
        std::array<FlagTexts, std::size(kFlagKeys)> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = { QString::fromLatin1(kFlagKeys[i].key), QString::fromLatin1(kFlagKeys[i].category) };
        return made;
    }();
    return texts;
}

// With no function at all every key is empty, told apart from functions none
// of which is flagged.
const DetailData &noFunctionFlags()
{
    static const DetailData flags = [] {
        DetailData made;
        for (const FlagTexts &flag : flagTexts())
            made.insert(flag.key, QString());
        return made;
    }();
    return flags;
}

} // namespace

DetailData DetailDataGenerator::functionFlagDetailData(const XmlNode &element) const
{
    // Disabled steps and nested objects count: every function reference at any depth.
    const QStringList references = chunkTextsBelow(element, { "FunctionRef", "CustomFunctionRef" });

    if (references.isEmpty())
        return noFunctionFlags();

    QSet<QString> functionNames;
    functionNames.reserve(references.size());
    for (const QString &reference : references)
        functionNames.insert(reference);

    // One snapshot for all six keys, so one element never mixes two tables.
    const FunctionFlagTablePtr table = PreferenceManager::shared().preferencesPreppedAdditionalFunctionsToFlag();
    DetailData flags;
    for (const FlagTexts &flag : flagTexts()) {
        bool flagged = false;
        for (const QString &function : table->value(flag.category)) {
            if (functionNames.contains(function)) {
                flagged = true;
                break;
            }
        }
        flags.insert(flag.key, flagged ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return flags;
}

} // namespace vantrel
