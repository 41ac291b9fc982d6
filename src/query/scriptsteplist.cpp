#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::buildBrowserItemListForScriptSteps(const XmlNode &) { return {}; }

} // namespace vantrel
