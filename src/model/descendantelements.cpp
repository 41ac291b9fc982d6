/*
 * Finds elements below a node by walking the libxml2 tree directly rather than running an XPath
 * for each one. collectBelow wraps each matching raw node in an XmlNode that shares the document's
 * data. The chunk, name and attribute filters plug predicates into it, and the report-wide
 * variants repeat them for each File child of the FMPReport root. Attribute values are compared as
 * their whole text, as XPath compares them. catalogLayouts keeps a document's layout nodes in a
 * memo that is filled once, and builds new XmlNode wrappers on every call.
 */
#include "model/descendantelements.h"

#include "model/documentmemos.h"
#include "model/elementwalk.h"
#include "model/rawxml.h"
#include "model/xpathhelpers.h"

#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace vantrel {

namespace {

// The attribute's value compared as XPath compares it: its whole text.
bool valueIs(const xmlAttr *a, const char *value)
{
    const xmlNode *text = a->children;
    // An attribute with no child nodes has empty text, so it matches only the empty string.
    if (!text)
        return *value == '\0';
    // In the common case of a single text node, the content is compared in place without copying.
    if (!text->next && text->type == XML_TEXT_NODE)
        return std::strcmp(reinterpret_cast<const char *>(text->content), value) == 0;
    // Otherwise the child nodes are joined into one string, with entities substituted, and the
    // string is freed after the comparison.
    xmlChar *whole = xmlNodeListGetString(a->doc, a->children, 1);
    const bool same = std::strcmp(whole ? reinterpret_cast<const char *>(whole) : "", value) == 0;
    xmlFree(whole);
    return same;
}

bool valueIsEmpty(const xmlAttr *a) { return valueIs(a, ""); }

// Every element below top (top excluded) in document order; below a
// document node, the whole report.
template <typename Visit> void forEachElementUnder(xmlNode *top, Visit &&visit)
{
    walkElementsBelowUntil(top, [&](xmlNode *node) {
        visit(node);
        return false;
    });
}

template <typename Match> XmlNodeList collectBelow(const XmlNode &top, Match &&match)
{
    XmlNodeList found;
    // A null top gives an empty list without any walk.
    if (!top.raw())
        return found;
    // The document's data is fetched once and shared by every node found, rather than fetched once
    // per match.
    const std::shared_ptr<const XmlDocumentData> data = top.document().data();
    forEachElementUnder(top.raw(), [&](xmlNode *node) {
        if (match(node))
            found.append(XmlNode(node, data));
    });
    return found;
}

bool isChunkOf(const xmlNode *node, ChunkTypes types)
{
    if (!rawxml::namedWithoutNamespace(node, "Chunk"))
        return false;
    const xmlAttr *type = rawxml::attribute(node, "type");
    // A null second type matches nothing. For example, {"CustomFunctionRef", nullptr} matches only
    // chunks whose type is exactly that text.
    return type && (valueIs(type, types.first) || (types.second && valueIs(type, types.second)));
}

} // namespace

XmlNodeList chunksBelow(const XmlNode &top, ChunkTypes types)
{
    return collectBelow(top, [types](const xmlNode *node) { return isChunkOf(node, types); });
}

QStringList chunkTextsBelow(const XmlNode &top, ChunkTypes types)
{
    QStringList texts;
    if (!top.raw())
        return texts;
    forEachElementUnder(top.raw(), [&](xmlNode *node) {
        if (!isChunkOf(node, types))
            return;
        // As XmlNode::stringValue reads an element.
        const xmlNode *only = node->children;
        // A single text or CDATA child is read straight from the tree. Any other content goes
        // through xmlNodeGetContent, which joins all of the descendant text.
        if (only && !only->next && only->content
            && (only->type == XML_TEXT_NODE || only->type == XML_CDATA_SECTION_NODE)) {
            texts.append(QString::fromUtf8(reinterpret_cast<const char *>(only->content)));
            return;
        }
        xmlChar *content = xmlNodeGetContent(node);
        // Null content reads as a null QString, so every matching chunk still gets one entry, in
        // the same order chunksBelow would list them.
        texts.append(content ? QString::fromUtf8(reinterpret_cast<const char *>(content)) : QString());
        xmlFree(content);
    });
    return texts;
}

XmlNodeList elementsBelow(const XmlNode &top, const char *name, const char *nonEmptyAttribute)
{
    return collectBelow(top, [name, nonEmptyAttribute](const xmlNode *node) {
        if (!rawxml::namedWithoutNamespace(node, name))
            return false;
        // Without nonEmptyAttribute every element of that name matches; with it, the attribute
        // must be present and have non-empty text.
        if (!nonEmptyAttribute)
            return true;
        const xmlAttr *a = rawxml::attribute(node, nonEmptyAttribute);
        return a && !valueIsEmpty(a);
    });
}

XmlNodeList elementsBelowNotIn(const XmlNode &top, const char *name, const char *parentName)
{
    // Elements directly inside a parentName element are left out. Elements nested deeper, or under
    // any other parent, are kept.
    return collectBelow(
        top, [=](const xmlNode *node) { return rawxml::namedWithoutNamespace(node, name) && !rawxml::namedWithoutNamespace(node->parent, parentName); });
}

