/*
 * Turns XML nodes into browser items: plain lists named for a given kind, layout objects, and
 * items for the elements that own reference nodes. Building items for reference owners takes three
 * steps. Each reference is mapped to its owning element, duplicate owners are dropped, and one
 * item with context detail data is built per owner. The mapping and building steps both go through
 * mappedInOrder, which splits the work into chunks of kChunkLength, runs them concurrently and
 * joins them in input order. Folder flattening and small helpers for call-stat values and sorting
 * nodes sit alongside.
 */
#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "model/descendantelements.h"
#include "model/elementkinds.h"
#include "model/elementlocations.h"
#include "model/elementnames.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"

#include <QtCore/QSet>

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

// Lists of references run to hundreds of thousands of entries (every caller
// of a much-called script), and each entry is looked at on its own, so long
// ones are spread over the cores in chunks.
constexpr std::size_t kChunkLength = 1024;

// make(entry) for every entry, in the entries' order, keeping what converts
// to true. make must only read shared state.
template <typename Out, typename In, typename Make>
QList<Out> mappedInOrder(const QList<In> &entries, const Make &make)
{
    const std::size_t count = std::size_t(entries.size());
    // Ceiling division gives one slot per chunk: 2500 entries make (2500+1023)/1024 = 3 parts.
    // Each chunk writes only its own slot.
    std::vector<QList<Out>> parts((count + kChunkLength - 1) / kChunkLength);
    Dispatch::concurrentForRanges(count, kChunkLength, [&](std::size_t begin, std::size_t end) {
        // Indexing by begin / kChunkLength needs every range to start at a multiple of
        // kChunkLength, e.g. begin 2048 lands in part 2.
        QList<Out> &part = parts[begin / kChunkLength];
        part.reserve(qsizetype(end - begin));
        for (std::size_t i = begin; i < end; ++i) {
            // Results that convert to false are dropped, so the output can be shorter than the
            // input.
            if (Out made = make(entries.at(qsizetype(i))))
                part.append(std::move(made));
        }
    });
    // A single chunk is returned as it is. With zero entries, parts is empty and the code below
    // returns an empty list.
    if (parts.size() == 1)
        return std::move(parts.front());
    QList<Out> result;
    // Totals are counted first so the result is reserved once before parts are moved in.
    qsizetype total = 0;
    for (const QList<Out> &part : parts)
        total += part.size();
    result.reserve(total);
    for (QList<Out> &part : parts) {
        for (Out &made : part)
            result.append(std::move(made));
    }
    return result;
}

} // namespace

BrowserItemList QueryController::browserItemsForNodes(const XmlNodeList &nodes, XMLQueryType code)
{
    // Empty input yields a single not-found item, while browserItemsForXPath on a null node yields
    // an empty list.
    if (nodes.isEmpty())
        return { noFoundItemsBrowserItem() };
    const std::weak_ptr<QueryController> self = weak_from_this();
    BrowserItemList items;
    items.reserve(nodes.size());
    for (const XmlNode &node : nodes) {
        // Fields are named as fields but keep their typed kind (text,
        // calculation, a shadow field ...).
        const XMLQueryType itemCode = code == XMLQueryType::tableField ? queryTypeForNode(node) : code;
        // The name is built with the requested code even when itemCode is a field's typed kind.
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
        // Unlike browserItemsForNodes, both the name and the kind come from each node's own kind.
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
    // In whole-file mode the search starts at the document root whatever node was passed. With no
    // LayoutCatalog, no objects are found.
    for (const XmlNode &top : wholeFile ? xpathNodes(node, "/FMPReport/File/LayoutCatalog") : XmlNodeList { node })
        objects += elementsBelowNotIn(top, "Object", "ParameterValues");
    BrowserItemList items = namedBrowserItemsForNodes(objects);
    if (!items.isEmpty())
        m_detailDataGenerator->populateLayoutObjectDetailData(items);
    return items;
}

BrowserItemPtr QueryController::browserItemForReferenceNode(const XmlNode &node)
{
    // A node with no owning element gives null, which mappedInOrder drops.
    const XmlNode owner = objectLocationNode(node, true);
    if (owner.isNull())
        return nullptr;
    const XMLQueryType kind = queryTypeForNode(owner);
    auto item
        = BrowserItem::create(stripLineBreaks(buildBrowserItemNameForNode(owner, kind)), kind, owner, weak_from_this());
    DetailData context = m_detailDataGenerator->referenceContextDetailData(owner);
    // The location entry is added only when an owning catalog object exists, formatted as "<kind
    // name>: <catalog item name>".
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
        // Runs one node at a time and skips null results.
        if (BrowserItemPtr item = makeReferenceBrowserItem(node))
            items.append(std::move(item));
    }
    return items;
}

XmlNodeList QueryController::owningElementsForReferenceNodes(const XmlNodeList &nodes)
{
    return mappedInOrder<XmlNode>(nodes, [](const XmlNode &node) { return objectLocationNode(node, true); });
}

// Node identity is the libxml2 node, so a hash set of the nodes seen keeps
// this linear on lists of any length.
XmlNodeList QueryController::uniqueNodes(const XmlNodeList &nodes)
{
    // The first occurrence of each node is kept, in input order.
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
    // Duplicates are removed after mapping, so several references inside one element give one
    // item.
    return mappedInOrder<BrowserItemPtr>(uniqueNodes(owningElementsForReferenceNodes(nodes)),
        [this](const XmlNode &owner) { return browserItemForReferenceNode(owner); });
}

BrowserItemList QueryController::ownerBrowserItemsForReferenceNodes(const XmlNodeList &nodes)
{
    BrowserItemList items = browserItemsForOwningElements(nodes);
    // Kinds are recomputed from each owner node after the items are built.
    reclassifyBrowserItems(items);
    return items;
}

BrowserItemList QueryController::browserItemsForDereferencedNodes(const XmlNodeList &nodes)
{
    // Deduplication is on the targets, not on their owners, so two targets sharing an owner can
    // give two items.
    const XmlNodeList targets = uniqueNodes(references().dereferenceReferenceNodes(nodes));
    return mappedInOrder<BrowserItemPtr>(
        targets, [this](const XmlNode &target) { return browserItemForReferenceNode(target); });
}

void QueryController::reclassifyBrowserItems(const BrowserItemList &items)
{
    for (const BrowserItemPtr &item : items) {
        // Null items and items without a node keep their code.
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
    // The xpath is applied again below each Group. Matches [A, Group G, B] with G matching [C]
    // flatten to A, C, B.
    levels.push_back({xpathNodes(node, xpath)});
    while (!levels.empty()) {
        Level &level = levels.back();
        // A level is popped once all its matches have been visited.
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
    // The sort is stable, so nodes with equal attribute values keep their order.
    stableSortByLocalizedName(nodes, [&attribute](const XmlNode &node) { return attributeValue(node, attribute); });
}

} // namespace vantrel
