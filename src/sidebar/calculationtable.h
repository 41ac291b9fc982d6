#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel {
class QueryController;
}

namespace vantrel::sidebar {

// A script's steps as a table of numbered lines, each indented by its
// nesting depth. Without an engine the table is empty.
QString calculationHTMLTable(const XmlNode &script, QueryController *engine);

} // namespace vantrel::sidebar
