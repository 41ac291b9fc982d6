#include "model/browseritem.h"

#include "model/querytypepresentation.h"
#include "model/textsearchcontroller.h"
#include "model/xpathhelpers.h"

#include <libxml/tree.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QVarLengthArray>

#include <array>
#include <cstdint>
#include <utility>

namespace vantrel {

BrowserItem::BrowserItem() : textSearchController(std::make_unique<TextSearchController>()) {}

BrowserItem::~BrowserItem() = default;

BrowserItemPtr BrowserItem::create()
{
    return std::make_shared<BrowserItem>();
}

BrowserItemPtr BrowserItem::create(const QString &name, XMLQueryType code, const XmlNode &xmlNode,
                                   const std::weak_ptr<QueryController> &queryController)
{
    auto item = std::make_shared<BrowserItem>();
    item->name = name;
    item->code = code;
    item->xmlNode = xmlNode;
    item->queryController = queryController;
    return item;
}

BrowserItemPtr BrowserItem::create(const QString &name, const QString &idManual, XMLQueryType code,
                                   const XmlNode &xmlNode, const std::weak_ptr<QueryController> &queryController,
                                   std::optional<BrowserItemList> children)
{
    auto item = create(name, code, xmlNode, queryController);
    item->idManual = idManual;
    if (children) {
        item->children = std::move(*children);
        item->detailsPulled = true;
    }
    return item;
}

void BrowserItem::setDetailData(DetailData data)
{
    detailData = std::move(data);
    if (changeObserver)
        changeObserver(this, "detailData");
}

void BrowserItem::setChildren(BrowserItemList list)
{
    children = std::move(list);
    if (changeObserver)
        changeObserver(this, "children");
}

QString BrowserItem::identifier() const
{
    if (!idManual.isEmpty())
        return idManual;
    return nodeIdentifier(xmlNode, code, name);
}

int BrowserItem::childCount() const
{
    if (!children.isEmpty() && children.first() && children.first()->code == XMLQueryType::nothingfoundindicator)
        return 0;
    return int(children.size());
}

QString BrowserItem::imageName() const
{
    return queryTypeImageName(code);
}

namespace {

bool isObjectElement(const XmlNode &element)
{
    return element.hasName("Object");
}

QString distinguishingValue(const XmlNode &element)
{
    return attributeValue(element, isObjectElement(element) ? "key" : "id");
}

// For the element children of one parent: the 1-based position among its
// same-named siblings of every child whose id (key for Object) is shared with
// such a sibling. Children with a telling id are absent.
struct SiblingIndex {
    std::weak_ptr<const XmlDocumentData> document;
    const _xmlNode *parent = nullptr;
    QHash<const _xmlNode *, int> ambiguousPositions;
};

SiblingIndex buildSiblingIndex(const XmlNode &parent)
{
    struct Sibling {
        const _xmlNode *node;
        QString name;
        QString key;
    };
    const auto data = parent.document().data();
    SiblingIndex index;
    index.document = data;
    index.parent = parent.raw();

    QHash<QString, int> keyCounts;
    QList<Sibling> siblings;
    for (xmlNodePtr c = parent.raw()->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const XmlNode child(c, data);
        Sibling sibling{c, child.name(), QString()};
        sibling.key = sibling.name + QChar(0) + distinguishingValue(child);
        ++keyCounts[sibling.key];
        siblings.append(std::move(sibling));
    }
    QHash<QString, int> positionsByName;
    for (const Sibling &sibling : siblings) {
        const int position = ++positionsByName[sibling.name];
        if (keyCounts.value(sibling.key) > 1)
            index.ambiguousPositions.insert(sibling.node, position);
    }
    return index;
}

// Sibling lists up to this long are walked rather than indexed.
constexpr int kWalkedSiblings = 16;

bool sameQualifiedName(const _xmlNode *a, const _xmlNode *b)
{
    const xmlChar *prefixA = a->ns ? a->ns->prefix : nullptr;
    const xmlChar *prefixB = b->ns ? b->ns->prefix : nullptr;
    return xmlStrEqual(a->name, b->name) && (prefixA == prefixB || xmlStrEqual(prefixA, prefixB));
}

// The same answer as the index below, for one element, by walking its
// siblings.
int walkedAmbiguousPosition(const XmlNode &element, const XmlNode &parent)
{
    const auto data = parent.document().data();
    const QString value = distinguishingValue(element);
    int position = 0;
    int sameValue = 0;
    bool passed = false;
    for (xmlNodePtr c = parent.raw()->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !sameQualifiedName(c, element.raw()))
            continue;
        if (!passed)
            ++position;
        passed = passed || c == element.raw();
        if (distinguishingValue(XmlNode(c, data)) == value)
            ++sameValue;
    }
    return passed && sameValue > 1 ? position : 0;
}

// Identifiers are asked for list by list (all steps of one script, all fields
// of one table), so the recent sibling lists of each thread (deeper than any
// DDR nesting) are kept to stay linear. The least recently used one makes
// room: a list whose items lie in many different parents (the callers of a
// script, each in its own script) asks for the shared ancestors' lists with
// every item, and those must outlast the parents seen once.
int ambiguousPosition(const XmlNode &element, const XmlNode &parent)
{
    // A short sibling list is cheaper to walk than to index, and leaves the
    // cache to the long ones.
    int elementChildren = 0;
    for (xmlNodePtr c = parent.raw()->children; c && elementChildren <= kWalkedSiblings; c = c->next)
        elementChildren += c->type == XML_ELEMENT_NODE ? 1 : 0;
    if (elementChildren <= kWalkedSiblings)
        return walkedAmbiguousPosition(element, parent);

    struct Slot {
        SiblingIndex index;
        std::uint64_t lastUse = 0;
    };
    thread_local std::array<Slot, 32> cache;
    thread_local std::uint64_t uses = 0;

    ++uses;
    Slot *leastRecent = &cache.front();
    for (Slot &slot : cache) {
        if (slot.index.parent == parent.raw() && slot.index.document.lock().get() == parent.documentIdentity()) {
            slot.lastUse = uses;
            return slot.index.ambiguousPositions.value(element.raw(), 0);
        }
        if (slot.lastUse < leastRecent->lastUse)
            leastRecent = &slot;
    }
    leastRecent->index = buildSiblingIndex(parent);
    leastRecent->lastUse = uses;
    return leastRecent->index.ambiguousPositions.value(element.raw(), 0);
}

// An identifier carries at most this much of a name or id: past it, a prefix
// and a digest of the whole stand for it, so an identifier stays small
// (every item of a list below a table with a megabyte name has one) and still
// tells long names apart.
constexpr qsizetype kIdentifierValueLength = 128;

QString boundedIdentifierValue(const QString &value)
{
    if (value.size() <= kIdentifierValueLength)
        return value;
    const QByteArray digest = QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Md5).toHex();
    return value.left(kIdentifierValueLength / 2) + QStringLiteral("~") + QString::fromLatin1(digest);
}

