#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "model/descendantelements.h"
#include "model/elementkinds.h"
#include "model/elementlocations.h"
#include "model/elementnames.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

#include <QtCore/QSet>

#include <vector>

namespace vantrel {

BrowserItemList QueryController::browserItemsForNodes(const XmlNodeList &nodes, XMLQueryType code)
{
    if (nodes.isEmpty())
        return { noFoundItemsBrowserItem() };
    const std::weak_ptr<QueryController> self = weak_from_this();
    BrowserItemList items;
    items.reserve(nodes.size());
    for (const XmlNode &node : nodes) {
        // Fields are named as fields but keep their typed kind (text,
        // calculation, a shadow field ...).
        const XMLQueryType itemCode = code == XMLQueryType::tableField ? queryTypeForNode(node) : code;
        items.append(BrowserItem::create(buildBrowserItemNameForNode(node, code), itemCode, node, self));
    }
    return items;
}

BrowserItemList QueryController::browserItemsForXPath(const XmlNode &node, const QString &xpath, XMLQueryType code)
{
    if (node.isNull())
        return {};
    return browserItemsForNodes(xpathNodes(node, xpath), code);
}

BrowserItemList QueryController::namedBrowserItemsForNodes(const XmlNodeList &nodes)
{
    const std::weak_ptr<QueryController> self = weak_from_this();
    BrowserItemList items;
    items.reserve(nodes.size());
    for (const XmlNode &node : nodes) {
        const XMLQueryType kind = queryTypeForNode(node);
        items.append(BrowserItem::create(buildBrowserItemNameForNode(node, kind), kind, node, self));
    }
    return items;
}

BrowserItemList QueryController::buildBrowserItemListForLayoutObjects(const XmlNode &node, bool wholeFile)
{
    if (node.isNull())
        return {};
    // Objects standing directly in ParameterValues are button parameters,
    // not objects of the layout.
    // "/FMPReport/File/LayoutCatalog//Object[not(parent::ParameterValues)]"
    // for the whole file, ".//Object[...]" below the node.
    XmlNodeList objects;
    for (const XmlNode &top : wholeFile ? xpathNodes(node, "/FMPReport/File/LayoutCatalog") : XmlNodeList { node })
        objects += elementsBelowNotIn(top, "Object", "ParameterValues");
    BrowserItemList items = namedBrowserItemsForNodes(objects);
    if (!items.isEmpty()) {
        prepareComponents();
        detailDataGenerator->populateLayoutObjectDetailData(items);
    }
    return items;
}

BrowserItemPtr QueryController::browserItemForReferenceNode(const XmlNode &node)
{
    const XmlNode owner = objectLocationNode(node, true);
    if (owner.isNull())
        return nullptr;
    const XMLQueryType kind = queryTypeForNode(owner);
    auto item
        = BrowserItem::create(stripLineBreaks(buildBrowserItemNameForNode(owner, kind)), kind, owner, weak_from_this());
    prepareComponents();
    DetailData context = detailDataGenerator->referenceContextDetailData(owner);
    const XmlNode catalog = owningCatalogObject(owner, false);
    if (!catalog.isNull()) {
        const XMLQueryType catalogKind = queryTypeForNode(catalog);
        context.insert(QStringLiteral("location"),
            queryTypeName(catalogKind) + QStringLiteral(": ") + buildBrowserItemNameForNode(catalog, catalogKind));
    }
    item->setDetailData(std::move(context));
    return item;
}

BrowserItemList QueryController::browserItemsForReferenceNodes(const XmlNodeList &nodes)
{
    BrowserItemList items;
    for (const XmlNode &node : nodes) {
        if (BrowserItemPtr item = makeReferenceBrowserItem(node))
            items.append(std::move(item));
    }
    return items;
}

XmlNodeList QueryController::owningElementsForReferenceNodes(const XmlNodeList &nodes)
{
    XmlNodeList owners;
    owners.reserve(nodes.size());
    for (const XmlNode &node : nodes) {
        const XmlNode owner = objectLocationNode(node, true);
        if (!owner.isNull())
            owners.append(owner);
    }
    return owners;
}

// Node identity is the libxml2 node, so a hash set of the nodes seen keeps
// this linear on lists of any length.
XmlNodeList QueryController::uniqueNodes(const XmlNodeList &nodes)
{
    XmlNodeList unique;
    QSet<XmlNode> seen;
    seen.reserve(nodes.size());
    for (const XmlNode &node : nodes) {
        if (seen.contains(node))
            continue;
        seen.insert(node);
        unique.append(node);
    }
    return unique;
}

BrowserItemList QueryController::browserItemsForOwningElements(const XmlNodeList &nodes)
{
    BrowserItemList items;
    for (const XmlNode &owner : uniqueNodes(owningElementsForReferenceNodes(nodes))) {
        if (BrowserItemPtr item = browserItemForReferenceNode(owner))
            items.append(std::move(item));
    }
    return items;
}

BrowserItemList QueryController::ownerBrowserItemsForReferenceNodes(const XmlNodeList &nodes)
{
    BrowserItemList items = browserItemsForOwningElements(nodes);
    reclassifyBrowserItems(items);
    return items;
}

BrowserItemList QueryController::browserItemsForDereferencedNodes(const XmlNodeList &nodes)
{
    BrowserItemList items;
    for (const XmlNode &target : uniqueNodes(references().dereferenceReferenceNodes(nodes))) {
        if (BrowserItemPtr item = browserItemForReferenceNode(target))
            items.append(std::move(item));
    }
    return items;
}

void QueryController::reclassifyBrowserItems(const BrowserItemList &items)
{
    for (const BrowserItemPtr &item : items) {
        if (item && !item->xmlNode.isNull())
            item->code = queryTypeForNode(item->xmlNode);
    }
}

XmlNodeList QueryController::flattenedFolderNodes(const XmlNode &node, const QString &xpath)
{
    XmlNodeList flat;
    if (node.isNull())
        return flat;
    // Depth first with an explicit stack: groups can nest as deep as a
    // hostile file likes.
    struct Level {
        XmlNodeList matches;
        qsizetype next = 0;
    };
    std::vector<Level> levels;
    levels.push_back({xpathNodes(node, xpath)});
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next == level.matches.size()) {
            levels.pop_back();
            continue;
        }
        const XmlNode match = level.matches.at(level.next++);
        if (match.hasName("Group"))
            levels.push_back({xpathNodes(match, xpath)});
        else
            flat.append(match);
    }
    return flat;
}

BrowserItemList browserItemsForTopCallStatsValues(
    const QStringList &values, const std::weak_ptr<QueryController> &queryController, XMLQueryType code)
{
    BrowserItemList items;
    items.reserve(values.size());
    for (const QString &value : values)
        items.append(BrowserItem::create(value, value, code, XmlNode(), queryController, BrowserItemList()));
    return items;
}

void sortNodesByAttribute(XmlNodeList &nodes, const QString &attribute)
{
    stableSortByLocalizedName(nodes, [&attribute](const XmlNode &node) { return attributeValue(node, attribute); });
}

} // namespace vantrel
