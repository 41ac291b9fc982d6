/*
 * Finds, in the document holding a file node, the elements that may mark broken references. These
 * are elements whose first text contains one of the markers, Field elements with an empty name,
 * and Layout elements with an empty name under /FMPReport/File. The XPath form runs one query per
 * category. The walk form visits each element of the raw libxml2 tree once, in document order,
 * using helpers that test what those expressions test. Both forms drop empty markers.
 */
#include "query/references/brokenreferencecandidates.h"

#include "model/elementwalk.h"
#include "model/rawxml.h"
#include "model/xpathhelpers.h"

#include <libxml/tree.h>

#include <cstring>

namespace vantrel {

namespace {

// The attribute is present and empty, as [@name=''] reads it.
bool hasEmptyAttribute(xmlNode *element, const char *name)
{
    // xmlHasProp finds the attribute node, and the value text lives in its children. A missing
    // attribute therefore fails, while an attribute with no value node counts as empty.
    xmlAttr *attribute = xmlHasProp(element, BAD_CAST name);
    if (!attribute)
        return false;
    const xmlNode *value = attribute->children;
    // Empty means a single child with null or zero-length content and no sibling. A value split
    // over several nodes counts as non-empty.
    return !value || ((!value->content || !*value->content) && !value->next);
}

// Below /FMPReport/File.
bool liesInReportFile(const xmlNode *node)
{
    // Starts at the parent, so the node itself is never tested. It succeeds when some ancestor
    // File has an FMPReport parent that sits directly under the document node.
    for (const xmlNode *ancestor = node->parent; ancestor; ancestor = ancestor->parent) {
        if (rawxml::named(ancestor, "File") && rawxml::named(ancestor->parent, "FMPReport") && ancestor->parent->parent
            && ancestor->parent->parent->type == XML_DOCUMENT_NODE)
            return true;
    }
    return false;
}

// The first text child's content, as contains(text(), ...) reads it; none
// when the element has no text child.
const char *firstTextContent(const xmlNode *element)
{
    for (const xmlNode *child = element->children; child; child = child->next) {
        // CDATA counts as text here. A text child with null content yields "" rather than none, so
        // the element is still tested and matches no non-empty marker.
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
            return child->content ? reinterpret_cast<const char *>(child->content) : "";
    }
    return nullptr;
}

} // namespace

BrokenReferenceCandidates brokenReferenceCandidatesByWalk(const XmlNode &fileNode, const QStringList &markers)
{
    BrokenReferenceCandidates found;
    // A null file node or document gives three empty lists.
    const XmlDocument document = fileNode.isNull() ? XmlDocument() : fileNode.document();
    xmlNode *root = document.isNull() ? nullptr : xmlDocGetRootElement(document.raw());
    if (!root)
        return found;
    // Markers are encoded once as UTF-8 so they compare byte for byte with libxml2's content.
    // Empty markers are dropped because every text would contain them.
    QList<QByteArray> markerBytes;
    for (const QString &marker : markers) {
        if (!marker.isEmpty())
            markerBytes.append(marker.toUtf8());
    }
    // Every XmlNode the walk records is built with this shared document data.
    const std::shared_ptr<const XmlDocumentData> data = document.data();
    forEachElementInDocumentOrder(root, [&](xmlNode *node) {
        if (const char *text = firstTextContent(node)) {
            // The break adds an element only once, even when several markers match its text.
            for (const QByteArray &marker : std::as_const(markerBytes)) {
                if (std::strstr(text, marker.constData())) {
                    found.markerTexts.append(XmlNode(node, data));
                    break;
                }
            }
        }
        // Field is accepted anywhere in the document, as //Field reads it. Layout must also lie
        // below the report's File.
        if (rawxml::named(node, "Field") && hasEmptyAttribute(node, "name"))
            found.emptyFields.append(XmlNode(node, data));
        else if (rawxml::named(node, "Layout") && hasEmptyAttribute(node, "name") && liesInReportFile(node))
            found.emptyLayouts.append(XmlNode(node, data));
    });
    return found;
}

BrokenReferenceCandidates brokenReferenceCandidatesByXPath(const XmlNode &fileNode, const QStringList &markers)
{
    // Each non-empty marker becomes one contains(text(), ...) test quoted by xpathLiteral, and the
    // tests are joined with " | ". For example, markers "x" and "y" give one union of two
    // expressions.
    QStringList parts;
    for (const QString &marker : markers) {
        if (!marker.isEmpty())
            parts.append(QStringLiteral("//*[contains(text(),") + xpathLiteral(marker) + QStringLiteral(")]"));
    }
    BrokenReferenceCandidates found;
    // With no non-empty markers, markerTexts stays empty and no query runs.
    if (!parts.isEmpty())
        found.markerTexts = xpathNodes(fileNode, parts.join(QStringLiteral(" | ")));
    found.emptyFields = xpathNodes(fileNode, "//Field[@name='']");
    found.emptyLayouts = xpathNodes(fileNode, "/FMPReport/File//Layout[@name='']");
    return found;
}

} // namespace vantrel
