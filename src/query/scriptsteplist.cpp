#include "query/querycontroller.h"

#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

// Step type ids: If, Loop, Else and Else If open a block; Else, Else If,
// End Loop and End If close one. Else and Else If do both, so they stand one
// level out from the steps around them.
bool opensBlock(const QString &id)
{
    return id == QLatin1String("68") || id == QLatin1String("71") || id == QLatin1String("69")
        || id == QLatin1String("125");
}

bool closesBlock(const QString &id)
{
    return id == QLatin1String("69") || id == QLatin1String("125") || id == QLatin1String("73")
        || id == QLatin1String("70");
}

} // namespace

BrowserItemList QueryController::buildBrowserItemListForScriptSteps(const XmlNode &scriptNode)
{
    const std::weak_ptr<QueryController> self = weak_from_this();
    const XmlNodeList steps = xpathNodes(scriptNode, "./StepList/Step");
    if (steps.isEmpty())
        return { BrowserItem::create(
            QStringLiteral("Empty Script"), XMLQueryType::nothingfoundindicator, XmlNode(), self) };

    BrowserItemList items;
    items.reserve(steps.size());
    // Not clamped: an unmatched End If takes the level below zero, and the
    // steps after it stay unindented until the level climbs back above zero.
    int level = 0;
    for (const XmlNode &step : steps) {
        const QString id = attributeValue(step, "id");
        if (closesBlock(id))
            --level;
        const QString text = stripLineBreaks(xpathFirstStringValue(step, "./StepText"));
        const QString indent(qMax(level, 0) * 4, QLatin1Char(' '));
        items.append(BrowserItem::create(indent + text, XMLQueryType::step, step, self));
        if (opensBlock(id))
            ++level;
    }
    return items;
}

} // namespace vantrel
