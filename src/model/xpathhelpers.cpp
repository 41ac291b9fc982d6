#include "xpathhelpers.h"

#include "model/documentmemos.h"
#include "model/elementwalk.h"
#include "model/rawxml.h"

#include <QtCore/QVarLengthArray>

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel {

namespace {

// A present attribute reads as text even when empty (not null); an absent
// one as null text.
QString elementAttribute(const xmlNode *element, const char *name)
{
    const xmlAttr *a = rawxml::attribute(element, name);
    if (!a)
        return {};
    const QString value = rawxml::attributeText(a);
    return value.isNull() ? QString::fromUtf8("") : value;
}

// A path of child steps, "./A/B", "./A/@b", "../../@b" or "/A/B/@c", or
// "//A": the forms most questions of the program take. It is answered by
// walking the tree, which gives the nodes XPath gives, in the same order, at
// a fraction of the cost.
struct ChildPath {
    static constexpr int kMaxSteps = 8;
    std::array<std::pair<const char *, std::size_t>, kMaxSteps> steps {};
    int count = 0;
    int parentSteps = 0; // leading "../"
    bool fromDocument = false; // a leading "/"
    bool anyDepth = false; // "//A": every A element of the document
    bool fromAncestors = false; // "./ancestor::A/...": the first step climbs
    bool endsWithAttribute = false;
    unsigned wildcards = 0; // bit i: step i is "*", any element

    static std::optional<ChildPath> parse(const char *expression)
    {
        ChildPath path;
        const char *p = expression;
        if (std::strncmp(p, "//", 2) == 0) {
            path.anyDepth = path.fromDocument = true;
            p += 2;
        } else if (*p == '/') {
            path.fromDocument = true;
            ++p;
        } else if (std::strncmp(p, "./", 2) == 0) {
            p += 2;
            if (std::strncmp(p, "ancestor::", 10) == 0) {
                path.fromAncestors = true;
                p += 10;
            }
        } else {
            while (std::strncmp(p, "../", 3) == 0) {
                ++path.parentSteps;
                p += 3;
            }
            if (path.parentSteps == 0)
                return std::nullopt;
        }
        while (true) {
            const bool attribute = *p == '@';
            if (attribute)
                ++p;
            const char *start = p;
            if (*p == '*' && !attribute && !path.anyDepth && !(path.fromAncestors && path.count == 0)
                && path.count < kMaxSteps) {
                path.wildcards |= 1u << path.count;
                path.steps[std::size_t(path.count++)] = { p, 1 };
                ++p;
                if (*p == '\0')
                    return path;
                if (*p != '/')
                    return std::nullopt;
                ++p;
                continue;
            }
            const auto nameStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
            const auto nameChar = [&](char c) {
                return nameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
            };
            if (!nameStart(*p))
                return std::nullopt;
            while (nameChar(*p))
                ++p;
            if (path.count == kMaxSteps)
                return std::nullopt;
            path.steps[std::size_t(path.count++)] = { start, std::size_t(p - start) };
            if (path.anyDepth)
                return *p == '\0' && !attribute ? std::optional(path) : std::nullopt;
            if (path.fromAncestors && path.count == 1 && attribute)
                return std::nullopt;
            if (attribute) {
                if (*p != '\0')
                    return std::nullopt;
                path.endsWithAttribute = true;
                return path;
            }
            if (*p == '\0')
                return path;
            if (*p != '/')
                return std::nullopt;
            ++p;
        }
    }

    static bool nameIs(const xmlChar *name, const std::pair<const char *, std::size_t> &step)
    {
        const char *text = reinterpret_cast<const char *>(name);
        return std::strncmp(text, step.first, step.second) == 0 && text[step.second] == '\0';
    }

    // The node the child steps start from: the document for a leading "/",
    // else the context element or its ancestor for leading "../" steps; null
    // when the path cannot be walked from there.
    xmlNodePtr start(xmlNodePtr context) const
    {
        if (context->type == XML_DOCUMENT_NODE)
            return fromDocument || parentSteps == 0 ? context : nullptr;
        if (context->type != XML_ELEMENT_NODE)
            return nullptr;
        if (fromDocument)
            return context->doc ? reinterpret_cast<xmlNodePtr>(context->doc) : nullptr;
        for (int up = 0; up < parentSteps && context; ++up)
            context = context->parent;
        return context && context->type == XML_ELEMENT_NODE ? context : nullptr;
    }

    // Calls found(node) for every match under element, in document order,
    // until it returns false; returns false when stopped.
    // The ancestors the first step names, innermost first.
    QVarLengthArray<xmlNodePtr, 16> ancestors(xmlNodePtr element) const
    {
        QVarLengthArray<xmlNodePtr, 16> chain;
        for (xmlNodePtr up = element->parent; up && up->type == XML_ELEMENT_NODE; up = up->parent) {
            if (up->ns == nullptr && nameIs(up->name, steps[0]))
                chain.append(up);
        }
        return chain;
    }

    // Whether walking gives document order: the child steps below two
    // ancestors could interleave, which only the engine sorts out.
    bool walkKeepsOrder(xmlNodePtr start) const { return !fromAncestors || count == 1 || ancestors(start).size() <= 1; }

    template <typename Found> bool walk(xmlNodePtr element, int step, Found &&found) const
    {
        if (anyDepth) {
            return !walkElementsBelowUntil(element, [&](xmlNodePtr node) {
                return node->ns == nullptr && nameIs(node->name, steps[0]) && !found(node);
            });
        }
        if (fromAncestors && step == 0) {
            const QVarLengthArray<xmlNodePtr, 16> chain = ancestors(element);
            for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
                if (!(count == 1 ? found(*it) : walk(*it, 1, found)))
                    return false;
            }
            return true;
        }
        if (endsWithAttribute && step == count - 1) {
            if (element->type != XML_ELEMENT_NODE)
                return true;
            for (xmlAttrPtr a = element->properties; a; a = a->next) {
                if (a->ns == nullptr && nameIs(a->name, steps[std::size_t(step)]))
                    return found(reinterpret_cast<xmlNodePtr>(a));
            }
            return true;
        }
        for (xmlNodePtr child = element->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            if (!(wildcards & (1u << step)) && (child->ns != nullptr || !nameIs(child->name, steps[std::size_t(step)])))
                continue;
            if (step == count - 1) {
                if (!found(child))
                    return false;
            } else if (!walk(child, step + 1, found)) {
                return false;
            }
        }
        return true;
    }
};

} // namespace

