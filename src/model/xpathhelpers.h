#pragma once

#include "model/xmldocument.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// The value of the named attribute, or empty text (a missing attribute and an
// empty one read the same). A document is read through its root element; any
// other non-element node through "./@name".
QString attributeValue(const XmlNode &node, const QString &name);
QString attributeValue(const XmlNode &node, const char *utf8Name);

// attributeValue of an element (empty text for any other node), as one shared text for every caller that
// asks for the same attribute in turn (all fields of one table asking for the
// table's name), so items that each keep it share one buffer instead of a
// copy each: a hostile name can be megabytes long.
QString sharedAttributeValue(const XmlNode &element, const char *utf8Name);

// nodesForXPath with failures read as an empty list.
XmlNodeList xpathNodes(const XmlNode &node, const QString &expression);
XmlNodeList xpathNodes(const XmlNode &node, const char *utf8Expression);
// The first node, or a null node when there is none or the evaluation fails.
XmlNode xpathFirstNode(const XmlNode &node, const QString &expression);
XmlNode xpathFirstNode(const XmlNode &node, const char *utf8Expression);
// The string value of the first node, or empty text.
QString xpathFirstStringValue(const XmlNode &node, const QString &expression);
QString xpathFirstStringValue(const XmlNode &node, const char *utf8Expression);

// An XPath 1.0 expression whose value is exactly `text`. Every value taken
// from a DDR or from the user goes into an expression through this.
QString xpathLiteral(const QString &text);

// The 1-based position of an element among its element siblings. On the
// pretty-printed DDRs FileMaker writes this equals (index + 1) / 2; it stays
// right on compact XML.
int nodeOrdinal(const XmlNode &node);

// nodeOrdinal of every node of a list, found in one walk over each sibling
// list the nodes lie in rather than one walk per node: what a comparison of
// thousands of siblings needs. A node outside the list is answered by
// nodeOrdinal.
class NodeOrdinals
{
public:
    explicit NodeOrdinals(const XmlNodeList &nodes);
    int of(const XmlNode &node) const;

private:
    QHash<const void *, int> m_ordinals;
};

// The parent element (the last of "ancestor::*"), or a null node.
XmlNode nearestAncestor(const XmlNode &node);

// Same node, or equal serialisations.
bool xmlNodesEqual(const XmlNode &a, const XmlNode &b);

} // namespace vantrel
