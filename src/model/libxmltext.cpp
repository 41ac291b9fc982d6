/*
 * Turns libxml2's UTF-8 buffers into QStrings, names nodes as written, counts earlier siblings,
 * orders XPath node sets and records a parse's first error in the FirstXmlError given as user
 * data.
 */
#include "model/libxmltext.h"

#include <libxml/xpathInternals.h>

namespace vantrel {

QString fromXmlChars(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

QString takeXmlChars(xmlChar *text)
{
    QString result = fromXmlChars(text);
    if (text)
        xmlFree(text);
    return result;
}

QString qualifiedXmlName(const xmlNode *node)
{
    if ((node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE) && node->ns && node->ns->prefix)
        return fromXmlChars(node->ns->prefix) + QLatin1Char(':') + fromXmlChars(node->name);
    return fromXmlChars(node->name);
}

int xmlSiblingIndex(const xmlNode *node)
{
    int i = 0;
    for (const xmlNode *p = node->prev; p; p = p->prev)
        ++i;
    return i;
}

xmlNodeSetPtr documentOrderNodeSet(xmlXPathObjectPtr object)
{
    if (!object || object->type != XPATH_NODESET || !object->nodesetval || object->nodesetval->nodeNr <= 0)
        return nullptr;
    xmlNodeSetPtr set = object->nodesetval;
    bool sorted = true;
    // xmlXPathCmpNodes returns 1 or 0 when the first node precedes or equals the second. The sort
    // reorders the XPath object's own set.
    for (int i = 1; i < set->nodeNr && sorted; ++i)
        sorted = xmlXPathCmpNodes(set->nodeTab[i - 1], set->nodeTab[i]) >= 0;
    if (!sorted)
        xmlXPathNodeSetSort(set);
    return set;
}

void collectFirstXmlError(void *userData, xmlErrorPtr error)
{
    auto *first = static_cast<FirstXmlError *>(userData);
    // Warnings are dropped; after the first error, later ones are ignored.
    if (!error || first->seen || error->level < XML_ERR_ERROR)
        return;
    first->seen = true;
    first->message = QString::fromUtf8(error->message ? error->message : "Unknown error").trimmed();
    first->line = error->line;
}

} // namespace vantrel
