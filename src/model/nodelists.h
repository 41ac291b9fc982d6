#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Small operations over lists of DDR elements, shared by the detail data and
// the detail pages.
namespace vantrel {

// For each node in order, the string value of the first node the XPath finds
// from it; empty text when it finds none.
QStringList firstStringValues(const XmlNodeList &nodes, const char *utf8XPath);
// For each node in order, its name attribute (empty when absent).
QStringList namesOfNodes(const XmlNodeList &nodes);
// For each custom menu item node in order, its one-line description.
QStringList customMenuItemDescriptions(const XmlNodeList &nodes);
// For each node in order, its string value.
QStringList stringValuesOfNodes(const XmlNodeList &nodes);
// True when the first "./FileReference/@id" of the node is not empty.
bool hasFileReferenceID(const XmlNode &node);
// The nodes, in order, for which hasFileReferenceID holds.
XmlNodeList nodesWithFileReferenceID(const XmlNodeList &nodes);
// Ascending by the name attribute with the localized standard comparison
// (file-browser order); equal names keep their order.
void sortNodesByName(XmlNodeList &nodes);

} // namespace vantrel
