#pragma once

#include "model/xmldocument.h"
#include "model/xmlquerytype.h"

#include <QtCore/QString>

namespace vantrel {

// True for the layout-object kinds that are named by describing the object
// (layoutObjectField to layoutObjectWebViewer, except the generic external
// object, which keeps its name attribute).
bool isLayoutObjectNameKind(XMLQueryType kind);

// The description of a layout Object element shown as one of those kinds:
// what it is and the facts that tell it from its neighbours ("Field
// ("Contacts::Name")", "Tab Panel (#2 of 3 - Notes)"). Any other kind gives
// the name attribute.
QString layoutObjectDisplayName(const XmlNode &object, XMLQueryType kind);

} // namespace vantrel
