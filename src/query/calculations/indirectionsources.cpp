/*
 * Finds indirection sources with one walk over the raw libxml2 tree instead of one XPath query per
 * category, then builds the browser list from the hits. WalkRoutes, built once, indexes the
 * category rows by function name, step id and finder kind. IndirectionWalk visits each Chunk, Step
 * and FileReference element and adds it to the hit list of every row it matches, applying the same
 * conditions as the finders' XPath. generateIndirectionSourcesList walks the files in parallel,
 * makes items in parallel slices, groups them per category, and adds one list of all sources at
 * the end.
 */
#include "query/calculations/indirectionsources.h"

#include "model/elementwalk.h"
#include "model/rawxml.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "query/calculations/calculations.h"
#include "query/calculations/calculationvocabulary.h"

#include "query/querycontroller.h"

#include <libxml/tree.h>

#include <QtCore/QHash>

namespace vantrel {

namespace {

// The attribute's value, or none when the element has no such attribute.
std::optional<QByteArray> attributeBytes(xmlNode *element, const char *name)
{
    xmlAttr *attribute = xmlHasProp(element, BAD_CAST name);
    if (!attribute)
        return std::nullopt;
    // An attribute with no child node has an empty value, which differs from a missing attribute.
    const xmlNode *value = attribute->children;
    if (!value)
        return QByteArray();
    // Common case: a single text child is read directly, without a libxml allocation.
    if (!value->next && value->type == XML_TEXT_NODE)
        return QByteArray(reinterpret_cast<const char *>(value->content));
    // With several children or entity references, libxml concatenates the value. The buffer is
    // copied into the QByteArray and then freed.
    xmlChar *content = xmlNodeGetContent(reinterpret_cast<xmlNode *>(attribute));
    QByteArray bytes(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return bytes;
}

bool attributeIs(xmlNode *element, const char *name, const char *value)
{
    const std::optional<QByteArray> bytes = attributeBytes(element, name);
    // Exact byte comparison. A missing attribute never matches, not even an empty expected value.
    return bytes && *bytes == value;
}

bool isTextNode(const xmlNode *node) { return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE; }

// The first text child starts with "$", as starts-with(text(), '$') reads it.
bool firstTextStartsWithDollar(const xmlNode *element)
{
    for (const xmlNode *child = element->children; child; child = child->next) {
        if (isTextNode(child))
            return child->content && child->content[0] == '$';
    }
    return false;
}

bool holdsVariablePathList(const xmlNode *step)
{
    return anyElementBelow(step, [](const xmlNode *node) {
        // Searches the whole subtree below the step, as .//UniversalPathList does.
        return rawxml::named(node, "UniversalPathList") && firstTextStartsWithDollar(node);
    });
}

// The category rows of one finder kind, and the function names of every
// function category by their UTF-8 bytes.
struct WalkRoutes {
    QHash<QByteArray, QList<int>> functionCategories;
    QHash<QByteArray, QList<int>> stepCategories; // by step id
    QList<int> pathListCategories;
    QList<int> fileReferenceCategories;

    WalkRoutes()
    {
        const QList<IndirectionCategory> &categories = indirectionCategories();
        for (int row = 0; row < categories.size(); ++row) {
            const IndirectionCategory &category = categories.at(row);
            switch (category.finder) {
            case IndirectionFinder::FunctionNames:
                for (const QString &name : indirectionFunctionNames(QString::fromUtf8(category.key))) {
                    // A name shared by several categories maps to all their rows, each row listed
                    // once and in table order.
                    QList<int> &rows = functionCategories[name.toUtf8()];
                    if (!rows.contains(row))
                        rows.append(row);
                }
                break;
            case IndirectionFinder::StepsByID:
            case IndirectionFinder::StepsByIDAndLayoutDestination:
            case IndirectionFinder::StepsByIDWithoutScript:
                // Keyed by the id as decimal text so it can be compared with the raw id attribute
                // bytes. For example, both Go To Layout rows share the key "6".
                stepCategories[QByteArray::number(category.stepID)].append(row);
                break;
            case IndirectionFinder::FileReferencesByVariable:
                fileReferenceCategories.append(row);
                break;
            case IndirectionFinder::StepsWithVariablePathList:
                pathListCategories.append(row);
                break;
            }
        }
    }
};

const WalkRoutes &walkRoutes()
{
    // Built on first use and then shared read-only by every walk, including walks on parallel
    // threads.
    static const WalkRoutes routes;
    return routes;
}

bool hasLayoutDestination(const xmlNode *step, const char *destination)
{
    // Checks direct children only, like the XPath LayoutDestination/@value.
    for (xmlNode *child = step->children; child; child = child->next) {
        if (rawxml::named(child, "LayoutDestination") && attributeIs(child, "value", destination))
            return true;
    }
    return false;
}

bool namesScript(const xmlNode *step)
{
    for (const xmlNode *child = step->children; child; child = child->next) {
        if (rawxml::named(child, "Script"))
            return true;
    }
    return false;
}

// /FMPReport/File/ExternalDataSourcesCatalog/FileReference
bool isCatalogFileReference(const xmlNode *element)
{
    const xmlNode *catalog = element->parent;
    const xmlNode *file = catalog ? catalog->parent : nullptr;
    const xmlNode *report = file ? file->parent : nullptr;
    // FMPReport must be the document root, which matches the absolute path in the XPath version.
    return rawxml::named(catalog, "ExternalDataSourcesCatalog") && rawxml::named(file, "File")
        && rawxml::named(report, "FMPReport") && report->parent && report->parent->type == XML_DOCUMENT_NODE;
}

class IndirectionWalk
{
public:
    // Holds the shared document so the nodes it creates keep the document alive. hits must already
    // hold one list per category row.
    IndirectionWalk(const XmlNode &fileNode, QList<XmlNodeList> &hits)
        : m_document(fileNode.document().data())
        , m_hits(hits)
        , m_routes(walkRoutes())
    { }

    void visit(xmlNode *element)
    {
        if (rawxml::named(element, "Chunk"))
            visitChunk(element);
        else if (rawxml::named(element, "Step"))
            visitStep(element);
        else if (rawxml::named(element, "FileReference"))
            visitFileReference(element);
    }

private:
    // m_hits is indexed by category row, so it must be sized to the table before the walk starts.
    void hit(int row, xmlNode *element) { m_hits[row].append(XmlNode(element, m_document)); }

    void visitChunk(xmlNode *chunk)
    {
        if (!attributeIs(chunk, "type", "FunctionRef"))
            return;
        QList<int> matched;
        for (const xmlNode *child = chunk->children; child; child = child->next) {
            if (!isTextNode(child))
                continue;
            // fromRawData wraps the text for the lookup without copying it. Null content looks up
            // the empty name.
            const auto rows = m_routes.functionCategories.constFind(
                QByteArray::fromRawData(reinterpret_cast<const char *>(child->content),
                    child->content ? qsizetype(qstrlen(reinterpret_cast<const char *>(child->content))) : 0));
            if (rows == m_routes.functionCategories.constEnd())
                continue;
            // A chunk with several matching text children still counts only once per row.
            for (int row : rows.value()) {
                if (!matched.contains(row))
                    matched.append(row);
            }
        }
        // Sorting makes a chunk join its rows in table order.
        std::sort(matched.begin(), matched.end());
        for (int row : std::as_const(matched))
            hit(row, chunk);
    }

    void visitStep(xmlNode *step)
    {
        // A disabled step is skipped for every category, the path-list rows included, matching the
        // @enable='True' tests in the XPath.
        if (!attributeIs(step, "enable", "True"))
            return;
        const QList<IndirectionCategory> &categories = indirectionCategories();
        QList<int> matched;
        // A step without an id can still match the path-list categories below.
        if (const std::optional<QByteArray> id = attributeBytes(step, "id")) {
            for (int row : m_routes.stepCategories.value(*id)) {
                const IndirectionCategory &category = categories.at(row);
                switch (category.finder) {
                case IndirectionFinder::StepsByID:
                    matched.append(row);
                    break;
                case IndirectionFinder::StepsByIDAndLayoutDestination:
                    if (hasLayoutDestination(step, category.destination))
                        matched.append(row);
                    break;
                case IndirectionFinder::StepsByIDWithoutScript:
                    if (!namesScript(step))
                        matched.append(row);
                    break;
                default:
                    break;
                }
            }
        }
        if (!m_routes.pathListCategories.isEmpty() && holdsVariablePathList(step))
            matched.append(m_routes.pathListCategories);
        for (int row : std::as_const(matched))
            hit(row, step);
    }

    void visitFileReference(xmlNode *reference)
    {
        if (!isCatalogFileReference(reference))
            return;
        const std::optional<QByteArray> pathList = attributeBytes(reference, "pathList");
        // A missing pathList attribute, or one that does not start with '$', never matches.
        if (!pathList || !pathList->startsWith('$'))
            return;
        for (int row : m_routes.fileReferenceCategories)
            hit(row, reference);
    }

    std::shared_ptr<const XmlDocumentData> m_document;
    QList<XmlNodeList> &m_hits;
    const WalkRoutes &m_routes;
};

// Places per slice of hits when items are made in parallel.
constexpr qsizetype kItemSliceSize = 128;

} // namespace

QList<XmlNodeList> indirectionHitsByWalk(const XmlNode &fileNode)
{
    // Holds one empty list per category even for a null node, so callers can index by row without
    // checks.
    QList<XmlNodeList> hits(indirectionCategories().size());
    if (fileNode.isNull())
        return hits;
    const XmlDocument document = fileNode.document();
    xmlNode *root = document.isNull() ? nullptr : xmlDocGetRootElement(document.raw());
    if (!root)
        return hits;
    IndirectionWalk walk(fileNode, hits);
    // In document order, so each category's hits come in document order.
    forEachElementInDocumentOrder(root, [&walk](xmlNode *node) { walk.visit(node); });
    return hits;
}

BrowserItemList Calculations::generateIndirectionSourcesList(const XmlNodeList &nodes)
{
    const QList<IndirectionCategory> &categories = indirectionCategories();
    const qsizetype fileCount = nodes.size();
    // With a single file, the items carry no file name.
    const bool aggregate = fileCount >= 2;

    QStringList fileNames(fileCount);
    QList<QList<XmlNodeList>> hits(fileCount);
    // Each task writes only its own index in fileNames and hits, and both lists are sized
    // beforehand.
    Dispatch::concurrentForEach(static_cast<std::size_t>(fileCount), [&](std::size_t i) {
        const qsizetype file = static_cast<qsizetype>(i);
        fileNames[file] = xpathFirstStringValue(nodes.at(file), "/FMPReport/File/@name");
        hits[file] = indirectionHitsByWalk(nodes.at(file));
    });

    // One record per category and file, filled by the slices of its hits.
    struct Slice {
        qsizetype file;
        qsizetype category;
        qsizetype first;
        qsizetype end;
        BrowserItemList items;
    };
    QList<Slice> slices;
    // Category is the outer loop and file the inner one, so slices in order give each category's
    // hits file by file and, within a file, hit by hit.
    for (qsizetype category = 0; category < categories.size(); ++category) {
        for (qsizetype file = 0; file < fileCount; ++file) {
            const qsizetype count = hits.at(file).at(category).size();
            for (qsizetype first = 0; first < count; first += kItemSliceSize)
                slices.append({ file, category, first, std::min(count, first + kItemSliceSize), {} });
        }
    }
    // Each slice writes only its own items, while hits and fileNames are only read at this point.
    Dispatch::concurrentForEach(static_cast<std::size_t>(slices.size()), [&](std::size_t i) {
        Slice &slice = slices[static_cast<qsizetype>(i)];
        const XmlNodeList &found = hits.at(slice.file).at(slice.category);
        for (qsizetype hit = slice.first; hit < slice.end; ++hit) {
            BrowserItemPtr item = m_controller.browserItemForReferenceNode(found.at(hit));
            if (!item)
                continue;
            if (aggregate)
                item->detailData.insert(QStringLiteral("AGGREGATE_FileName"), fileNames.at(slice.file));
            slice.items.append(std::move(item));
        }
    });

    // The category items hold only a weak reference back to the controller.
    const std::weak_ptr<QueryController> self = m_controller.weak_from_this();
    QList<BrowserItemList> places(categories.size());
    // Appending the slices in list order keeps the file and hit order inside each category.
    for (const Slice &slice : std::as_const(slices))
        places[slice.category].append(slice.items);

    BrowserItemList list;
    BrowserItemList all;
    for (qsizetype category = 0; category < categories.size(); ++category) {
        all.append(places.at(category));
        list.append(BrowserItem::create(QString::fromUtf8(categories.at(category).itemName), QString(),
            categories.at(category).code, XmlNode(), self, places.at(category)));
    }
    // The summary item holds every category's items in table order, so a node found under two
    // categories appears twice.
    list.append(BrowserItem::create(
        QStringLiteral("All Indirection Sources"), QString(), XMLQueryType::standardFunction, XmlNode(), self, all));
    for (const BrowserItemPtr &item : std::as_const(list))
        item->detailData.insert(QStringLiteral("FIELDREFERENCES_ReferenceCount"), QString::number(item->childCount()));
    return list;
}

} // namespace vantrel
