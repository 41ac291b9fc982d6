#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::buildBrowserItemListForIndexedFields(const XmlNode &) { return {}; }
QMap<QString, BrowserItemList> QueryController::locateReferencesIndicatingIndexingShouldBeOn(const XMLFileDataPtr &, const QString &, const QString &, const QMap<QString, BrowserItemList> &source) { return source; }

} // namespace vantrel
