/*
 * Finds the elements holding a search text. textHitNodes runs one XPath union over text nodes and
 * attributes, textHitOwners climbs from each hit to its nearest owner element, and searchText
 * chains the two and records the text and owners.
 */
#include "model/textsearchcontroller.h"

#include "model/xpathhelpers.h"

#include <QtCore/QSet>

namespace vantrel {

XmlNodeList textHitNodes(const XmlNode &context, const QString &text)
{
    // translate() folds only the letters of the search text, so the node's
    // other characters stay as they are and contains() compares against L.
    const QString upper = xpathLiteral(text.toUpper());
    const QString lower = xpathLiteral(text.toLower());
    // For "Ab", each branch tests contains(translate(., literal of "AB", literal of "ab"), literal
    // of "ab"), so a node reading "xaBy" folds to "xaby" and matches.
    const QString expression = QStringLiteral(".//text()[contains(translate(.,") + upper + QLatin1Char(',') + lower
        + QStringLiteral("),") + lower + QStringLiteral(")] | .//@*[contains(translate(.,") + upper
        + QLatin1Char(',') + lower + QStringLiteral("),") + lower + QStringLiteral(")]");
    return xpathNodes(context, expression);
}

namespace {

bool isOwner(const XmlNode &element)
{
    if (element.hasName("Chunk") || element.hasName("DisplayCalculation") || element.hasName("StepText"))
        return false;
    if (element.hasName("Calculation"))
        return element.parent().hasName("Field");
    return true;
}

} // namespace

XmlNodeList textHitOwners(const XmlNodeList &hits)
{
    XmlNodeList owners;
    QSet<XmlNode> seen;
    for (const XmlNode &hit : hits) {
        XmlNode current = hit.isElement() ? hit : hit.parent();
        // A hit is owned only by the first owner met going up, and the seen set keeps each owner
        // once in first-hit order.
        for (; current && current.isElement(); current = current.parent()) {
            if (!isOwner(current))
                continue;
            if (!seen.contains(current)) {
                seen.insert(current);
                owners.append(current);
            }
            break;
        }
    }
    return owners;
}

XmlNodeList TextSearchController::searchText(const XmlNode &context, const QString &text)
{
    const XmlNodeList hits = text.isEmpty() ? XmlNodeList() : textHitNodes(context, text);
    previousSearchCriteria = text;
    previousFoundNodeArray = textHitOwners(hits);
    return previousFoundNodeArray;
}

} // namespace vantrel
