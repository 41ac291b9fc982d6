#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::freeformSearchUpdated(BrowserItem &, const QString &) { return {}; }

} // namespace vantrel
