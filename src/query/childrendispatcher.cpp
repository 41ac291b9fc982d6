#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::childrenForBrowserItem(const XmlNode &, XMLQueryType) { return {}; }

} // namespace vantrel