QString attributeValue(const XmlNode &node, const char *utf8Name)
{
    xmlNodePtr raw = node.raw();
    if (!raw)
        return {};
    if (raw->type == XML_ELEMENT_NODE)
        return elementAttribute(raw, utf8Name);
    if (raw->type == XML_DOCUMENT_NODE) {
        xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(raw));
        return root ? elementAttribute(root, utf8Name) : QString();
    }
    return xpathFirstStringValue(node, QStringLiteral("./@") + QString::fromUtf8(utf8Name));
}

namespace {

// An attribute of one element, by the element and the attribute's name.
using AttributeKey = std::pair<const _xmlNode *, std::string>;

struct AttributeKeyHash {
    std::size_t operator()(const AttributeKey &key) const noexcept
    {
        return std::hash<const void *>()(key.first) ^ (std::hash<std::string>()(key.second) << 1);
    }
};

// The attribute values asked for through sharedAttributeValue, one text for
// the document.
struct SharedAttributeValues : PublishedValues<AttributeKey, QString, AttributeKeyHash> {
};

} // namespace

QString sharedAttributeValue(const XmlNode &element, const char *utf8Name)
{
    if (!element.isElement())
        return {};
    const DocumentMemos *memos = documentMemosOf(element);
    if (!memos)
        return attributeValue(element, utf8Name);
    // The last few per thread, in front: lists are built parent by parent.
    // A name there is the memo's own copy.
    thread_local RecentMemoValues<std::pair<const _xmlNode *, std::string_view>, QString, 8> recent;
    if (const QString *value = recent.find(memos->serial(), { element.raw(), utf8Name }))
        return *value;
    const SharedAttributeValues::Entry &entry = memos->memo<SharedAttributeValues>().entryFor(
        { element.raw(), utf8Name }, [&] { return attributeValue(element, utf8Name); });
    recent.remember(memos->serial(), { entry.first.first, entry.first.second }, &entry.second);
    return entry.second;
}

