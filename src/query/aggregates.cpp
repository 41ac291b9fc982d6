#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::buildAggregateBrowserItemList(XMLQueryType) { return {}; }

} // namespace vantrel
