#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

// What the read-only and the editable document wrappers both need from
// libxml2's own structures. Only their sources include this header; the
// wrappers' headers keep libxml2 out.

namespace vantrel {

// libxml2's UTF-8 text as a string; a null pointer gives a null string.
QString fromXmlChars(const xmlChar *text);
// The same for text libxml2 handed over to the caller; frees it.
QString takeXmlChars(xmlChar *text);

// The name as written in the document: "prefix:name" for an element or an
// attribute in a prefixed namespace, the plain name otherwise.
QString qualifiedXmlName(const xmlNode *node);

// How many siblings of any type come before the node.
int xmlSiblingIndex(const xmlNode *node);

// The node set of an XPath result in document order (sorted only when it is
// not already), or null when the result is no node set or an empty one. It
// may hold namespace nodes, which are not tree nodes.
xmlNodeSetPtr documentOrderNodeSet(xmlXPathObjectPtr object);

// The tree nodes of an XPath result in document order, each wrapped by
// `wrap` (xmlNodePtr -> Node).
template <typename Node, typename Wrap> QList<Node> documentOrderNodes(xmlXPathObjectPtr object, Wrap wrap)
{
    QList<Node> result;
    if (xmlNodeSetPtr set = documentOrderNodeSet(object)) {
        result.reserve(set->nodeNr);
        for (int i = 0; i < set->nodeNr; ++i) {
            // Namespace nodes are not tree nodes; the DDR has none we read.
            if (set->nodeTab[i]->type != XML_NAMESPACE_DECL)
                result.append(wrap(set->nodeTab[i]));
        }
    }
    return result;
}

// The first error (not warning) a parse reports, with its line.
struct FirstXmlError {
    bool seen = false;
    QString message;
    int line = 0;
};
// A structured error handler; its user data is a FirstXmlError.
void collectFirstXmlError(void *userData, xmlErrorPtr error);

} // namespace vantrel
