/*
 * Works out, for one browser item, how its children are computed and shaped before the window
 * applies them. The small predicates sort query kinds into groups. computePull sends report cards,
 * the call chain graph and log rows to their own engine calls, and every other kind through the
 * controller's dispatcher, where the list may be numbered and sorted. Each child of whatever list
 * comes back then gets its detail data completed concurrently, so the detail page can be built
 * from it later.
 */
#include "query/pullchildren.h"

#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "platform/dispatch.h"
#include "query/querycontroller.h"

namespace vantrel {

namespace {

using K = XMLQueryType;

// The key that holds a child's 1-based position in the engine's list. A child whose detail data
// holds only this key still counts as having no data of its own.
const QString kImportOrdinal = QStringLiteral("COMMON_ImportOrdinal");

// Compares the kinds' underlying values, so a range takes in every kind whose value lies between
// first and last, both ends included.
bool inRange(K kind, K first, K last)
{
    return queryTypeValue(kind) >= queryTypeValue(first) && queryTypeValue(kind) <= queryTypeValue(last);
}

} // namespace

// Kinds listed here skip both the ordinal numbering and the name sort in computePull's default
// route.
bool isFixedOrderKind(XMLQueryType kind)
{
    switch (kind) {
    case K::aggregates:
    case K::file:
    case K::table:
    case K::tableField:
    case K::layout:
    case K::layoutSeparator:
    case K::layoutTrigger:
    case K::layoutObjectTrigger:
    case K::themeDefaultStyle:
    case K::themeCustomStyle:
    case K::script:
    case K::scriptSeparator:
    case K::step:
    case K::customFunction:
    case K::account:
    case K::privilegeSet:
    case K::extendedPrivilege:
    case K::customMenuSet:
    case K::customMenu:
    case K::valueList:
    case K::valueListField:
    case K::valueListRemote:
    case K::relationship:
    case K::relationshipA:
    case K::relationshipB:
    case K::tableOccurrence:
    case K::layoutObjectFlat:
    case K::layoutObject_Hierarchy:
    case K::unreferencedObjects:
    case K::calculations:
    case K::calculations_AGGREGATE:
        return true;
    default:
        break;
    }
    // The four spans take in whole runs of kinds without naming each one, so any kind whose value
    // falls inside one of them is fixed-order too.
    return inRange(kind, K::tableFieldText, K::tableFieldContainer)
        || inRange(kind, K::tableFieldTextSHADOW, K::tableFieldSHADOW)
        || inRange(kind, K::layoutObject, K::layoutObjectWebViewer)
        || inRange(kind, K::topCallStatsLog, K::topCallStatsLogGroup_Element);
}

bool isAlwaysPulledKind(XMLQueryType kind) { return kind == K::aggregates || kind == K::files; }

bool isResultPageKind(XMLQueryType kind)
{
    return kind == K::scriptCallChainVisual || kind == K::reportCard || kind == K::reportCard_AGGREGATE;
}

bool isPlaceholderKind(XMLQueryType kind) { return kind == K::nothingfoundindicator || kind == K::loadingplaceholder; }

bool isFreeformSearchKind(XMLQueryType kind)
{
    return kind == K::freeformTextSearch || kind == K::freeformTextSearch_AGGREGATE;
}

QString resultsTemplateForKind(XMLQueryType kind)
{
    if (kind == K::scriptCallChainVisual)
        return QStringLiteral("CallChainNodeGraph");
    if (kind == K::reportCard || kind == K::reportCard_AGGREGATE)
        return QStringLiteral("ReportCard");
    return {};
}

void completeDetailData(BrowserItem &child, QueryController &controller)
{
    // Data that is empty, or holds only the ordinal computePull inserted, has not been filled yet.
    // Anything more is left untouched.
    const bool needsData
        = child.detailData.isEmpty() || (child.detailData.size() == 1 && child.detailData.contains(kImportOrdinal));
    if (!needsData)
        return;
    // The child's existing entries, at most the ordinal, are the base the generator's data is
    // merged into, and the child is written once at the end.
    DetailData data = child.detailData;
    mergeDictionary(data, controller.detailDataForBrowserItem(child));
    child.detailData = std::move(data);
}

void completeDetailDataOfAll(const BrowserItemList &children, QueryController &controller)
{
    if (children.isEmpty())
        return;
    // Each index touches a different child, so the workers never write the same item. The
    // controller is only used through its const detail-data call.
    Dispatch::concurrentForEach(
        size_t(children.size()), [&](size_t index) { completeDetailData(*children.at(qsizetype(index)), controller); });
}

PullResult computePull(const BrowserItem &item, QueryController &controller, const PullProgress &progress)
{
    PullResult result;
    switch (item.code) {
    // The aggregate card covers every file that has a non-null parsed document, taken largest
    // first, as one node list.
    case K::reportCard_AGGREGATE: {
        XmlNodeList documents;
        for (const XMLFileDataPtr &file : controller.filesLargestFirst()) {
            if (file->xmlDocument && !file->xmlDocument->isNull())
                documents.append(file->xmlDocument->node());
        }
        // An empty text, whether from a cancellation or from a document JSON cannot carry, leaves
        // children without a value, so the item keeps its current children. The empty text is
        // still stored.
        auto [items, json] = controller.reportCardForNodes(documents, progress);
        // A cancelled report card leaves the item unpulled.
        if (!json.isEmpty())
            result.children = std::move(items);
        result.resultsJSONContent = std::move(json);
        break;
    }
    case K::reportCard:
        // A report card item without a node gives an empty result: no children and no text.
        if (item.xmlNode) {
            auto [items, json] = controller.reportCardForNodes({ item.xmlNode }, progress);
            if (!json.isEmpty())
                result.children = std::move(items);
            result.resultsJSONContent = std::move(json);
        }
        break;
    case K::scriptCallChainVisual:
        // The scripts of the graph, in the order the engine sorted them.
        if (item.xmlNode) {
            auto [items, json] = controller.usage().buildScriptCallNodeTree(item.xmlNode);
            result.children = std::move(items);
            result.resultsJSONContent = std::move(json);
        }
        break;
    case K::topCallStatsLogRow:
        // A log line's children are the elements its target names, found by
        // the line's index; without a readable index they stay as they are.
        if (const std::optional<qint64> index = parseStrictInteger(item.detailData.value(kImportOrdinal)))
            result.children = controller.browserItemsForTopCallStatsLine(*index);
        break;
    default: {
        // Every other kind goes through the dispatcher's routes.
        BrowserItemList children = controller.childrenForBrowserItem(item.xmlNode, item.code);
        if (!isFixedOrderKind(item.code)) {
            // For example, children returned as C, A, B get ordinals 1, 2, 3. After the sort to A,
            // B, C they read 2, 3, 1, which still records the engine's order.
            for (qsizetype j = 0; j < children.size(); ++j)
                children.at(j)->detailData.insert(kImportOrdinal, QString::number(j + 1));
            // Kinds that keep DDR order get ordinals but are not sorted, and sortedByName stays
            // false.
            if (!preservesDDROrder(item.code)) {
                stableSortByLocalizedName(children, [](const BrowserItemPtr &child) { return child->name; });
                result.sortedByName = true;
            }
        }
        result.children = std::move(children);
        break;
    }
    }
    // Only a list that was actually produced is completed; a result with no children value skips
    // this step.
    if (result.children)
        completeDetailDataOfAll(*result.children, controller);
    return result;
}

} // namespace vantrel
