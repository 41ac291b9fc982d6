#include "diff/progressive/nodedigests.h"

#include <libxml/tree.h>

#include <QtCore/QHashFunctions>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace vantrel {

namespace {

constexpr std::uint64_t kMarkElement = 0x454c454d454e5431ULL;
constexpr std::uint64_t kMarkAttribute = 0x4154545249425531ULL;
constexpr std::uint64_t kMarkChildDigest = 0x4348494c44444731ULL;
constexpr std::uint64_t kMarkText = 0x5445585431313131ULL;

// What a node contributes, written as bytes into a buffer and digested at
// once: two 64-bit hashes of the buffer under different seeds. Every part of
// variable length is preceded by its length, so no two contents give the
// same bytes.
class Hasher
{
public:
    explicit Hasher(std::string &bytes)
        : m_bytes(&bytes)
    {
        m_bytes->clear();
    }
    void add(std::uint64_t v) { m_bytes->append(reinterpret_cast<const char *>(&v), sizeof v); }
    void addBytes(const unsigned char *bytes, std::size_t size)
    {
        add(size);
        m_bytes->append(reinterpret_cast<const char *>(bytes), size);
    }
    void addString(const xmlChar *text)
    {
        if (!text) {
            add(0xffffffffffffffffULL);
            return;
        }
        addBytes(text, std::strlen(reinterpret_cast<const char *>(text)));
    }
    NodeDigests::Digest finish() const
    {
        return { std::uint64_t(qHashBits(m_bytes->data(), m_bytes->size(), 0x243f6a8885a308d3ULL)),
            std::uint64_t(qHashBits(m_bytes->data(), m_bytes->size(), 0x13198a2e03707344ULL)) };
    }

private:
    std::string *m_bytes;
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

bool isTextLike(const xmlNode *node) { return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE; }

// A text counts by what it reads, not by how it is written: a CDATA
// section and escaped characters of one text give one digest.
void addText(Hasher &h, const xmlChar *content)
{
    h.add(kMarkElement ^ static_cast<std::uint64_t>(XML_TEXT_NODE));
    h.addString(reinterpret_cast<const xmlChar *>("text"));
    h.addString(nullptr);
    h.addString(nullptr);
    h.add(kMarkText);
    h.addString(content);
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
    if (isTextLike(node)) {
        addText(h, node->content);
        return;
    }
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

namespace {

// Only the digests of subtrees of at least this many nodes are kept: a
// report has millions of small elements, and asking for one of them again
// costs less than keeping every one.
constexpr std::size_t kKeptSubtreeNodes = 48;

} // namespace

NodeDigests::Digest NodeDigests::digest(const XmlNode &handle) { return walk(handle, &m_memo, &m_memo); }

NodeDigests::Digest NodeDigests::digestOnce(const XmlNode &handle, const QHash<const void *, Digest> *known) const
{
    return walk(handle, known, nullptr);
}

NodeDigests::Digest NodeDigests::walk(
    const XmlNode &handle, const QHash<const void *, Digest> *known, QHash<const void *, Digest> *memo) const
{
    xmlNode *root = handle.raw();
    if (!root)
        return {};
    // One buffer per depth of the walk, kept by the thread for its next.
    thread_local std::deque<std::string> buffers;
    const auto bufferAt = [](std::size_t depth) -> std::string & {
        while (buffers.size() <= depth)
            buffers.emplace_back();
        return buffers[depth];
    };
    if (!hasChildrenToWalk(root)) {
        Hasher h(bufferAt(0));
        addHeader(h, root);
        return h.finish();
    }
    if (known) {
        if (const auto it = known->constFind(root); it != known->constEnd())
            return it.value();
    }

    struct Frame {
        xmlNode *node;
        xmlNode *next;
        Hasher hasher;
        std::size_t size = 1; // nodes of the subtree, a kept child counting as large
        // The run of texts and CDATA sections not yet added: one text, however
        // it was cut.
        const xmlNode *textFirst = nullptr;
        const xmlNode *textLast = nullptr;
    };
    thread_local std::string mergedText;
    const auto flushText = [this](Frame &frame) {
        if (!frame.textFirst)
            return;
        if (frame.textFirst == frame.textLast) {
            addText(frame.hasher, frame.textFirst->content);
        } else {
            mergedText.clear();
            for (const xmlNode *part = frame.textFirst;; part = part->next) {
                if (isTextLike(part) && part->content && !(m_ignoreBlankText && isBlankText(part)))
                    mergedText += reinterpret_cast<const char *>(part->content);
                if (part == frame.textLast)
                    break;
            }
            addText(frame.hasher, reinterpret_cast<const xmlChar *>(mergedText.c_str()));
        }
        frame.textFirst = frame.textLast = nullptr;
    };
    std::vector<Frame> stack;
    auto push = [&stack, &bufferAt](xmlNode *node) {
        Frame frame { node, node->children, Hasher(bufferAt(stack.size())) };
        addHeader(frame.hasher, node);
        stack.push_back(frame);
    };
    push(root);
    for (;;) {
        Frame &frame = stack.back();
        if (xmlNode *child = frame.next) {
            frame.next = child->next;
            if (!hasChildrenToWalk(child)) {
                if (isTextLike(child)) {
                    if (!(m_ignoreBlankText && isBlankText(child))) {
                        if (!frame.textFirst)
                            frame.textFirst = child;
                        frame.textLast = child;
                    }
                } else {
                    flushText(frame);
                    addHeader(frame.hasher, child);
                }
                ++frame.size;
                continue;
            }
            flushText(frame);
            if (known) {
                if (const auto it = known->constFind(child); it != known->constEnd()) {
                    frame.hasher.add(kMarkChildDigest);
                    frame.hasher.add(it->a);
                    frame.hasher.add(it->b);
                    frame.size += kKeptSubtreeNodes;
                    continue;
                }
            }
            push(child);
            continue;
        }
        flushText(frame);
        const Digest done = frame.hasher.finish();
        const std::size_t size = frame.size;
        if (memo && size >= kKeptSubtreeNodes)
            memo->insert(frame.node, done);
        stack.pop_back();
        if (stack.empty())
            return done;
        Frame &parent = stack.back();
        parent.hasher.add(kMarkChildDigest);
        parent.hasher.add(done.a);
        parent.hasher.add(done.b);
        parent.size += size;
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
