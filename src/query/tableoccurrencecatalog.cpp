#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::buildBrowserItemListForTableOccurrences(const XmlNode &) { return {}; }

} // namespace vantrel
