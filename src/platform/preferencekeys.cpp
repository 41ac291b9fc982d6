/*
 * Builds the six flag category names and the default flag entries, each entry a map from the two
 * FunctionFlagKey keys to a function name and one of those category names.
 */
#include "preferencekeys.h"

namespace vantrel {

QStringList functionFlagNames()
{
    return {QStringLiteral("Get(ScriptParameter)"), QStringLiteral("Get(ScriptResult)"), QStringLiteral("Evaluate()"),
            QStringLiteral("ExecuteSQL()"),         QStringLiteral("User Defined 1"),    QStringLiteral("User Defined 2")};
}

QVariantMap functionFlagEntry(const QString &function, const QString &flag)
{
    return {{FunctionFlagKey::Function, function}, {FunctionFlagKey::Flag, flag}};
}

QList<QVariantMap> defaultFunctionFlags()
{
    // Two functions map to "ExecuteSQL()", so that category starts with two entries, while "User
    // Defined 2" starts with none.
    return {
        functionFlagEntry(QStringLiteral("ScriptParameter"), QStringLiteral("Get(ScriptParameter)")),
        functionFlagEntry(QStringLiteral("ScriptResult"), QStringLiteral("Get(ScriptResult)")),
        functionFlagEntry(QStringLiteral("Evaluate"), QStringLiteral("Evaluate()")),
        functionFlagEntry(QStringLiteral("ExecuteSQL"), QStringLiteral("ExecuteSQL()")),
        functionFlagEntry(QStringLiteral("@.sqlExecute"), QStringLiteral("ExecuteSQL()")),
        functionFlagEntry(QStringLiteral("Position"), QStringLiteral("User Defined 1")),
    };
}

} // namespace vantrel
