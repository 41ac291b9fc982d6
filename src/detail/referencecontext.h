#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

// Words for the place that holds a reference, read from the element's
// position in its DDR file. Pure; any thread.
namespace vantrel {

// What kind of place an element is ("Script Step: 3", "Hide Condition: ...").
// Empty for a node that is neither an element nor an attribute.
QString referenceContextDetail(const XmlNode &element);

// The catalog object that holds a field reference ("Script: Name",
// "Relationship: A ➙ B"), or "location..." and the ancestor path.
QString fieldReferenceLocation(const XmlNode &element);
// Where inside that object the field reference sits ("Hide Condition: ...",
// "Script Parameter in Set Field step"), or "description..." and the path.
QString fieldReferenceDescription(const XmlNode &element);

// Element:name components of every ancestor-or-self element, joined with "/".
QString referenceLocation(const XmlNode &element);
// The local name of the innermost owning element of a listed kind, or empty.
QString referenceDescription(const XmlNode &element);

} // namespace vantrel
