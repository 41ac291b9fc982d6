#include "model/browseritem.h"

#include "model/documentmemos.h"
#include "model/querytypepresentation.h"
#include "model/textsearchcontroller.h"
#include "model/libxmltext.h"
#include "model/rawxml.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"

#include <libxml/tree.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Identifiers are made for every item of every list, and lists run to
// hundreds of thousands of items, so they are read off the raw tree: names
// and values as the UTF-8 bytes libxml2 keeps (always valid UTF-8, so equal
// bytes are equal texts), and no node handle per step.
using Raw = const _xmlNode *;

// The value of the element's attribute without namespace, as the bytes the
// tree holds; an absent attribute reads as empty. A value of several nodes
// is put together in `storage`.
std::string_view attributeBytes(Raw element, const char *name, std::string &storage)
{
    const xmlAttr *a = rawxml::attribute(element, name);
    if (!a)
        return {};
    const xmlNode *text = a->children;
    if (text && !text->next && text->type == XML_TEXT_NODE)
        return text->content ? std::string_view(reinterpret_cast<const char *>(text->content)) : std::string_view();
    xmlChar *value = xmlNodeGetContent(reinterpret_cast<const xmlNode *>(a));
    storage.assign(value ? reinterpret_cast<const char *>(value) : "");
    xmlFree(value);
    return storage;
}

QString attributeText(Raw element, const char *name)
{
    std::string storage;
    const std::string_view bytes = attributeBytes(element, name, storage);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The attribute that tells same-named siblings apart: "key" for an Object,
// "id" for everything else.
const char *distinguishingAttribute(Raw element)
{
    return rawxml::namedWithoutNamespace(element, "Object") ? "key" : "id";
}

std::string_view distinguishingBytes(Raw element, std::string &storage)
{
    return attributeBytes(element, distinguishingAttribute(element), storage);
}

// The qualified name of an element ("prefix:name" or "name") onto `key`.
void appendQualifiedName(std::string &key, Raw element)
{
    if (element->ns && element->ns->prefix) {
        key += reinterpret_cast<const char *>(element->ns->prefix);
        key += ':';
    }
    if (element->name)
        key += reinterpret_cast<const char *>(element->name);
}

// For the element children of one parent: the 1-based position among its
// same-named siblings of every child whose id (key for Object) is shared with
// such a sibling. Children with a telling id are absent.
struct SiblingIndex {
    QHash<Raw, int> ambiguousPositions;
};

SiblingIndex buildSiblingIndex(Raw parent)
{
    SiblingIndex index;
    std::string key;
    std::string storage;
    const auto siblingKey = [&](Raw child) -> const std::string & {
        key.clear();
        appendQualifiedName(key, child);
        key += '\0';
        key += distinguishingBytes(child, storage);
        return key;
    };
    std::unordered_map<std::string, int> keyCounts;
    bool shared = false;
    for (Raw c = parent->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            shared = ++keyCounts[siblingKey(c)] > 1 || shared;
    }
    if (!shared)
        return index;
    std::unordered_map<std::string, int> positionsByName;
    std::string name;
    for (Raw c = parent->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        name.clear();
        appendQualifiedName(name, c);
        const int position = ++positionsByName[name];
        if (keyCounts.find(siblingKey(c))->second > 1)
            index.ambiguousPositions.insert(c, position);
    }
    return index;
}

// Sibling lists up to this long are walked rather than indexed.
constexpr int kWalkedSiblings = 16;

bool hasManyElementChildren(Raw element)
{
    int count = 0;
    for (Raw c = element->children; c && count <= kWalkedSiblings; c = c->next)
        count += c->type == XML_ELEMENT_NODE ? 1 : 0;
    return count > kWalkedSiblings;
}

bool sameQualifiedName(Raw a, Raw b)
{
    const xmlChar *prefixA = a->ns ? a->ns->prefix : nullptr;
    const xmlChar *prefixB = b->ns ? b->ns->prefix : nullptr;
    return xmlStrEqual(a->name, b->name) && (prefixA == prefixB || xmlStrEqual(prefixA, prefixB));
}

// The same answer as the index below, for one element, by walking its
// siblings.
int walkedAmbiguousPosition(Raw element, Raw parent)
{
    std::string storage;
    std::string siblingStorage;
    const std::string_view value = distinguishingBytes(element, storage);
    int position = 0;
    int sameValue = 0;
    bool passed = false;
    for (Raw c = parent->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !sameQualifiedName(c, element))
            continue;
        if (!passed)
            ++position;
        passed = passed || c == element;
        if (distinguishingBytes(c, siblingStorage) == value)
            ++sameValue;
    }
    return passed && sameValue > 1 ? position : 0;
}

// The indexes of a document's long sibling lists, by parent, shared by every
// thread: lists of identifiers are made on several cores at once, and a
// catalog of a hundred thousand scripts is indexed once, not once per core.
// A list's index is built outside the memo's lock; a thread that asks for it
// meanwhile waits for that one build.
struct SiblingIndexSlot {
    std::once_flag built;
    SiblingIndex index;
};
struct SiblingIndexes : PublishedValues<Raw, std::unique_ptr<SiblingIndexSlot>> {
};

