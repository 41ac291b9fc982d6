/*
 * Turns node lists into parallel string lists and filters them for the detail families. Each
 * mapping helper gives one string per node in node order, so an index into the result names the
 * same node. sortNodesByName orders a list in place by its name attribute. The file-reference
 * filter keeps the matching nodes in their original order.
 */
#include "detail/detailsupport.h"

#include "model/elementlocations.h"
#include "model/textcompare.h"
#include "model/xpathhelpers.h"

namespace vantrel::detail {

QStringList firstStringValues(const XmlNodeList &nodes, const char *utf8XPath)
{
    QStringList values;
    values.reserve(nodes.size());
    for (const XmlNode &node : nodes)
        values.append(xpathFirstStringValue(node, utf8XPath));
    return values;
}

QStringList nameAttributes(const XmlNodeList &nodes)
{
    QStringList values;
    values.reserve(nodes.size());
    for (const XmlNode &node : nodes)
        values.append(attributeValue(node, "name"));
    return values;
}

QStringList menuItemDescriptions(const XmlNodeList &nodes)
{
    QStringList values;
    values.reserve(nodes.size());
    for (const XmlNode &node : nodes)
        values.append(customMenuItemDescription(node));
    return values;
}

void sortNodesByName(XmlNodeList &nodes)
{
    stableSortByLocalizedName(nodes, [](const XmlNode &node) { return attributeValue(node, "name"); });
}

bool hasFileReferenceId(const XmlNode &node)
{
    // An id attribute that is present but empty counts as no reference.
    return !xpathFirstStringValue(node, "./FileReference/@id").isEmpty();
}

XmlNodeList nodesWithFileReferenceId(const XmlNodeList &nodes)
{
    XmlNodeList result;
    for (const XmlNode &node : nodes) {
        if (hasFileReferenceId(node))
            result.append(node);
    }
    return result;
}

} // namespace vantrel::detail
