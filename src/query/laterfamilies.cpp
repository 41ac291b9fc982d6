#include "query/querycontroller.h"

// The families that are not built yet: references, usage and unreferenced
// objects.
// Each list gives the dispatcher's "CHILDREN UNIMPLEMENTED" item; each node
// look-up finds nothing and each cache builder gives an empty result without
// marking its cache built.

namespace vantrel {

namespace {

// The one node a single-file request passes, or none for several files.
XmlNode singleNode(const XmlNodeList &nodes) { return nodes.size() == 1 ? nodes.first() : XmlNode(); }

} // namespace

BrowserItemList QueryController::buildBrowserItemListForBrokenReferences(const XmlNodeList &nodes)
{
    return childrenUnimplemented(singleNode(nodes), XMLQueryType::brokenReferences);
}

} // namespace vantrel