// Identifiers are asked for list by list (all steps of one script, all fields
// of one table), so each thread keeps the sibling lists it used last (more
// than any DDR nesting is deep) in front of the document's indexes, to stay
// linear without taking their lock. The least recently used one makes room:
// a list whose items lie in many different parents (the callers of a script,
// each in its own script) asks for the shared ancestors' lists with every
// item, and those must outlast the parents seen once. A short sibling list is
// cheaper to walk than to index, and is never indexed.
int ambiguousPosition(Raw element, Raw parent, const XmlNode &ofDocument)
{
    const DocumentMemos *memos = documentMemosOf(ofDocument);
    if (!memos)
        return walkedAmbiguousPosition(element, parent);
    thread_local RecentMemoValues<Raw, SiblingIndex, 32> recent;
    if (const SiblingIndex *index = recent.find(memos->serial(), parent))
        return index->ambiguousPositions.value(element, 0);
    if (!hasManyElementChildren(parent))
        return walkedAmbiguousPosition(element, parent);
    SiblingIndexSlot &slot
        = *memos->memo<SiblingIndexes>().valueFor(parent, [] { return std::make_unique<SiblingIndexSlot>(); });
    std::call_once(slot.built, [&] { slot.index = buildSiblingIndex(parent); });
    recent.remember(memos->serial(), parent, &slot.index);
    return slot.index.ambiguousPositions.value(element, 0);
}

// An identifier carries at most this much of a name or id: past it, a prefix
// and a digest of the whole stand for it, so an identifier stays small
// (every item of a list below a table with a megabyte name has one) and still
// tells long names apart.
constexpr qsizetype kIdentifierValueLength = 128;

void appendBoundedValue(QString &path, const QString &value)
{
    if (value.size() <= kIdentifierValueLength) {
        path += value;
        return;
    }
    const QByteArray digest = QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Md5).toHex();
    path += QStringView(value).left(kIdentifierValueLength / 2);
    path += u'~';
    path += QLatin1StringView(digest);
}

// "/name:nameAttribute:id" with "#position" when the id does not tell the
// element from a same-named sibling.
void appendSegment(QString &path, Raw element, const XmlNode &ofDocument)
{
    path += u'/';
    appendBoundedValue(path, qualifiedXmlName(element));
    path += u':';
    appendBoundedValue(path, attributeText(element, "name"));
    path += u':';
    appendBoundedValue(path, attributeText(element, distinguishingAttribute(element)));
    const Raw parent = element->parent;
    if (parent && parent->type == XML_ELEMENT_NODE) {
        if (const int position = ambiguousPosition(element, parent, ofDocument)) {
            path += u'#';
            path += QString::number(position);
        }
    }
}

// The segments from the root down to an element with many children (a
// catalog), kept for the document: the next items of a list mostly share
// them. Each thread keeps the few it used last in front.
struct IdentifierPaths : PublishedValues<Raw, QString> {
};

thread_local RecentMemoValues<Raw, QString, 8> recentPaths;

const QString *rememberedPath(Raw element, const DocumentMemos *memos)
{
    if (!memos)
        return nullptr;
    if (const QString *path = recentPaths.find(memos->serial(), element))
        return path;
    if (!hasManyElementChildren(element))
        return nullptr;
    const QString *path = memos->memo<IdentifierPaths>().find(element);
    if (path)
        recentPaths.remember(memos->serial(), element, path);
    return path;
}

void rememberPath(Raw element, const DocumentMemos *memos, const QString &path)
{
    if (!memos)
        return;
    const QString &kept = memos->memo<IdentifierPaths>().publish(element, path);
    recentPaths.remember(memos->serial(), element, &kept);
}

} // namespace

QString nodeIdentifier(const XmlNode &node, XMLQueryType code, const QString &name)
{
    if (code == XMLQueryType::file || code == XMLQueryType::file_DAMAGED || code == XMLQueryType::file_GRANDTOTAL)
        return queryTypeName(code) + QLatin1Char(':') + name;

    // The elements from the node up to the root, or to the nearest one whose
    // path is remembered; then their segments from the top down.
    const DocumentMemos *memos = documentMemosOf(node);
    QVarLengthArray<Raw, 16> chain;
    QString path;
    Raw current = node.raw();
    if (current && current->type != XML_ELEMENT_NODE)
        current = current->type == XML_DOCUMENT_NODE ? nullptr : current->parent;
    for (; current && current->type == XML_ELEMENT_NODE; current = current->parent) {
        if (const QString *known = rememberedPath(current, memos)) {
            // A copy of its own: the kept path is shared by every thread.
            path.append(known->constData(), known->size());
            break;
        }
        chain.append(current);
    }
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        appendSegment(path, chain.at(i), node);
        if (i > 0 && hasManyElementChildren(chain.at(i)))
            rememberPath(chain.at(i), memos, path);
    }
    return path + QLatin1Char('/') + queryTypeName(code);
}

QStringList identifiersOf(const BrowserItemList &items)
{
    QStringList identifiers(items.size());
    // Each range writes only its own slots of the list sized up front.
    QString *slots = identifiers.data();
    Dispatch::concurrentForRanges(std::size_t(items.size()), 1024, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (const BrowserItemPtr &item = items.at(qsizetype(i)))
                slots[i] = item->identifier();
        }
    });
    return identifiers;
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
