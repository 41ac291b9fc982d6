/*
 * Builds the browser lists of aggregate queries, which span every loaded report. Per-file kinds
 * run one builder per document through Dispatch::concurrentForEach, then join the results in
 * largest-first file order. Each of those items is stamped with its file's name under
 * AGGREGATE_FileName. Cross-file kinds hand all document roots to the usage, references or
 * calculations builder in a single call.
 */
#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"

#include <vector>

namespace vantrel {

namespace {

using Q = XMLQueryType;

// The detail-data key each per-file item uses to carry the name of its report, taken from
// /FMPReport/File/@name.
const QString kAggregateFileNameKey = QStringLiteral("AGGREGATE_FileName");

// The parsed reports, largest first; every aggregate reads files in this order.
QList<XmlDocument> aggregateDocuments(const QueryController &controller)
{
    // Each file's xmlDocument is dereferenced directly, so every file reaching here must hold a
    // parsed document.
    QList<XmlDocument> documents;
    for (const XMLFileDataPtr &file : controller.filesLargestFirst())
        documents.append(*file->xmlDocument);
    return documents;
}

XmlNodeList documentNodes(const QList<XmlDocument> &documents)
{
    // Keeps the document order, so cross-file builders also see the largest report first.
    XmlNodeList nodes;
    nodes.reserve(documents.size());
    for (const XmlDocument &document : documents)
        nodes.append(document.node());
    return nodes;
}

QString fileNameOfDocument(const XmlDocument &document)
{
    return xpathFirstStringValue(document.node(), "/FMPReport/File/@name");
}

// A file without entries answers with a lone "No Found Items"; in a list
// over all files it adds nothing.
void dropLoneNoFoundItem(BrowserItemList &items)
{
    // Only a list of exactly one item is cleared. The null test keeps a null lone item from being
    // dereferenced.
    if (items.size() == 1 && items.first() && items.first()->code == Q::nothingfoundindicator)
        items.clear();
}

void stampFileName(const BrowserItemList &items, const QString &fileName)
{
    // Overwrites any file name already present. The map is copied, changed and handed back through
    // setDetailData rather than edited in place.
    for (const BrowserItemPtr &item : items) {
        DetailData data = item->detailData;
        data.insert(kAggregateFileNameKey, fileName);
        item->setDetailData(std::move(data));
    }
}

BrowserItemList buildAggregateItemsForFile(QueryController &controller, const XmlDocument &document, Q baseCode)
{
    const QString fileName = fileNameOfDocument(document);
    BrowserItemList items = controller.childrenForBrowserItem(document.node(), baseCode);
    dropLoneNoFoundItem(items);
    for (const BrowserItemPtr &item : items) {
        // An item with empty detail data gets the generator's data first; stamping alone would
        // leave a map holding only the file name.
        DetailData data = item->detailData.isEmpty() ? controller.detailDataGenerator().detailDataForBrowserItem(*item)
                                                     : item->detailData;
        data.insert(kAggregateFileNameKey, fileName);
        item->setDetailData(std::move(data));
    }
    return items;
}

BrowserItemList buildAggregateIndexedFieldsForFile(QueryController &controller, const XmlDocument &document)
{
    BrowserItemList items = controller.childrenForBrowserItem(document.node(), Q::indexedFields);
    dropLoneNoFoundItem(items);
    stampFileName(items, fileNameOfDocument(document));
    return items;
}

BrowserItemList buildAggregateLayoutObjectsForFile(QueryController &controller, const XmlDocument &document)
{
    // Selects every Object at any depth of the layout catalogue, except those that are direct
    // children of ParameterValues.
    const XmlNodeList nodes
        = xpathNodes(document.node(), "/FMPReport/File/LayoutCatalog//Object[not(parent::ParameterValues)]");
    BrowserItemList items = controller.namedBrowserItemsForNodes(nodes);
    controller.detailDataGenerator().populateLayoutObjectDetailData(items);
    stampFileName(items, fileNameOfDocument(document));
    return items;
}

// Runs one task per document concurrently; each writes only its own slot,
// and the slots are joined in document order once all have finished.
BrowserItemList runPerDocument(
    const QList<XmlDocument> &documents, const std::function<BrowserItemList(const XmlDocument &)> &task)
{
    // One slot per document, so no two tasks write the same slot. Example: documents giving 5, 0
    // and 2 items make a total of 7, with the first document's five leading. An empty document
    // list yields an empty result.
    std::vector<BrowserItemList> resultSlots(std::size_t(documents.size()));
    Dispatch::concurrentForEach(
        resultSlots.size(), [&](std::size_t i) { resultSlots[i] = task(documents[qsizetype(i)]); });
    qsizetype total = 0;
    for (const BrowserItemList &slot : resultSlots)
        total += slot.size();
    BrowserItemList joined;
    joined.reserve(total);
    for (const BrowserItemList &slot : resultSlots)
        joined.append(slot);
    return joined;
}

bool isPerFileListKind(Q code)
{
    switch (code) {
    case Q::tables_AGGREGATE:
    case Q::fieldsFlat_AGGREGATE:
    case Q::serializedFields_AGGREGATE:
    case Q::layouts_AGGREGATE:
    case Q::layoutsFlat_AGGREGATE:
    case Q::scripts_AGGREGATE:
    case Q::scriptsFlat_AGGREGATE:
    case Q::stepsFlat_AGGREGATE:
    case Q::customFunctions_AGGREGATE:
    case Q::relationships_AGGREGATE:
    case Q::tableOccurrences_AGGREGATE:
    case Q::fileReferences_AGGREGATE:
    case Q::accounts_AGGREGATE:
    case Q::privilegeSets_AGGREGATE:
    case Q::extendedPrivileges_AGGREGATE:
    case Q::customMenuSets_AGGREGATE:
    case Q::customMenus_AGGREGATE:
    case Q::valueLists_AGGREGATE:
    case Q::authorizedFileAccess_AGGREGATE:
    case Q::themes_AGGREGATE:
    case Q::externalReferencesOUT_AGGREGATE:
    case Q::externalReferencesIN_AGGREGATE:
    case Q::customMenuItems_AGGREGATE:
    case Q::unreferencedObjects_Fields_AGGREGATE:
    case Q::unreferencedObjects_Layouts_AGGREGATE:
    case Q::unreferencedObjects_CustomFunctions_AGGREGATE:
    case Q::unreferencedObjects_Scripts_AGGREGATE:
    case Q::unreferencedObjects_ValueLists_AGGREGATE:
    case Q::unreferencedObjects_TOs_AGGREGATE:
    case Q::predicates_AGGREGATE:
        return true;
    default:
        return false;
    }
}

bool isBrokenReferenceSubKind(Q code)
{
    switch (code) {
    case Q::brokenReferencesFields_AGGREGATE:
    case Q::brokenReferencesScripts_AGGREGATE:
    case Q::brokenReferencesLayouts_AGGREGATE:
    case Q::brokenReferencesTableOccurrences_AGGREGATE:
    case Q::brokenReferencesPrivilegeSets_AGGREGATE:
    case Q::brokenReferencesCustomFunctions_AGGREGATE:
    case Q::brokenReferencesAll_AGGREGATE:
        return true;
    default:
        return false;
    }
}

} // namespace

BrowserItemList QueryController::buildAggregateBrowserItemList(XMLQueryType code)
{
    // Items keep this weak reference back to the controller. It is empty unless the controller is
    // owned by a shared_ptr.
    const std::weak_ptr<QueryController> self = weak_from_this();

    if (isPerFileListKind(code)) {
        const QList<XmlDocument> documents = aggregateDocuments(*this);
        // The per-file code that childrenForBrowserItem answers for each document.
        const Q baseCode = baseQueryType(code);
        // The five unreferenced-object kinds and themes first build a set or index spanning all
        // files, on the calling thread.
        switch (code) {
        case Q::unreferencedObjects_Fields_AGGREGATE:
            references().buildUniversalFieldReferenceSet();
            break;
        case Q::unreferencedObjects_Layouts_AGGREGATE:
            references().buildUniversalLayoutReferenceSet();
            break;
        case Q::unreferencedObjects_Scripts_AGGREGATE:
            references().buildUniversalScriptReferenceSet();
            break;
        case Q::unreferencedObjects_ValueLists_AGGREGATE:
            references().buildUniversalValueListReferenceSet();
            break;
        case Q::unreferencedObjects_TOs_AGGREGATE:
            references().buildUniversalTOReferenceSet();
            break;
        case Q::themes_AGGREGATE:
            references().buildUniversalIndexForThemeStyles();
            break;
        default:
            break;
        }
        // The tasks only read the caches above; nothing they share is
        // written after the fan-out.
        return runPerDocument(documents, [this, baseCode](const XmlDocument &document) {
            return buildAggregateItemsForFile(*this, document, baseCode);
        });
    }

    switch (code) {
    case Q::indexedFields_AGGREGATE:
        return runPerDocument(aggregateDocuments(*this),
            [this](const XmlDocument &document) { return buildAggregateIndexedFieldsForFile(*this, document); });
    case Q::layoutObjectsFlat_AGGREGATE:
        return runPerDocument(aggregateDocuments(*this),
            [this](const XmlDocument &document) { return buildAggregateLayoutObjectsForFile(*this, document); });
    case Q::standardSteps_AGGREGATE:
        // These builders receive every document root in one call, largest first, instead of one
        // task per document.
        return usage().buildBrowserItemListForStandardScriptSteps(documentNodes(aggregateDocuments(*this)));
    case Q::pluginScriptSteps_AGGREGATE:
        return usage().buildBrowserItemListForPluginScriptSteps(documentNodes(aggregateDocuments(*this)));
    case Q::standardFunctions_AGGREGATE:
        // buildBrowserItemListForFunctions returns a pair. Standard functions take first from the
        // default call; plugin functions pass true and take second.
        return usage().buildBrowserItemListForFunctions(documentNodes(aggregateDocuments(*this))).first;
    case Q::pluginFunctions_AGGREGATE:
        return usage().buildBrowserItemListForFunctions(documentNodes(aggregateDocuments(*this)), true).second;
    case Q::globalVariables_AGGREGATE:
        return usage().buildBrowserItemListForGlobalVariables(documentNodes(aggregateDocuments(*this)));
    case Q::brokenReferences_AGGREGATE:
        return references().buildBrowserItemListForBrokenReferences(documentNodes(aggregateDocuments(*this)));
    case Q::calculations_AGGREGATE:
        return calculations().buildBrowserItemListForCalculations(documentNodes(aggregateDocuments(*this)), true);
    case Q::indirectionSources_AGGREGATE:
        return calculations().generateIndirectionSourcesList(documentNodes(aggregateDocuments(*this)));
    case Q::freeformTextSearch_AGGREGATE:
        // Free-form search gives an empty list here.
        return {};
    case Q::unreferencedObjects_AGGREGATE:
        // Each of the six children carries a sub-kind that isPerFileListKind accepts, so opening
        // one comes back through the per-file branch above.
        return {
            BrowserItem::create(QStringLiteral("Fields"), Q::unreferencedObjects_Fields_AGGREGATE, {}, self),
            BrowserItem::create(QStringLiteral("Layouts"), Q::unreferencedObjects_Layouts_AGGREGATE, {}, self),
            BrowserItem::create(
                QStringLiteral("Custom Functions"), Q::unreferencedObjects_CustomFunctions_AGGREGATE, {}, self),
            BrowserItem::create(QStringLiteral("Scripts"), Q::unreferencedObjects_Scripts_AGGREGATE, {}, self),
            BrowserItem::create(QStringLiteral("Value Lists"), Q::unreferencedObjects_ValueLists_AGGREGATE, {}, self),
            BrowserItem::create(QStringLiteral("Table Occurrences"), Q::unreferencedObjects_TOs_AGGREGATE, {}, self),
        };
    default:
        break;
    }

    if (isBrokenReferenceSubKind(code))
        return { BrowserItem::create(QStringLiteral("NOT IMPLEMENTED YET"), Q::tobeimplemented, {}, {}) };
    // Any other code yields a single error item, so from here the caller always gets a non-empty
    // list.
    return { BrowserItem::create(QStringLiteral("SHOULD NEVER HAPPEN"), Q::error, {}, self) };
}

} // namespace vantrel