QString attributeValue(const XmlNode &node, const QString &name)
{
    return attributeValue(node, name.toUtf8().constData());
}

namespace {

// The nodes of one path by walking, when it is a path the walk answers.
std::optional<XmlNodeList> walkedNodes(const XmlNode &node, const char *utf8Expression)
{
    const std::optional<ChildPath> path = ChildPath::parse(utf8Expression);
    xmlNodePtr start = path ? path->start(node.raw()) : nullptr;
    if (!start || !path->walkKeepsOrder(start))
        return std::nullopt;
    XmlNodeList found;
    const std::shared_ptr<const XmlDocumentData> data = node.document().data();
    path->walk(start, 0, [&](xmlNodePtr match) {
        found.append(XmlNode(match, data));
        return true;
    });
    return found;
}

// "P | Q | ..." of paths the walk answers: each side walked, the sides
// merged in document order, a node both give once.
std::optional<XmlNodeList> walkedUnion(const XmlNode &node, const char *utf8Expression)
{
    const QByteArrayList sides = QByteArray(utf8Expression).split('|');
    if (sides.size() < 2)
        return std::nullopt;
    XmlNodeList merged;
    for (const QByteArray &side : sides) {
        // Attributes of one element are left to the engine's own order.
        if (side.contains('@'))
            return std::nullopt;
        const std::optional<XmlNodeList> nodes = walkedNodes(node, side.trimmed().constData());
        if (!nodes)
            return std::nullopt;
        XmlNodeList joined;
        joined.reserve(merged.size() + nodes->size());
        qsizetype a = 0;
        qsizetype b = 0;
        while (a < merged.size() || b < nodes->size()) {
            if (b == nodes->size()) {
                joined.append(merged[a++]);
                continue;
            }
            if (a == merged.size()) {
                joined.append((*nodes)[b++]);
                continue;
            }
            const int order = xmlXPathCmpNodes(merged[a].raw(), (*nodes)[b].raw());
            if (order == -2)
                return std::nullopt;
            if (order == 0) {
                joined.append(merged[a++]);
                ++b;
            } else {
                joined.append(order > 0 ? merged[a++] : (*nodes)[b++]);
            }
        }
        merged = std::move(joined);
    }
    return merged;
}

} // namespace

XmlNodeList xpathNodes(const XmlNode &node, const char *utf8Expression)
{
    if (node.raw()) {
        if (std::optional<XmlNodeList> walked = walkedNodes(node, utf8Expression))
            return std::move(*walked);
        if (std::optional<XmlNodeList> walked = walkedUnion(node, utf8Expression))
            return std::move(*walked);
    }
    auto nodes = node.nodesForXPath(utf8Expression);
    return nodes ? std::move(*nodes) : XmlNodeList();
}

XmlNodeList xpathNodes(const XmlNode &node, const QString &expression)
{
    return xpathNodes(node, expression.toUtf8().constData());
}

