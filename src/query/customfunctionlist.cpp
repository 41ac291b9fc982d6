/*
 * Builds browser items for a report's custom functions, each already carrying its details and
 * fixed children. The list builder finds every CustomFunction definition, counts CustomFunctionRef
 * chunks across the whole document, and passes each definition with those counts to
 * customFunctionBrowserItem. Calls are keyed by trimmed, case-folded name, so the count matches a
 * function's name however the call was written.
 */
#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "model/descendantelements.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

// FileMaker resolves function names without regard to case or surrounding
// blanks; counting the calls the same way keeps a function's use count in
// step with the unreferenced-objects list.
QString callKey(const QString &name) { return name.trimmed().toCaseFolded(); }

} // namespace

BrowserItemList QueryController::buildBrowserItemListForCustomFunctions(const XmlNode &node)
{
    if (node.isNull())
        return {};
    // The path is absolute, so the node only chooses which report's catalog is read.
    const XmlNodeList definitions = xpathNodes(node, "/FMPReport/File/CustomFunctionCatalog/CustomFunction");
    if (definitions.isEmpty())
        return {};
    QHash<QString, int> callCounts;
    // Counts cover the node's whole document, not just the part below node. Example: "  MyFunc "
    // and "myfunc" both add one to the count for "myfunc".
    for (const XmlNode &call : chunksBelow(node.document().node(), { "CustomFunctionRef" }))
        ++callCounts[callKey(call.stringValue())];
    BrowserItemList items;
    items.reserve(definitions.size());
    for (const XmlNode &definition : definitions)
        items.append(customFunctionBrowserItem(definition, callCounts));
    return items;
}

BrowserItemPtr QueryController::customFunctionBrowserItem(
    const XmlNode &definition, const QHash<QString, int> &callCounts)
{
    // The definition's name attribute is both the item's title and the key used to look up its
    // call count.
    const QString name = attributeValue(definition, "name");
    auto item = BrowserItem::create(name, XMLQueryType::customFunction, definition, weak_from_this());
    // Availability is "All Accounts" only when visible is exactly "True"; any other value,
    // including a missing one, gives "Full Access Only". Appearances is 0 when no call matches the
    // name.
    const DetailData own {
        { QStringLiteral("COMMON_FMPID"), attributeValue(definition, "id") },
        { QStringLiteral("CUSTOMFUNCTION_Parameters"), spaceAfterSemicolons(attributeValue(definition, "parameters")) },
        { QStringLiteral("CUSTOMFUNCTION_ParameterCount"), attributeValue(definition, "functionArity") },
        { QStringLiteral("CUSTOMFUNCTION_Calculation"), xpathFirstStringValue(definition, "./Calculation") },
        { QStringLiteral("CUSTOMFUNCTION_Availability"),
            attributeValue(definition, "visible") == QLatin1String("True") ? QStringLiteral("All Accounts")
                                                                           : QStringLiteral("Full Access Only") },
        { QStringLiteral("STANDARDFUNCTION_Appearances"), QString::number(callCounts.value(callKey(name))) },
    };
    DetailData data = detailDataGenerator().functionFlagDetailData(definition);
    // The item's own keys are merged into the function-flag data, and the combined dictionary
    // becomes the item's detail data.
    mergeDictionary(data, own);
    item->setDetailData(std::move(data));
    // Children and details are filled here, and detailsPulled is set, so the item needs nothing
    // fetched later.
    item->setChildren(batchChildrenForXMLQuery(XMLQueryType::customFunction, definition));
    item->detailsPulled = true;
    return item;
}

} // namespace vantrel
