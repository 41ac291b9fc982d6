#include "diff/progressive/nodedigests.h"

#include <libxml/tree.h>

#include <cstring>
#include <vector>

namespace vantrel {

namespace {

constexpr std::uint64_t kMarkElement = 0x454c454d454e5431ULL;
constexpr std::uint64_t kMarkAttribute = 0x4154545249425531ULL;
constexpr std::uint64_t kMarkChildDigest = 0x4348494c44444731ULL;
constexpr std::uint64_t kMarkText = 0x5445585431313131ULL;

std::uint64_t mixA(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

std::uint64_t mixB(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// Two independent 64-bit lanes fed word by word.
class Hasher
{
public:
    void add(std::uint64_t v)
    {
        m_a = mixA(m_a ^ v) + 0x9e3779b97f4a7c15ULL;
        m_b = mixB(m_b + v) ^ 0xd6e8feb86659fd93ULL;
    }
    void addBytes(const unsigned char *bytes, std::size_t size)
    {
        add(size);
        while (size >= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            add(word);
            bytes += 8;
            size -= 8;
        }
        if (size > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, size);
            add(word);
        }
    }
    void addString(const xmlChar *text)
    {
        if (!text) {
            add(0xffffffffffffffffULL);
            return;
        }
        addBytes(text, std::strlen(reinterpret_cast<const char *>(text)));
    }
    NodeDigests::Digest finish() const { return { mixA(m_a ^ m_b), mixB(m_b + m_a) }; }

private:
    std::uint64_t m_a = 0x243f6a8885a308d3ULL;
    std::uint64_t m_b = 0x13198a2e03707344ULL;
};

bool isBlankText(const xmlNode *node)
{
    if (node->type != XML_TEXT_NODE || !node->content)
        return false;
    for (const xmlChar *c = node->content; *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    }
    return true;
}

bool hasChildrenToWalk(const xmlNode *node)
{
    return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE
        || node->type == XML_DOCUMENT_FRAG_NODE;
}

// What a node contributes before its children: kind, name, namespace,
// namespace declarations and attributes; the content of a leaf.
void addHeader(Hasher &h, const xmlNode *node)
{
    h.add(kMarkElement ^ static_cast<std::uint64_t>(node->type));
    h.addString(node->name);
    h.addString(node->ns ? node->ns->prefix : nullptr);
    h.addString(node->ns ? node->ns->href : nullptr);
    if (node->type == XML_ELEMENT_NODE) {
        for (const xmlNs *ns = node->nsDef; ns; ns = ns->next) {
            h.addString(ns->prefix);
            h.addString(ns->href);
        }
        for (const xmlAttr *attr = node->properties; attr; attr = attr->next) {
            h.add(kMarkAttribute);
            h.addString(attr->name);
            h.addString(attr->ns ? attr->ns->prefix : nullptr);
            for (const xmlNode *part = attr->children; part; part = part->next) {
                h.add(static_cast<std::uint64_t>(part->type));
                h.addString(part->type == XML_ENTITY_REF_NODE ? part->name : part->content);
            }
        }
        h.add(kMarkAttribute + 1);
    } else if (node->type == XML_ATTRIBUTE_NODE) {
        for (const xmlNode *part = node->children; part; part = part->next) {
            h.add(static_cast<std::uint64_t>(part->type));
            h.addString(part->type == XML_ENTITY_REF_NODE ? part->name : part->content);
        }
    } else if (!hasChildrenToWalk(node)) {
        h.add(kMarkText);
        h.addString(node->content);
    }
}

} // namespace

NodeDigests::Digest NodeDigests::digest(const XmlNode &handle)
{
    return walk(handle, &m_memo);
}

NodeDigests::Digest NodeDigests::digestOnce(const XmlNode &handle) const
{
    return walk(handle, nullptr);
}

NodeDigests::Digest NodeDigests::walk(const XmlNode &handle, QHash<const void *, Digest> *memo) const
{
    xmlNode *root = handle.raw();
    if (!root)
        return {};
    if (!hasChildrenToWalk(root)) {
        Hasher h;
        addHeader(h, root);
        return h.finish();
    }
    if (memo) {
        if (const auto it = memo->constFind(root); it != memo->constEnd())
            return it.value();
    }

    struct Frame {
        xmlNode *node;
        xmlNode *next;
        Hasher hasher;
    };
    std::vector<Frame> stack;
    auto push = [&stack](xmlNode *node) {
        Frame frame { node, node->children, {} };
        addHeader(frame.hasher, node);
        stack.push_back(frame);
    };
    push(root);
    for (;;) {
        Frame &frame = stack.back();
        if (xmlNode *child = frame.next) {
            frame.next = child->next;
            if (!hasChildrenToWalk(child)) {
                if (!(m_ignoreBlankText && isBlankText(child)))
                    addHeader(frame.hasher, child);
                continue;
            }
            if (memo) {
                if (const auto it = memo->constFind(child); it != memo->constEnd()) {
                    frame.hasher.add(kMarkChildDigest);
                    frame.hasher.add(it->a);
                    frame.hasher.add(it->b);
                    continue;
                }
            }
            push(child);
            continue;
        }
        const Digest done = frame.hasher.finish();
        if (memo)
            memo->insert(frame.node, done);
        stack.pop_back();
        if (stack.empty())
            return done;
        Hasher &parent = stack.back().hasher;
        parent.add(kMarkChildDigest);
        parent.add(done.a);
        parent.add(done.b);
    }
}

bool NodeDigests::equal(const XmlNode &x, const XmlNode &y)
{
    if (x == y)
        return true;
    if (x.isNull() || y.isNull())
        return false;
    return digest(x) == digest(y);
}

} // namespace vantrel
