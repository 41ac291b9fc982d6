#pragma once

#include "model/xmldocument.h"
#include "model/xmlquerytype.h"

#include <QtCore/QString>

namespace vantrel {

// The one-line name under which an element is shown as the given kind: the
// element's own kind (queryTypeForNode) or the role it plays in a list
// (relationshipB, fieldReference, optionReference ...). Mostly the name
// attribute; elements without a useful name get a description of their
// content. Never fails; the result may be empty.
QString buildBrowserItemNameForNode(const XmlNode &node, XMLQueryType kind);

} // namespace vantrel
