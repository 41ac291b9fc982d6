#pragma once

#include "platform/stopping.h"

#include <libxml/tree.h>

namespace vantrel {

// Visits the elements of the tree under root, root included, in document
// order (pre-order), without recursion, so trees of any depth are safe.
// visit(node) returns true to stop the walk; the result says whether it was
// stopped. Node is xmlNode or const xmlNode. A walk in work whose stop was
// asked for throws WorkStopped within a few thousand elements.
template <typename Node, typename Visit> bool walkElementsUntil(Node *root, Visit &&visit)
{
    Stopping::Sampler stop(4096);
    for (Node *node = root; node;) {
        if (node->type == XML_ELEMENT_NODE) {
            stop.check();
            if (visit(node))
                return true;
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node && !node->next && node != root)
            node = node->parent;
        node = node && node != root ? node->next : nullptr;
    }
    return false;
}

// Visits every element of the tree under root, root included, in document order.
template <typename Node, typename Visit> void forEachElementInDocumentOrder(Node *root, Visit &&visit)
{
    walkElementsUntil(root, [&](Node *node) {
        visit(node);
        return false;
    });
}

// Visits every element below top (top itself not), in document order.
template <typename Node, typename Visit> void forEachElementBelow(Node *top, Visit &&visit)
{
    walkElementsUntil(top, [&](Node *node) {
        if (node != top)
            visit(node);
        return false;
    });
}

// Visits the elements below top (top itself not) in document order until
// visit(node) returns true; the result says whether it was stopped. Below a
// document node lie its root element and everything in it.
template <typename Node, typename Visit> bool walkElementsBelowUntil(Node *top, Visit &&visit)
{
    if (top->type == XML_ELEMENT_NODE)
        return walkElementsUntil(top, [&](Node *node) { return node != top && visit(node); });
    for (Node *child = top->children; child; child = child->next) {
        if (walkElementsUntil(child, visit))
            return true;
    }
    return false;
}

// Whether an element below top (top itself not) meets the predicate; the
// walk stops at the first that does.
template <typename Node, typename Predicate> bool anyElementBelow(Node *top, Predicate &&predicate)
{
    return walkElementsUntil(top, [&](Node *node) { return node != top && predicate(node); });
}

} // namespace vantrel
