#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Small node-list operations shared by the detail data families.
namespace vantrel::detail {

// For each node in order, the string value of the first node the XPath finds
// from it; empty text when it finds none.
QStringList firstStringValues(const XmlNodeList &nodes, const char *utf8XPath);
// For each node in order, its name attribute (empty when absent).
QStringList nameAttributes(const XmlNodeList &nodes);
// For each custom menu item node in order, its one-line description.
QStringList menuItemDescriptions(const XmlNodeList &nodes);
// Ascending by the name attribute with the localized standard comparison
// (case-insensitive, digit runs by value); stable.
void sortNodesByName(XmlNodeList &nodes);
// True when the first "./FileReference/@id" of the node is not empty.
bool hasFileReferenceId(const XmlNode &node);
// The nodes, in order, for which hasFileReferenceId holds.
XmlNodeList nodesWithFileReferenceId(const XmlNodeList &nodes);

// The text of a count.
inline QString countText(qsizetype count) { return QString::number(count); }
inline QString flagText(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace vantrel::detail
