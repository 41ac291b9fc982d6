#pragma once

#include "model/xmldocument.h"

#include <QtCore/QHash>

#include <cstdint>

namespace vantrel {

// Whether two nodes serialise to the same XML, decided by a 128-bit digest of
// each node's content (kind, name, namespace, attributes in order, text, and
// the digests of its children in order) instead of by serialising both. A
// text counts by what it reads: written as CDATA or as escaped characters,
// in one piece or several, it is the same text. The
// digests of an iterative pass over a subtree are kept for every element
// whose own subtree is not small, so comparing a whole report and then its
// catalogs and elements costs one walk of the tree and short walks of the
// small elements asked about again. One instance per comparison thread.
class NodeDigests
{
public:
    // With `ignoreBlankText`, text nodes of white space alone count for
    // nothing: two elements that differ only in their indentation are equal.
    explicit NodeDigests(bool ignoreBlankText = false)
        : m_ignoreBlankText(ignoreBlankText)
    { }

    struct Digest {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        friend bool operator==(const Digest &, const Digest &) = default;
    };

    // Same node, both null, or equal digests.
    bool equal(const XmlNode &x, const XmlNode &y);
    Digest digest(const XmlNode &node);
    // The same digest, keeping none: for nodes asked about once, and safe on
    // several threads at once. The digests of `known` nodes below `node` are
    // taken as given instead of walking them again.
    Digest digestOnce(const XmlNode &node, const QHash<const void *, Digest> *known = nullptr) const;

private:
    // Reads digests from `known`, adds those of subtrees that are not small to
    // `memo`.
    Digest walk(const XmlNode &node, const QHash<const void *, Digest> *known, QHash<const void *, Digest> *memo) const;

    bool m_ignoreBlankText = false;
    QHash<const void *, Digest> m_memo;
};

} // namespace vantrel
