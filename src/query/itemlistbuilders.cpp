#include "query/querycontroller.h"

// Placeholder bodies; being built.
namespace vantrel {

BrowserItemList QueryController::browserItemsForNodes(const XmlNodeList &, XMLQueryType) { return {}; }
BrowserItemList QueryController::browserItemsForXPath(const XmlNode &, const QString &, XMLQueryType) { return {}; }
BrowserItemList QueryController::namedBrowserItemsForNodes(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::buildBrowserItemListForLayoutObjects(const XmlNode &, bool) { return {}; }
BrowserItemPtr QueryController::browserItemForReferenceNode(const XmlNode &) { return {}; }
BrowserItemList QueryController::browserItemsForReferenceNodes(const XmlNodeList &) { return {}; }
XmlNodeList QueryController::owningElementsForReferenceNodes(const XmlNodeList &) { return {}; }
XmlNodeList QueryController::uniqueNodes(const XmlNodeList &nodes) { return nodes; }
BrowserItemList QueryController::browserItemsForOwningElements(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::ownerBrowserItemsForReferenceNodes(const XmlNodeList &) { return {}; }
BrowserItemList QueryController::browserItemsForDereferencedNodes(const XmlNodeList &) { return {}; }
void QueryController::reclassifyBrowserItems(const BrowserItemList &) {}
XmlNodeList QueryController::flattenedFolderNodes(const XmlNode &, const QString &) { return {}; }
BrowserItemList browserItemsForTopCallStatsValues(const QStringList &, const std::weak_ptr<QueryController> &, XMLQueryType) { return {}; }
void sortNodesByAttribute(XmlNodeList &, const QString &) {}

} // namespace vantrel
