#pragma once

#include <QtCore/QLatin1StringView>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <array>

namespace vantrel {

// The step ids of the steps that call a script: Perform Script, Perform
// Script on Server, and their later variants.
inline constexpr std::array<QLatin1StringView, 5> kScriptCallingStepIDs {
    QLatin1StringView("1"),
    QLatin1StringView("148"),
    QLatin1StringView("164"),
    QLatin1StringView("185"),
    QLatin1StringView("187"),
};

// Two steps some facts single out: a comment line, and Perform Script on
// Server (one of the calling steps above).
inline constexpr int kCommentStepID = 89;
inline constexpr int kPerformScriptOnServerStepID = 164;

// Whether the text of an id attribute is exactly the decimal form of the
// step id ("089" and "" are not 89).
inline bool isStepID(QStringView id, int stepID)
{
    qsizetype position = id.size();
    do {
        if (position == 0 || id.at(--position) != QChar(u'0' + stepID % 10))
            return false;
        stepID /= 10;
    } while (stepID > 0);
    return position == 0;
}

inline bool isScriptCallingStepID(QStringView id)
{
    for (const QLatin1StringView callingID : kScriptCallingStepIDs) {
        if (id == callingID)
            return true;
    }
    return false;
}

// "(@id='1' or @id='148' or ...)": the XPath condition a Step meets when it
// calls a script.
inline const QString &scriptCallingStepCondition()
{
    static const QString condition = []() -> QString {
        QStringList terms;
        for (const QLatin1StringView id : kScriptCallingStepIDs)
            terms.append(QStringLiteral("@id='") + id + QLatin1Char('\''));
        return QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }();
    return condition;
}

} // namespace vantrel