XmlNode xpathFirstNode(const XmlNode &node, const char *utf8Expression)
{
    if (node.raw()) {
        const std::optional<ChildPath> path = ChildPath::parse(utf8Expression);
        xmlNodePtr start = path ? path->start(node.raw()) : nullptr;
        if (start && path->walkKeepsOrder(start)) {
            xmlNodePtr first = nullptr;
            path->walk(start, 0, [&](xmlNodePtr match) {
                first = match;
                return false;
            });
            return first ? XmlNode(first, node.document().data()) : XmlNode();
        }
        if (const std::optional<XmlNodeList> walked = walkedUnion(node, utf8Expression))
            return walked->value(0);
    }
    const auto nodes = node.nodesForXPath(utf8Expression);
    if (!nodes || nodes->isEmpty())
        return {};
    return nodes->first();
}

XmlNode xpathFirstNode(const XmlNode &node, const QString &expression)
{
    return xpathFirstNode(node, expression.toUtf8().constData());
}

QString xpathFirstStringValue(const XmlNode &node, const char *utf8Expression)
{
    const XmlNode first = xpathFirstNode(node, utf8Expression);
    return first ? first.stringValue() : QString();
}

QString xpathFirstStringValue(const XmlNode &node, const QString &expression)
{
    return xpathFirstStringValue(node, expression.toUtf8().constData());
}

QString xpathLiteral(const QString &text)
{
    const QChar apostrophe = QLatin1Char('\'');
    const QChar quote = QLatin1Char('"');
    if (!text.contains(apostrophe) && !text.contains(quote))
        return apostrophe + text + apostrophe;
    // concat() of single-quoted pieces, with each apostrophe written between
    // double quotes and each double quote between apostrophes.
    QString result = QStringLiteral("concat('");
    result.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c == quote)
            result += QStringLiteral("','\"','");
        else if (c == apostrophe)
            result += QStringLiteral("',\"'\",'");
        else
            result += c;
    }
    result += QStringLiteral("')");
    return result;
}

int nodeOrdinal(const XmlNode &node) { return node.elementOrdinal(); }

NodeOrdinals::NodeOrdinals(const XmlNodeList &nodes)
{
    // Per sibling list, the furthest element reached so far and its ordinal:
    // a later node of the same list is counted on from there.
    struct Reached {
        xmlNodePtr element;
        int ordinal;
    };
    QHash<const void *, Reached> reached;
    m_ordinals.reserve(nodes.size());
    for (const XmlNode &node : nodes) {
        xmlNodePtr raw = node.raw();
        if (!raw || raw->type != XML_ELEMENT_NODE || m_ordinals.contains(raw))
            continue;
        int ordinal = 0;
        const auto last = reached.constFind(raw->parent);
        if (last != reached.constEnd()) {
            int counted = last->ordinal;
            for (xmlNodePtr p = last->element->next; p; p = p->next) {
                if (p->type == XML_ELEMENT_NODE)
                    ++counted;
                if (p == raw) {
                    ordinal = counted;
                    break;
                }
            }
        }
        if (ordinal == 0) // the first of its list, or one before the furthest reached
            ordinal = node.elementOrdinal();
        if (last == reached.constEnd() || ordinal > last->ordinal)
            reached.insert(raw->parent, { raw, ordinal });
        m_ordinals.insert(raw, ordinal);
    }
}

int NodeOrdinals::of(const XmlNode &node) const
{
    const auto found = m_ordinals.constFind(node.raw());
    return found != m_ordinals.constEnd() ? *found : nodeOrdinal(node);
}

XmlNode nearestAncestor(const XmlNode &node)
{
    XmlNode parent = node.parent();
    // An attribute's "ancestor::*" starts at its element.
    if (parent && parent.kind() == static_cast<int>(XmlNodeKind::Element))
        return parent;
    return {};
}

bool xmlNodesEqual(const XmlNode &a, const XmlNode &b)
{
    if (a == b)
        return true;
    if (a.isNull() || b.isNull())
        return false;
    return a.xmlStringUtf8() == b.xmlStringUtf8();
}

} // namespace vantrel
