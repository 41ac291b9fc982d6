/*
 * Builds a map from "file//themeId//styleName" to the layout objects that use that custom style,
 * across every loaded report. themeStyleIndexForDocument indexes one document by walking its
 * layouts and objects through raw libxml2 nodes. buildUniversalIndexForThemeStyles runs it for
 * each document on its own worker, merges the per-file hashes into a QMap and caches the result in
 * m_universalIndexForThemeStyles under m_themeStyleMutex. Objects with no custom style name are
 * filed under detail::kDefaultThemeStyleMarker.
 */
#include "query/references/references.h"

#include "query/querycontroller.h"

#include "detail/layoutdetaildata.h"
#include "model/descendantelements.h"
#include "model/elementwalk.h"
#include "model/rawxml.h"
#include "model/xmlfiledatasort.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QHash>
#include <QtCore/QMutexLocker>

#include <libxml/tree.h>

#include <vector>

namespace vantrel {

namespace {

// The first "Styles/CustomStyles/Name" below the element, in document order.
const xmlNode *customStyleNameBelow(const xmlNode *element)
{
    // Each level looks only at direct children. A Styles or CustomStyles element without a Name
    // lets the search go on to the next sibling.
    for (const xmlNode *styles = element->children; styles; styles = styles->next) {
        if (!rawxml::namedWithoutNamespace(styles, "Styles"))
            continue;
        for (const xmlNode *customStyles = styles->children; customStyles; customStyles = customStyles->next) {
            if (!rawxml::namedWithoutNamespace(customStyles, "CustomStyles"))
                continue;
            for (const xmlNode *name = customStyles->children; name; name = name->next) {
                if (rawxml::namedWithoutNamespace(name, "Name"))
                    return name;
            }
        }
    }
    return nullptr;
}

// "./*/Styles/CustomStyles/Name": the style recorded on a child element of
// the object (a field's or a text's own element).
const xmlNode *nestedCustomStyleName(const xmlNode *object)
{
    // Text and comment children are skipped. The first element child that carries a style name
    // decides the result.
    for (const xmlNode *child = object->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (const xmlNode *name = customStyleNameBelow(child))
            return name;
    }
    return nullptr;
}

// ".//Object[not(parent::ParameterValues)]" below the element, in document
// order. Iterative: objects can nest as deep as a hostile file likes.
void collectLayoutObjects(const xmlNode *element, std::vector<const xmlNode *> &objects)
{
    forEachElementBelow(element, [&](const xmlNode *node) {
        if (rawxml::namedWithoutNamespace(node, "Object")
            && !rawxml::namedWithoutNamespace(node->parent, "ParameterValues"))
            objects.push_back(node);
    });
}

QString stringValueOf(const xmlNode *node, const XmlDocument &document)
{
    // A null node gives an empty string, which is what makes the caller fall back to the next
    // source of the style.
    return node ? XmlNode(const_cast<xmlNode *>(node), document.data()).stringValue() : QString();
}

QHash<QString, XmlNodeList> themeStyleIndexForDocument(const XmlDocument &document)
{
    QHash<QString, XmlNodeList> index;
    const XmlNode root = document.node();
    const QString fileName = xpathFirstStringValue(root, "/FMPReport/File/@name");
    const XmlNodeList layouts = catalogLayouts(root);
    std::vector<const xmlNode *> objects;
    for (const XmlNode &layout : layouts) {
        // A layout without a Theme gives an empty id, and its keys then read "file////style".
        const QString themeId = xpathFirstStringValue(layout, "./Theme/@id");
        const QString keyPrefix = fileName + QStringLiteral("//") + themeId + QStringLiteral("//");
        objects.clear();
        collectLayoutObjects(layout.raw(), objects);
        for (const xmlNode *object : objects) {
            // The style on the object's child element wins over the object's own Styles. Example:
            // if a field's element names "Title" and the object names "Body", the object is filed
            // under "Title".
            QString style = stringValueOf(nestedCustomStyleName(object), document);
            if (style.isEmpty())
                style = stringValueOf(customStyleNameBelow(object), document);
            if (style.isEmpty())
                style = detail::kDefaultThemeStyleMarker;
            // Nested objects are each collected, so an object inside a group object is counted on
            // its own as well as its container.
            index[keyPrefix + style].append(XmlNode(const_cast<xmlNode *>(object), document.data()));
        }
    }
    return index;
}

} // namespace

QMap<QString, XmlNodeList> References::buildUniversalIndexForThemeStyles()
{
    // Concurrent callers (the detail data of theme items from per-file work)
    // wait here for the single build and share its result.
    QMutexLocker locker(&m_themeStyleMutex);
    // Once filled, the cache is returned without rebuilding.
    if (m_universalIndexForThemeStyles)
        return *m_universalIndexForThemeStyles;

    XMLFileDataList files = m_files.xmlFileDataArray();
    // Sorting by size fixes the slot order of perFile, and so which file's list survives when keys
    // collide in the merge.
    sortXMLFileDataByByteSizeDescending(files);
    std::vector<XmlDocument> documents;
    for (const XMLFileDataPtr &file : files) {
        if (file && file->xmlDocument && !file->xmlDocument->isNull())
            documents.push_back(*file->xmlDocument);
    }

    // Each worker writes only its own slot, so perFile needs no lock.
    std::vector<QHash<QString, XmlNodeList>> perFile(documents.size());
    Dispatch::concurrentForEach(
        documents.size(), [&](std::size_t i) { perFile[i] = themeStyleIndexForDocument(documents[i]); });
    qCDebug(lcQuery) << "     -- Gathered threads - " << perFile.size();

    // Slot order is largest file first; a key found in two files keeps the
    // later file's list.
    QMap<QString, XmlNodeList> merged;
    for (const auto &fileIndex : perFile) {
        for (auto it = fileIndex.cbegin(); it != fileIndex.cend(); ++it)
            merged.insert(it.key(), it.value());
    }
    qCDebug(lcQuery) << "     -- Flattened threads - " << merged.size();

    m_universalIndexForThemeStyles = merged;
    return merged;
}

} // namespace vantrel