XmlNodeList elementsBelowWithAttribute(const XmlNode &top, const char *name, const char *attribute, const char *value)
{
    return collectBelow(top, [=](const xmlNode *node) {
        if (!rawxml::namedWithoutNamespace(node, name))
            return false;
        const xmlAttr *a = rawxml::attribute(node, attribute);
        // An absent attribute never matches, even when value is empty.
        return a && valueIs(a, value);
    });
}

XmlNodeList catalogElements(const XmlNode &anyNodeOfReport, const char *catalog, const char *name)
{
    // Only direct members of the catalog or of a Group inside it are counted.
    return catalogDescendants(anyNodeOfReport, catalog, { name }, true);
}

XmlNodeList catalogDescendants(const XmlNode &anyNodeOfReport, const char *catalog,
    std::initializer_list<const char *> names, bool inCatalogOrFolder)
{
    XmlNodeList found;
    // The path is absolute, so any node of the report reaches it. When there are several File
    // elements, each one's catalog is searched in turn and the results are appended.
    const QByteArray catalogPath = QByteArray("/FMPReport/File/") + catalog;
    for (const XmlNode &top : xpathNodes(anyNodeOfReport, catalogPath.constData())) {
        const xmlNode *topNode = top.raw();
        found += collectBelow(top, [topNode, names, inCatalogOrFolder](const xmlNode *node) {
            bool named = false;
            for (const char *name : names)
                named = named || rawxml::namedWithoutNamespace(node, name);
            // With inCatalogOrFolder, a match counts only when it sits directly in the catalog or
            // directly in a Group. For example, a Layout inside a Group counts, but one inside
            // some other element does not.
            return named && (!inCatalogOrFolder || node->parent == topNode || rawxml::namedWithoutNamespace(node->parent, "Group"));
        });
    }
    return found;
}

namespace {

XmlNodeList findCatalogLayouts(const XmlNode &anyNodeOfReport)
{
    return catalogElements(anyNodeOfReport, "LayoutCatalog", "Layout");
}

// A report's layouts, found once for it: every theme's facts and several
// lists ask for them in turn, and each search walks the whole catalog.
struct CatalogLayoutMemo {
    std::once_flag found;
    std::vector<xmlNode *> layouts;
};

} // namespace

XmlNodeList catalogLayouts(const XmlNode &anyNodeOfReport)
{
    const DocumentMemos *memos = documentMemosOf(anyNodeOfReport);
    // Without document memos, every call runs a fresh search.
    if (!memos)
        return findCatalogLayouts(anyNodeOfReport);
    CatalogLayoutMemo &memo = memos->memo<CatalogLayoutMemo>();
    // call_once makes concurrent first callers wait for a single search. The memo keeps raw nodes,
    // and the wrappers are built anew below on each call.
    std::call_once(memo.found, [&] {
        for (const XmlNode &layout : findCatalogLayouts(anyNodeOfReport))
            memo.layouts.push_back(layout.raw());
    });
    const std::shared_ptr<const XmlDocumentData> data = anyNodeOfReport.document().data();
    XmlNodeList found;
    found.reserve(qsizetype(memo.layouts.size()));
    for (xmlNode *layout : memo.layouts)
        found.append(XmlNode(layout, data));
    return found;
}

XmlNodeList childrenNamed(const XmlNodeList &elements, const char *name)
{
    XmlNodeList children;
    for (const XmlNode &element : elements) {
        // Null or non-element entries are skipped, and only direct children are examined, so the
        // result can be shorter or longer than the input.
        if (!element.raw() || element.raw()->type != XML_ELEMENT_NODE)
            continue;
        // The data is fetched for each element, because the given elements need not share one
        // document.
        const std::shared_ptr<const XmlDocumentData> data = element.document().data();
        for (xmlNode *child = element.raw()->children; child; child = child->next) {
            if (rawxml::namedWithoutNamespace(child, name))
                children.append(XmlNode(child, data));
        }
    }
    return children;
}

XmlNodeList reportFileElements(const XmlNode &anyNodeOfReport)
{
    XmlNodeList files;
    const XmlDocument document = anyNodeOfReport.document();
    // A null document, or a root not named FMPReport, gives no files.
    const XmlNode root = document.isNull() ? XmlNode() : document.rootElement();
    if (!root.raw() || !rawxml::namedWithoutNamespace(root.raw(), "FMPReport"))
        return files;
    const std::shared_ptr<const XmlDocumentData> data = document.data();
    for (xmlNode *child = root.raw()->children; child; child = child->next) {
        if (rawxml::namedWithoutNamespace(child, "File"))
            files.append(XmlNode(child, data));
    }
    return files;
}

XmlNodeList chunksInReportFiles(const XmlNode &anyNodeOfReport, ChunkTypes types)
{
    XmlNodeList found;
    // Each file is searched on its own, so the results come file by file, each file's in document
    // order.
    for (const XmlNode &file : reportFileElements(anyNodeOfReport))
        found += chunksBelow(file, types);
    return found;
}

XmlNodeList elementsInReportFiles(const XmlNode &anyNodeOfReport, const char *name, const char *nonEmptyAttribute)
{
    XmlNodeList found;
    for (const XmlNode &file : reportFileElements(anyNodeOfReport))
        found += elementsBelow(file, name, nonEmptyAttribute);
    return found;
}

} // namespace vantrel
