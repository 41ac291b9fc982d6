#include "query/querycontroller.h"

#include "model/xmlfiledatasort.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QHash>
#include <QtCore/QMutexLocker>

#include <libxml/tree.h>

#include <cstring>

#include <vector>

namespace vantrel {

namespace {

// Objects that use the theme's default styles are filed under this marker
// instead of a style name.
const QString kDefaultStyleMarker = QStringLiteral("XYZ_Qel_DEFAULT_ZYX");

// The scan below walks libxml2's tree directly: it visits every element of
// every layout once, and an XPath evaluation or a node handle per element
// would cost more than the walk itself. Names match as XPath name tests do
// (no namespace).
bool isElementNamed(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && !node->ns && node->name
        && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

// The first "Styles/CustomStyles/Name" below the element, in document order.
const xmlNode *customStyleNameBelow(const xmlNode *element)
{
    for (const xmlNode *styles = element->children; styles; styles = styles->next) {
        if (!isElementNamed(styles, "Styles"))
            continue;
        for (const xmlNode *customStyles = styles->children; customStyles; customStyles = customStyles->next) {
            if (!isElementNamed(customStyles, "CustomStyles"))
                continue;
            for (const xmlNode *name = customStyles->children; name; name = name->next) {
                if (isElementNamed(name, "Name"))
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
    const xmlNode *node = element->children;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (isElementNamed(node, "Object") && !isElementNamed(node->parent, "ParameterValues"))
                objects.push_back(node);
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node != element && !node->next)
            node = node->parent;
        node = node == element ? nullptr : node->next;
    }
}

QString stringValueOf(const xmlNode *node, const XmlDocument &document)
{
    return node ? XmlNode(const_cast<xmlNode *>(node), document.data()).stringValue() : QString();
}

QHash<QString, XmlNodeList> themeStyleIndexForDocument(const XmlDocument &document)
{
    QHash<QString, XmlNodeList> index;
    const XmlNode root = document.node();
    const QString fileName = xpathFirstStringValue(root, "/FMPReport/File/@name");
    const XmlNodeList layouts
        = xpathNodes(root, "/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog//Group/Layout");
    std::vector<const xmlNode *> objects;
    for (const XmlNode &layout : layouts) {
        const QString themeId = xpathFirstStringValue(layout, "./Theme/@id");
        const QString keyPrefix = fileName + QStringLiteral("//") + themeId + QStringLiteral("//");
        objects.clear();
        collectLayoutObjects(layout.raw(), objects);
        for (const xmlNode *object : objects) {
            QString style = stringValueOf(nestedCustomStyleName(object), document);
            if (style.isEmpty())
                style = stringValueOf(customStyleNameBelow(object), document);
            if (style.isEmpty())
                style = kDefaultStyleMarker;
            index[keyPrefix + style].append(XmlNode(const_cast<xmlNode *>(object), document.data()));
        }
    }
    return index;
}

// True when a line of the text (split at line feeds) begins with "part.":
// the style sheet of a layout part rather than of an object.
bool anyLineStartsWithPart(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("part.")))
            return true;
    }
    return false;
}

} // namespace

QMap<QString, XmlNodeList> QueryController::buildUniversalIndexForThemeStyles()
{
    // Concurrent callers (the detail data of theme items from per-file work)
    // wait here for the single build and share its result.
    QMutexLocker locker(&cacheMutex);
    if (universalIndexForThemeStyles)
        return *universalIndexForThemeStyles;

    XMLFileDataList files = xmlFileDataArray;
    sortXMLFileDataByByteSizeDescending(files);
    std::vector<XmlDocument> documents;
    for (const XMLFileDataPtr &file : files) {
        if (file && file->xmlDocument && !file->xmlDocument->isNull())
            documents.push_back(*file->xmlDocument);
    }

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

    universalIndexForThemeStyles = merged;
    return merged;
}

void QueryController::fillCustomStyleDetailData(const BrowserItemList &items)
{
    if (items.isEmpty())
        return;
    const QString countKey = QStringLiteral("THEMECUSTOMSTYLE_LayoutObjectCount");
    const QString warningKey = QStringLiteral("THEMECUSTOMSTYLE_LayoutPartWarning");
    const QString themeNameKey = QStringLiteral("THEMECUSTOMSTYLE_ThemeName");

    for (const BrowserItemPtr &item : items) {
        if (!item)
            continue;
        item->setDetailData(detailDataForBrowserItem(*item));
        const XmlNode style = item->xmlNode;
        if (!style) {
            item->detailData.insert(countKey, QStringLiteral("0"));
        } else {
            const QString fileName = xpathFirstStringValue(style, "/FMPReport/File/@name");
            const QString themeId = xpathFirstStringValue(style, "./../../@id");
            const QString themeName = sharedAttributeValue(style.parent().parent(), "name");
            const QString styleName = xpathFirstStringValue(style, "./@name");
            const QString key = fileName + QStringLiteral("//") + themeId + QStringLiteral("//") + styleName;
            const QMap<QString, XmlNodeList> index = buildUniversalIndexForThemeStyles();

            item->detailData.insert(warningKey, QString());
            item->detailData.insert(themeNameKey, themeName);
            const auto found = index.constFind(key);
            if (found != index.cend()) {
                item->detailData.insert(countKey, QString::number(found->size()));
            } else if (anyLineStartsWithPart(style.stringValue())) {
                item->detailData.insert(countKey, QString());
                item->detailData.insert(warningKey, QStringLiteral("Layout Part Style"));
            } else {
                item->detailData.insert(countKey, QStringLiteral("0"));
            }
        }
        item->setChildren(batchChildrenForXMLQuery(item->code, style));
        item->detailsPulled = true;
    }
}

BrowserItemList QueryController::buildBrowserItemArrayForTheme(const XmlNode &themeNode)
{
    qCDebug(lcQuery).noquote() << QStringLiteral("buildBrowserItemArrayForTheme: - Start '") + themeNode.name()
            + QStringLiteral("'");
    const std::weak_ptr<QueryController> self = weak_from_this();
    BrowserItemList items;
    items.append(
        BrowserItem::create(QStringLiteral("Default Styles"), XMLQueryType::themeDefaultStyle, themeNode, self));
    if (!xpathNodes(themeNode, "./CustomStyles/Style").isEmpty())
        items.append(
            BrowserItem::create(QStringLiteral("Custom Styles"), XMLQueryType::themeCustomStyles, themeNode, self));
    items.append(BrowserItem::create(QStringLiteral("Layout References"), XMLQueryType::references, themeNode, self));
    return items;
}

} // namespace vantrel
