/*
 * Builds the one-line display name of an element for a given kind. Layout object kinds go to
 * layoutObjectDisplayName. Other kinds pick one attribute or compose text from child elements, and
 * any unlisted kind shows the name attribute. Relationship and predicate names sort their two
 * sides by name first, so a pair reads the same whichever side the XML lists first.
 */
#include "elementnames.h"

#include "model/elementlocations.h"
#include "model/elementtypetexts.h"
#include "model/layoutobjectnames.h"
#include "model/nametexts.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

using K = XMLQueryType;

const QString &arrow()
{
    static const QString text = QStringLiteral(" \u2799 ");
    return text;
}

// The nodes sorted by the given attribute in file-browser order; equal names
// keep their document order.
XmlNodeList sortedByAttribute(XmlNodeList nodes, const char *attribute)
{
    stableSortByLocalizedName(nodes, [attribute](const XmlNode &n) { return attributeValue(n, attribute); });
    return nodes;
}

QString attributeOfNth(const XmlNodeList &nodes, qsizetype i, const char *attribute)
{
    // A missing nth node gives the empty text, so a relationship or predicate with one side still
    // gets a name.
    return i < nodes.size() ? attributeValue(nodes.at(i), attribute) : QString();
}

QString relationshipName(const XmlNode &node, bool fromSecond)
{
    const XmlNodeList tables = sortedByAttribute(xpathNodes(node, "./LeftTable | ./RightTable"), "name");
    const QString first = attributeOfNth(tables, 0, "name");
    const QString second = attributeOfNth(tables, 1, "name");
    // fromSecond flips the sorted pair. Tables Orders and Clients sort to Clients, Orders, which
    // gives "Clients ➙ Orders", or "Orders ➙ Clients" for relationshipB.
    return fromSecond ? second + arrow() + first : first + arrow() + second;
}

QString predicateName(const XmlNode &node)
{
    const XmlNodeList fields = sortedByAttribute(xpathNodes(node, "./LeftField/Field | ./RightField/Field"), "table");
    const QString tableA = attributeOfNth(fields, 0, "table");
    const QString tableB = attributeOfNth(fields, 1, "table");
    // After sorting, tableA may belong to the right field. The comparison is then read from the
    // right side, so LessThan shows as ">".
    const bool mirrored = xpathFirstStringValue(node, "./LeftField/Field/@table") != tableA;
    const QString op = predicateOperatorText(attributeValue(node, "type"), mirrored);
    return tableA + QStringLiteral("::") + attributeOfNth(fields, 0, "name") + QLatin1Char(' ') + op
        + QLatin1Char(' ') + tableB + QStringLiteral("::") + attributeOfNth(fields, 1, "name");
}

QString referenceName(const XmlNode &node)
{
    // Walks up from the node itself to the first element with a non-empty name attribute. When
    // none is found, only the prefix remains.
    for (XmlNode n = node; n; n = nearestAncestor(n)) {
        const QString name = attributeValue(n, "name");
        if (!name.isEmpty())
            return QStringLiteral("REFERENCE: ") + n.name() + QStringLiteral(": ") + name;
    }
    return QStringLiteral("REFERENCE: ");
}

QString optionName(const XmlNode &node)
{
    if (node.hasName("CustomMenuSet"))
        return QStringLiteral("Default Custom Menu Set: ") + attributeValue(node, "name");
    if (node.hasName("Script")) {
        // The parent named here is the window trigger element that holds the script.
        return QStringLiteral("File Option: Window Trigger: ") + nearestAncestor(node).name() + QStringLiteral(": ")
            + attributeValue(node, "name");
    }
    return QStringLiteral("File Option: ") + attributeValue(node, "name");
}

QString triggerName(const XmlNode &node)
{
    return attributeValue(node, "event") + arrow()
        + nametexts::trimmedSpaces(stripLineBreaks(xpathFirstStringValue(node, "./TriggerText")));
}

} // namespace

QString buildBrowserItemNameForNode(const XmlNode &node, XMLQueryType kind)
{
    // Non-element nodes get a fixed error text instead of a name.
    if (!node.isElement())
        return QStringLiteral("INDETERMINATE - ERROR!!!");

    if (isLayoutObjectNameKind(kind))
        return layoutObjectDisplayName(node, kind);

    switch (kind) {
    case K::tableField_Reference:
    case K::fieldReference:
        return attributeValue(node, "table") + QStringLiteral("::") + attributeValue(node, "name");
    case K::layoutTableOccurrence:
        return attributeValue(node, "table");
    case K::layoutTrigger:
    case K::layoutObjectTrigger:
        return triggerName(node);
    case K::step:
        // Line breaks are stripped so that a step's text stays on one line.
        return QStringLiteral("Step: ") + stripLineBreaks(xpathFirstStringValue(node, "./StepText"));
    case K::menuItem:
        return customMenuItemDescription(node);
    case K::relationship:
    case K::relationshipA:
        return relationshipName(node, false);
    case K::relationshipB:
        return relationshipName(node, true);
    case K::inboundAuthorization:
    case K::outboundAuthorization:
        return attributeValue(node, "filenames");
    case K::reference:
        return referenceName(node);
    case K::scriptReference:
        return attributeValue(node, "name") + QStringLiteral(" (#") + attributeValue(node, "id") + QLatin1Char(')');
    case K::optionReference:
        return optionName(node);
    case K::predicate:
        return predicateName(node);
    default:
        return attributeValue(node, "name");
    }
}

} // namespace vantrel
