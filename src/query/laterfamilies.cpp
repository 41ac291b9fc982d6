#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::buildBrowserItemListForCalculations(const XmlNodeList &, bool) { return {}; }
BrowserItemList QueryController::generateIndirectionSourcesList(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::buildBrowserItemListForBrokenReferences(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::buildBrowserItemListForCustomFunctions(const XmlNode &) { return {}; }
std::pair<BrowserItemList, BrowserItemList> QueryController::buildBrowserItemListForFunctions(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::buildBrowserItemListForGlobalVariables(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::buildBrowserItemListForStandardScriptSteps(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::buildBrowserItemListForPluginScriptSteps(const XmlNodeList &) { return {}; }
XmlNode QueryController::dereferenceReferenceNode(const XmlNode &) { return {}; }
XmlNodeList QueryController::dereferenceReferenceNodes(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::elementReferenceQuery(const XmlNode &, XMLQueryType) { return {}; }
BrowserItemList QueryController::ruleCallAndUnreferencedQuery(const XmlNode &, XMLQueryType) { return {}; }
BrowserItemList QueryController::topCallStatsQuery(const XmlNode &, XMLQueryType) { return {}; }

} // namespace vantrel
