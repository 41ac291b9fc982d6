#pragma once

#include <QtCore/QString>

#include <libxml/tree.h>

#include <cstring>

// Small readers of libxml2 nodes for the walks that replace XPath searches
// on large reports, each giving what the XPath step it stands for would
// select.
namespace vantrel::rawxml {

// An element with that local name, in any namespace or none.
inline bool named(const xmlNode *node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && node->name
        && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

// An element with that name and no namespace, as an XPath name test without
// a prefix selects it.
inline bool namedWithoutNamespace(const xmlNode *node, const char *name) { return named(node, name) && !node->ns; }

// The attribute an XPath "@name" step selects (no namespace), if present.
inline const xmlAttr *attribute(const xmlNode *element, const char *name)
{
    for (const xmlAttr *a = element->properties; a; a = a->next) {
        if (!a->ns && std::strcmp(reinterpret_cast<const char *>(a->name), name) == 0)
            return a;
    }
    return nullptr;
}

inline QString attributeText(const xmlAttr *a)
{
    const xmlNode *text = a->children;
    if (!text)
        return QString();
    if (!text->next && text->type == XML_TEXT_NODE)
        return QString::fromUtf8(reinterpret_cast<const char *>(text->content));
    xmlChar *value = xmlNodeListGetString(a->doc, a->children, 1);
    const QString result = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return result;
}

// The next element after `node` in document order, not entering `node`
// itself when `enter` is false, and never leaving `top`.
inline xmlNode *nextElement(xmlNode *node, const xmlNode *top, bool enter = true)
{
    if (enter) {
        for (xmlNode *child = node->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE)
                return child;
        }
    }
    for (xmlNode *n = node; n && n != top; n = n->parent) {
        for (xmlNode *sibling = n->next; sibling; sibling = sibling->next) {
            if (sibling->type == XML_ELEMENT_NODE)
                return sibling;
        }
    }
    return nullptr;
}

} // namespace vantrel::rawxml
