#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel {

// The nearest enclosing design object of a node (a step, a layout object, a
// catalog field, a menu item ...), walking up from the node itself when
// includeSelf is true or from its parent otherwise. The node itself when
// nothing on the way is a design object; a null node for a node inside a
// privilege set's field access list.
XmlNode objectLocationNode(const XmlNode &node, bool includeSelf);

// The nearest top-level catalog object on the same walk: a script, a layout,
// a base table or a custom menu; a null node when there is none.
XmlNode owningCatalogObject(const XmlNode &node, bool includeSelf);

// The one-line description of a MenuItem element.
QString customMenuItemDescription(const XmlNode &menuItem);

} // namespace vantrel
