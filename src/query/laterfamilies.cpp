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

std::pair<BrowserItemList, BrowserItemList> QueryController::buildBrowserItemListForFunctions(const XmlNodeList &nodes)
{
    return { childrenUnimplemented(singleNode(nodes), XMLQueryType::standardFunctions),
        childrenUnimplemented(singleNode(nodes), XMLQueryType::pluginFunctions) };
}

XmlNode QueryController::dereferenceReferenceNode(const XmlNode &) { return {}; }

XmlNodeList QueryController::dereferenceReferenceNodes(const XmlNodeList &nodes)
{
    XmlNodeList targets;
    for (const XmlNode &node : nodes) {
        const XmlNode target = dereferenceReferenceNode(node);
        if (!target.isNull())
            targets.append(target);
    }
    return targets;
}

QMap<QString, XmlNodeList> QueryController::buildUniversalExternalValueListReferenceList() { return {}; }

QSet<QString> QueryController::buildUniversalFieldReferenceSet() { return {}; }

QSet<QString> QueryController::buildUniversalLayoutReferenceSet() { return {}; }

QSet<QString> QueryController::buildUniversalScriptReferenceSet() { return {}; }

QSet<QString> QueryController::buildUniversalValueListReferenceSet() { return {}; }

QSet<QString> QueryController::buildUniversalTOReferenceSet() { return {}; }

XmlNodeList QueryController::layoutReferenceNodes(const QString &, const QString &, const QString &) { return {}; }

XmlNodeList QueryController::scriptReferenceNodes(const QString &, const QString &, const QString &) { return {}; }

XmlNodeList QueryController::tableOccurrencesForBaseTable(const QString &, const QString &, const QString &)
{
    return {};
}

XmlNodeList QueryController::retrieveNodeArrayForFieldReferencesToFieldNode(const XmlNode &, XMLQueryType)
{
    return {};
}

BrowserItemList QueryController::elementReferenceQuery(const XmlNode &node, XMLQueryType code)
{
    return childrenUnimplemented(node, code);
}

BrowserItemList QueryController::ruleCallAndUnreferencedQuery(const XmlNode &node, XMLQueryType code)
{
    return childrenUnimplemented(node, code);
}

} // namespace vantrel
