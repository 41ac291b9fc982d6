#pragma once

#include <libxml/tree.h>

namespace vantrel {

// Visits every element of the tree under root, root included, in document
// order (pre-order), without recursion, so trees of any depth are safe.
template <typename Visit> void forEachElementInDocumentOrder(xmlNode *root, Visit &&visit)
{
    for (xmlNode *node = root; node;) {
        if (node->type == XML_ELEMENT_NODE) {
            visit(node);
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node && !node->next && node != root)
            node = node->parent;
        node = node && node != root ? node->next : nullptr;
    }
}

} // namespace vantrel