QString segmentFor(const XmlNode &element)
{
    QString segment = QLatin1Char('/') + boundedIdentifierValue(element.name()) + QLatin1Char(':')
        + boundedIdentifierValue(attributeValue(element, "name")) + QLatin1Char(':')
        + boundedIdentifierValue(distinguishingValue(element));
    const XmlNode parent = element.parent();
    if (parent.isElement()) {
        if (const int position = ambiguousPosition(element, parent))
            segment += QLatin1Char('#') + QString::number(position);
    }
    return segment;
}

bool hasManyElementChildren(const XmlNode &element)
{
    int count = 0;
    for (xmlNodePtr c = element.raw()->children; c && count <= kWalkedSiblings; c = c->next)
        count += c->type == XML_ELEMENT_NODE ? 1 : 0;
    return count > kWalkedSiblings;
}

// The segments from the root down to an element with many children (a
// catalog), remembered for the next items of the list, which mostly share
// it: the least recently used of a few makes room.
struct RememberedPath {
    std::weak_ptr<const XmlDocumentData> document;
    const _xmlNode *element = nullptr;
    QString path;
    std::uint64_t lastUse = 0;
};
thread_local std::array<RememberedPath, 8> rememberedPaths;
thread_local std::uint64_t pathUses = 0;

const QString *rememberedPath(const XmlNode &element)
{
    for (RememberedPath &entry : rememberedPaths) {
        if (entry.element == element.raw() && entry.document.lock().get() == element.documentIdentity()) {
            entry.lastUse = ++pathUses;
            return &entry.path;
        }
    }
    return nullptr;
}

void rememberPath(const XmlNode &element, const QString &path)
{
    // A node without its document could not be told from a later one at
    // the same address.
    std::shared_ptr<const XmlDocumentData> document = element.document().data();
    if (!document)
        return;
    RememberedPath *leastRecent = &rememberedPaths.front();
    for (RememberedPath &entry : rememberedPaths) {
        if (entry.lastUse < leastRecent->lastUse)
            leastRecent = &entry;
    }
    *leastRecent = { document, element.raw(), path, ++pathUses };
}

} // namespace

QString nodeIdentifier(const XmlNode &node, XMLQueryType code, const QString &name)
{
    if (code == XMLQueryType::file || code == XMLQueryType::file_DAMAGED || code == XMLQueryType::file_GRANDTOTAL)
        return queryTypeName(code) + QLatin1Char(':') + name;

    // The elements from the node up to the root, or to the nearest one whose
    // path is remembered; then their segments from the top down.
    QVarLengthArray<XmlNode, 16> chain;
    QString path;
    XmlNode current = node;
    if (current && !current.isElement())
        current = current.parent();
    for (; current && current.isElement(); current = current.parent()) {
        if (const QString *known = rememberedPath(current)) {
            path = *known;
            break;
        }
        chain.append(current);
    }
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        path += segmentFor(chain.at(i));
        if (i > 0 && hasManyElementChildren(chain.at(i)))
            rememberPath(chain.at(i), path);
    }
    return path + QLatin1Char('/') + queryTypeName(code);
}

BrowserItemPtr noFoundItemsBrowserItem()
{
    return BrowserItem::create(QStringLiteral("No Found Items"), QString(), XMLQueryType::nothingfoundindicator,
                               XmlNode(), {}, BrowserItemList());
}

BrowserItemPtr toBeImplementedBrowserItem(const XmlNode &node, const QString &name)
{
    return BrowserItem::create(name, XMLQueryType::tobeimplemented, node, {});
}

} // namespace vantrel
