#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel {

class QueryController;

// The display lines of a script's steps as the query engine lists them
// (kind `steps`), joined with carriage returns; empty without an engine.
QString scriptStepNamesText(const XmlNode &script, QueryController *queryController);

} // namespace vantrel
