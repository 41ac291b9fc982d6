/*
 * Builds display text for detail pages: a field-type check for relationship predicates, names for
 * extended privileges, and a script's steps as an HTML table or as plain lines. Both step outputs
 * get their steps from QueryController::childrenForBrowserItem with the steps query type.
 * htmlTableForScriptStepItems does the row formatting, so a caller that already holds a step list
 * can skip the controller. Leading spaces in a step's name set its indent.
 */
#include "detail/predicatetexts.h"

#include "model/htmlescape.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <QtCore/QLocale>

namespace vantrel {

namespace {

// A null controller yields an empty list, which makes the table "<table></table>" and the plain
// text empty.
BrowserItemList scriptStepItems(const XmlNode &script, QueryController *queryController)
{
    if (!queryController)
        return {};
    return queryController->childrenForBrowserItem(script, XMLQueryType::steps);
}

// Counts only ASCII spaces at the start, so a tab stops the count; a name made of spaces alone
// returns its full size.
qsizetype leadingSpaceCount(const QString &text)
{
    qsizetype count = 0;
    while (count < text.size() && text.at(count) == QLatin1Char(' '))
        ++count;
    return count;
}

// Shortest round-trip decimal form, always with a digit after the point.
QString paddingText(double value)
{
    // The 'f' format with the shortest-precision flag gives "2.25" for 2.25 and "3" for 3.0; a
    // whole number then gets ".0" added, giving "3.0".
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

PredicateFieldTypeCheck predicateFieldTypeMismatch(const XmlNode &predicate, QueryController *queryController)
{
    // Stays { unresolved = true, mismatch = false } for every early exit below.
    const PredicateFieldTypeCheck unresolved { true, false };
    const XmlNode left = xpathFirstNode(predicate, "./LeftField/Field");
    const XmlNode right = xpathFirstNode(predicate, "./RightField/Field");
    // A predicate lacking either Field reference, or a call with no controller, cannot be checked
    // at all.
    if (!left || !right || !queryController)
        return unresolved;
    const XmlNode leftField = queryController->references().dereferenceReferenceNode(left);
    if (!leftField)
        return unresolved;
    // The right side is only looked up after the left side resolved.
    const XmlNode rightField = queryController->references().dereferenceReferenceNode(right);
    if (!rightField)
        return unresolved;
    // A reference that resolves only to itself names no definition.
    if (leftField == left || rightField == right)
        return unresolved;
    // Compares the two dataType attribute texts exactly, so two fields that both lack the
    // attribute count as matching.
    return { false, attributeValue(leftField, "dataType") != attributeValue(rightField, "dataType") };
}

QString extendedPrivilegeDisplayName(const XmlNode &privilege)
{
    // A non-empty comment always wins, even over the four fixed texts below.
    const QString comment = attributeValue(privilege, "comment");
    if (!comment.isEmpty())
        return comment;
    const QString name = attributeValue(privilege, "name");
    if (name == QLatin1String("fmscriptdisabled"))
        return QStringLiteral("Disable AppleScript and ActiveX from performing FileMaker scripts (FMP15 only)");
    if (name == QLatin1String("fmextscriptaccess"))
        return QStringLiteral("Allow Apple events and ActiveX to perform FileMaker operations (FMP16+ only)");
    if (name == QLatin1String("fmurlscript"))
        return QStringLiteral("Allow URLs to perform FileMaker scripts (FMP16+ only)");
    if (name == QLatin1String("fmrest"))
        return QStringLiteral("Access via FileMaker Data API - FMS only (FMP16+ only)");
    // Any other name without a comment gives empty text.
    return {};
}

QString scriptStepsHTMLTable(const XmlNode &script, QueryController *queryController)
{
    return htmlTableForScriptStepItems(scriptStepItems(script, queryController));
}

QString htmlTableForScriptStepItems(const BrowserItemList &steps)
{
    QStringList rows;
    rows.reserve(steps.size());
    qsizetype position = 0;
    for (const BrowserItemPtr &step : steps) {
        ++position;
        // A null item is treated as an empty name; 0 spaces then equal its size of 0, so it takes
        // the blank-cell branch below.
        const QString name = step ? step->name : QString();
        const qsizetype spaces = leadingSpaceCount(name);
        // Four spaces make one block level; each level adds 1.5em.
        const double pad = (double(spaces) * 0.25 + 1.0) * 1.5;
        // Worked values: 0 spaces give 1.5em, 4 spaces give (1 + 1) * 1.5 = 3.0em, and 2 spaces
        // give 2.25em. The negative text-indent pulls the first line back by the base 1.5em.
        QString row = QStringLiteral("<tr><td><span class=\"calculation\">") + QString::number(position)
            + QStringLiteral("&nbsp;</span></td><td><div style=\"padding-left: ") + paddingText(pad);
        // An empty or all-space name gets a lone &nbsp; in place of text. Any other name is
        // HTML-escaped with its leading spaces kept.
        if (spaces == name.size())
            row += QStringLiteral("em;text-indent:-1.5em;\">&nbsp;</div></td>");
        else
            row += QStringLiteral("em;text-indent:-1.5em;\"><span class=\"normal\">") + escapeForHTML(name)
                + QStringLiteral("</span></div></td>");
        row += QStringLiteral("</tr>");
        rows.append(row);
    }
    // Rows are joined with carriage returns, so an empty list yields exactly "<table></table>".
    return QStringLiteral("<table>") + rows.join(QLatin1Char('\r')) + QStringLiteral("</table>");
}

QString scriptStepNamesText(const XmlNode &script, QueryController *queryController)
{
    QStringList names;
    for (const BrowserItemPtr &step : scriptStepItems(script, queryController))
        names.append(step ? step->name : QString());
    // Names keep their leading spaces; a null item adds an empty line.
    return names.join(QLatin1Char('\r'));
}

} // namespace vantrel
