/*
 * Maps a node list to one text per node through one shared loop, keeps the nodes whose first
 * FileReference id is non-empty, and sorts nodes by name. Each mapped list keeps the input's order
 * and size.
 */
#include "model/nodelists.h"

#include "model/elementlocations.h"
#include "model/textcompare.h"
#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

template<typename Function>
QStringList textOfEach(const XmlNodeList &nodes, Function text)
{
    QStringList values;
    values.reserve(nodes.size());
    for (const XmlNode &node : nodes)
        values.append(text(node));
    return values;
}

} // namespace

QStringList firstStringValues(const XmlNodeList &nodes, const char *utf8XPath)
{
    return textOfEach(nodes, [utf8XPath](const XmlNode &node) { return xpathFirstStringValue(node, utf8XPath); });
}

QStringList namesOfNodes(const XmlNodeList &nodes)
{
    return textOfEach(nodes, [](const XmlNode &node) { return attributeValue(node, "name"); });
}

QStringList customMenuItemDescriptions(const XmlNodeList &nodes)
{
    return textOfEach(nodes, [](const XmlNode &node) { return customMenuItemDescription(node); });
}

QStringList stringValuesOfNodes(const XmlNodeList &nodes)
{
    return textOfEach(nodes, [](const XmlNode &node) { return node.stringValue(); });
}

bool hasFileReferenceID(const XmlNode &node)
{
    // An id attribute that is present but empty counts as absent.
    return !xpathFirstStringValue(node, "./FileReference/@id").isEmpty();
}

XmlNodeList nodesWithFileReferenceID(const XmlNodeList &nodes)
{
    XmlNodeList kept;
    for (const XmlNode &node : nodes) {
        if (hasFileReferenceID(node))
            kept.append(node);
    }
    return kept;
}

void sortNodesByName(XmlNodeList &nodes)
{
    // Stable, so nodes with equal names keep their earlier relative order.
    stableSortByLocalizedName(nodes, [](const XmlNode &node) { return attributeValue(node, "name"); });
}

} // namespace vantrel
