#pragma once

#include "model/xmldocument.h"
#include "model/xmlquerytype.h"

#include <QtCore/QString>

namespace vantrel {

// The kind of any element of a DDR report, from its name, its parent's name,
// a few attributes and, for groups and triggers, its ancestors. Whatever is
// not recognised (non-element nodes included) is a reference.
XMLQueryType queryTypeForNode(const XmlNode &node);

// The kind of a layout object from its type attribute.
XMLQueryType layoutObjectQueryType(const QString &typeText);

// The kind of a catalog field from its display type (fieldTypeName).
XMLQueryType fieldTypeQueryType(const QString &typeText);

} // namespace vantrel
