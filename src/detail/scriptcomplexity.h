#pragma once

#include "model/xmldocument.h"

// A simplified cyclomatic complexity of a script: only the flow-control steps
// among its enabled, non-comment steps count; calculations are ignored. A
// script without branches or loops gives 1. Pure; any thread.
namespace vantrel {

int scriptCyclomaticComplexity(const XmlNode &script);

// The same metric over steps already collected: the script's enabled steps
// other than comments, in document order.
int cyclomaticComplexityOfCountedSteps(const XmlNodeList &countedSteps);

} // namespace vantrel
