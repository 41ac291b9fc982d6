#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::buildBrowserItemArrayForTheme(const XmlNode &) { return {}; }
void QueryController::fillCustomStyleDetailData(const BrowserItemList &) {}
QMap<QString, XmlNodeList> QueryController::buildUniversalIndexForThemeStyles() { return {}; }

} // namespace vantrel
