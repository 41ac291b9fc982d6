/*
 * Picks, for each browser-item kind, how that item's children are produced, and produces them. A
 * compile-time table assigns every query kind one ChildrenRoute. childrenForBrowserItem looks up
 * the route and hands off to the matching source: a fixed sub-category table, an aggregate list,
 * an XPath list with an optional after-step, a builder method, a reference query, a
 * rule/call/unreferenced query or the top-call-stats query. NoChildren kinds return an empty list,
 * and Unimplemented kinds log a line and return one placeholder item. Every other route that
 * yields nothing returns a single "nothing found" item instead. The XPath routes live in their own
 * table, keyed by parent kind.
 */
#include "query/querycontroller.h"

#include "model/elementkinds.h"
#include "model/querytypepresentation.h"
#include "platform/logging.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace vantrel {

namespace {

using K = XMLQueryType;

// The route of every kind, written as lists and checked at compile time:
// each of the 309 kinds sits in exactly one list.
struct RouteTable {
    // Indexed by the kind's integer value. Entries stay value-initialised until add sets them, and
    // complete() rejects the table if any slot is left unset.
    std::array<ChildrenRoute, kXMLQueryTypeCount> routes {};
    // Marks which kinds have been given a route, so that gaps and repeats can both be detected.
    std::array<bool, kXMLQueryTypeCount> assigned {};
    // add overwrites the route of a repeated kind, so without this count a kind listed twice would
    // silently take whichever list came last.
    int conflicts = 0;
    // Per-route totals, indexed by the route's underlying value, with one slot for each of the
    // nine routes used in makeRouteTable. The static_asserts below pin each total.
    std::array<int, 9> counts {};

    // Runs at compile time. Each kind marks its slot, stores the route and bumps that route's
    // total. A kind already marked bumps conflicts instead of being skipped.
    constexpr void add(ChildrenRoute route, std::initializer_list<K> kinds)
    {
        for (K kind : kinds) {
            const auto index = static_cast<std::size_t>(kind);
            if (assigned[index])
                ++conflicts;
            assigned[index] = true;
            routes[index] = route;
            ++counts[static_cast<std::size_t>(route)];
        }
    }
    // True only when every kind has a route and none was listed twice. Because static_assert uses
    // it, a new enumerator missing from all the lists stops the build.
    constexpr bool complete() const
    {
        for (bool done : assigned) {
            if (!done)
                return false;
        }
        return conflicts == 0;
    }
};

// Every kind must appear in exactly one add call. Moving a kind between lists means editing the
// two matching count asserts below.
constexpr RouteTable makeRouteTable()
{
    RouteTable t;
    // Kinds whose children are a fixed table of sub-category rows, built by
    // batchChildrenForXMLQuery from the kind and node.
    t.add(ChildrenRoute::FixedList,
        { K::aggregates, K::file, K::table, K::tableField, K::tableFieldText, K::tableFieldNumber, K::tableFieldDate,
            K::tableFieldTime, K::tableFieldTimeStamp, K::tableFieldCalculation, K::tableFieldSummary,
            K::tableFieldContainer, K::tableFieldTextSHADOW, K::tableFieldNumberSHADOW, K::tableFieldDateSHADOW,
            K::tableFieldTimeSHADOW, K::tableFieldTimeStampSHADOW, K::tableFieldCalculationSHADOW,
            K::tableFieldSummarySHADOW, K::tableFieldContainerSHADOW, K::tableFieldSHADOW, K::layout,
            K::layoutSeparator, K::layoutObject, K::layoutObjectOther, K::layoutObjectField, K::layoutObjectGroupButton,
            K::layoutObjectLine, K::layoutObjectRect, K::layoutObjectRRect, K::layoutObjectOval, K::layoutObjectText,
            K::layoutObjectPortal, K::layoutObjectExternalObject, K::layoutObjectTabControl, K::layoutObjectTabPanel,
            K::layoutObjectSlideControl, K::layoutObjectSlidePanel, K::layoutObjectButtonObj, K::layoutObjectPopover,
            K::layoutObjectPopoverButton, K::layoutObjectButtonBar, K::layoutObjectGraphic, K::layoutObjectChart,
            K::layoutObjectWebViewer, K::layoutTrigger, K::layoutObjectTrigger, K::themeDefaultStyle,
            K::themeCustomStyle, K::script, K::scriptSeparator, K::step, K::customFunction, K::account, K::privilegeSet,
            K::extendedPrivilege, K::customMenuSet, K::customMenu, K::valueList, K::valueListField, K::valueListRemote,
            K::relationship, K::relationshipA, K::relationshipB, K::tableOccurrence, K::layoutObjectFlat,
            K::unreferencedObjects, K::predicate });
    // All-files kinds, built by buildAggregateBrowserItemList, which is given only the kind and
    // not the node.
    t.add(ChildrenRoute::Aggregate,
        { K::tables_AGGREGATE, K::fieldsFlat_AGGREGATE, K::serializedFields_AGGREGATE, K::indexedFields_AGGREGATE,
            K::layouts_AGGREGATE, K::layoutsFlat_AGGREGATE, K::layoutObjectsFlat_AGGREGATE, K::scripts_AGGREGATE,
            K::scriptsFlat_AGGREGATE, K::stepsFlat_AGGREGATE, K::standardSteps_AGGREGATE,
            K::standardFunctions_AGGREGATE, K::pluginFunctions_AGGREGATE, K::customFunctions_AGGREGATE,
            K::relationships_AGGREGATE, K::tableOccurrences_AGGREGATE, K::fileReferences_AGGREGATE,
            K::accounts_AGGREGATE, K::privilegeSets_AGGREGATE, K::extendedPrivileges_AGGREGATE,
            K::customMenuSets_AGGREGATE, K::customMenus_AGGREGATE, K::valueLists_AGGREGATE,
            K::authorizedFileAccess_AGGREGATE, K::themes_AGGREGATE, K::externalReferencesOUT_AGGREGATE,
            K::externalReferencesIN_AGGREGATE, K::brokenReferences_AGGREGATE, K::freeformTextSearch_AGGREGATE,
            K::pluginScriptSteps_AGGREGATE, K::globalVariables_AGGREGATE, K::customMenuItems_AGGREGATE,
            K::unreferencedObjects_AGGREGATE, K::unreferencedObjects_Fields_AGGREGATE,
            K::unreferencedObjects_Layouts_AGGREGATE, K::unreferencedObjects_CustomFunctions_AGGREGATE,
            K::unreferencedObjects_Scripts_AGGREGATE, K::unreferencedObjects_ValueLists_AGGREGATE,
            K::unreferencedObjects_TOs_AGGREGATE, K::calculations_AGGREGATE, K::indirectionSources_AGGREGATE,
            K::predicates_AGGREGATE });
    // Leaves, greyed rows and placeholders. childrenForBrowserItem returns an empty list for these
    // without adding the nothing-found item.
    t.add(ChildrenRoute::NoChildren,
        { K::file_DAMAGED, K::file_GRANDTOTAL, K::tables_Grey, K::layouts_Grey, K::themes_Grey, K::scripts_Grey,
            K::customFunctions_Grey, K::accounts_Grey, K::privilegeSets_Grey, K::extendedPrivileges_Grey,
            K::customMenuSets_Grey, K::customMenus_Grey, K::menuItem, K::valueLists_Grey, K::relationships_Grey,
            K::tableOccurrences_Grey, K::serializedFields_Grey, K::indexedFields_Grey, K::fileReferences_Grey,
            K::authorizedFileAccess_Grey, K::inboundAuthorization, K::outboundAuthorization, K::nothingfoundindicator,
            K::loadingplaceholder, K::tobeimplemented, K::comment, K::freeformTextSearch });
    // Kinds that log an UNIMPLEMENTED PULL line and show a single placeholder child.
    t.add(ChildrenRoute::Unimplemented,
        { K::report, K::fileTrigger, K::standardFunction_AGGREGATE, K::standardStep_AGGREGATE,
            K::pluginFunction_AGGREGATE, K::pluginScriptStep_AGGREGATE, K::brokenReferencesFields_AGGREGATE,
            K::brokenReferencesScripts_AGGREGATE, K::brokenReferencesLayouts_AGGREGATE,
            K::brokenReferencesTableOccurrences_AGGREGATE, K::brokenReferencesPrivilegeSets_AGGREGATE,
            K::brokenReferencesCustomFunctions_AGGREGATE, K::brokenReferencesAll_AGGREGATE, K::brokenReference,
            K::brokenReference_AGGREGATE, K::files, K::tableFieldIndexed, K::tableField_Reference,
            K::scriptCallChainVisual, K::stepsFlat_Grey, K::standardStep, K::standardFunction, K::pluginFunction,
            K::pluginScriptStep, K::rules, K::serializedField, K::externalReferencesOUT, K::externalReferencesIN,
            K::tableFields_IndexingReferences, K::optionReference, K::brokenReferencesFields,
            K::brokenReferencesScripts, K::brokenReferencesLayouts, K::brokenReferencesTableOccurrences,
            K::brokenReferencesPrivilegeSets, K::brokenReferencesCustomFunctions, K::brokenReferencesAll, K::error,
            K::undefined, K::scriptsFlat_Grey, K::scriptFlat, K::layoutsFlat_Grey, K::layoutFlat,
            K::layoutObjectsFlat_Grey, K::fieldsFlat_Grey, K::fieldFlat, K::globalVariable, K::globalVariable_AGGREGATE,
            K::customMenuItems_Grey, K::reportCard, K::reportCard_AGGREGATE, K::topCallStatsLog_Grey,
            K::topCallStatsLogRow, K::topCallStatsLogCollection, K::topCallStatsLogGroup, K::topCallStatsLogGroup_Flat,
            K::topCallStatsLogGroup_Sample, K::topCallStatsLogGroup_Operation, K::topCallStatsLogGroup_UserName,
            K::topCallStatsLogGroup_Machine, K::topCallStatsLogGroup_IPAddress, K::topCallStatsLogGroup_Client,
            K::topCallStatsLogGroup_Target, K::topCallStatsLogGroup_Element, K::calculation, K::calculation_AGGREGATE,
            K::diffDocumentaryLine, K::fileOptions, K::predicate_AGGREGATE });
    // Each kind here also needs a row in kXPathLists. Without one, xpathListRoute finds nothing
    // and the item shows only the nothing-found row.
    t.add(ChildrenRoute::XPathList,
        { K::tables, K::tableFields, K::layouts, K::layoutGroup, K::layoutFieldReferences, K::layoutScriptReferences,
            K::layoutTableOccurrences, K::themes, K::themeCustomStyles, K::scripts, K::scriptGroup, K::stepsFlat,
            K::accounts, K::privilegeSets, K::tableRules, K::valueListRules, K::extendedPrivileges, K::customMenuSets,
            K::customMenus, K::menuItems, K::valueLists, K::relationships, K::serializedFields, K::fileReferences,
            K::fieldReferences, K::fieldsFlat, K::customMenuItems, K::predicates });
    // Each kind here needs a case in builderChildren. One without a case falls to its default, an
    // empty list, and shows the nothing-found row.
    t.add(ChildrenRoute::Builder,
        { K::layoutObjects, K::layoutObjectsFlat, K::theme, K::steps, K::indexedFields, K::tableOccurrences,
            K::standardSteps, K::pluginScriptSteps, K::customFunctions, K::standardFunctions, K::pluginFunctions,
            K::globalVariables, K::brokenReferences, K::calculations, K::indirectionSources });
    // Passed with their node and kind to references().elementReferenceQuery.
    t.add(ChildrenRoute::ElementReference,
        { K::layoutTableOccurrence, K::tableSpecificTableOccurrences, K::tableOccurrenceRelationships, K::fileReference,
            K::references, K::reference, K::referencesDefault, K::fieldReference, K::scriptReference,
            K::tableFields_OnLayouts, K::tableFields_LayoutReferences, K::tableFields_ScriptReferences,
            K::tableFields_FieldReferences, K::tableFields_ValueListReferences,
            K::tableFields_RelationshipGraphReferences, K::tableFields_OtherReferences, K::tableFields_AllReferences,
            K::layoutObject_SubReferences, K::layoutObject_Hierarchy, K::step_SubReferences, K::step_Hierarchy,
            K::relationship_SubReferences, K::script_SubReferences, K::valueList_SubReferences,
            K::tableFields_SubReferences, K::predicate_SubReferences, K::predicate_Hierarchy });
    // Sent to references().ruleCallAndUnreferencedQuery, except calledByScripts, which
    // childrenForBrowserItem sends to the usage cache.
    t.add(ChildrenRoute::RuleCallUnreferenced,
        { K::layoutTriggers, K::callsScripts, K::calledByScripts, K::callsFunctions, K::calledByFunctions,
            K::familyFunctions, K::layoutRules, K::scriptRules, K::tableRule, K::layoutRule, K::scriptRule,
            K::valueListRule, K::privilegeSetExtendedPrivileges, K::authorizedFileAccess, K::scriptsFlat,
            K::layoutsFlat, K::unreferencedObjects_Fields, K::unreferencedObjects_Layouts,
            K::unreferencedObjects_CustomFunctions, K::unreferencedObjects_Scripts, K::unreferencedObjects_ValueLists,
            K::unreferencedObjects_TOs });
    // Handled by topCallStatsQuery. Unlike the node-based routes, it is called even when the node
    // is null.
    t.add(ChildrenRoute::TopCallStats,
        { K::topCallStatsLog, K::topCallStatsLog_AGGREGATE, K::topCallStatsLogCollection_Flat,
            K::topCallStatsLogCollection_Sample, K::topCallStatsLogCollection_Operation,
            K::topCallStatsLogCollection_UserName, K::topCallStatsLogCollection_Machine,
            K::topCallStatsLogCollection_IPAddress, K::topCallStatsLogCollection_Client,
            K::topCallStatsLogCollection_Target, K::topCallStatsLogCollection_Element });
    return t;
}

// constexpr so that the static_asserts can read it; at run time the lookup is a plain array index.
constexpr RouteTable kRouteTable = makeRouteTable();
static_assert(kRouteTable.complete(), "every kind takes exactly one children route");
// Example: moving one kind from Unimplemented to Builder means changing 69 to 68 here and 15 to 16
// below, or the build fails.
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::FixedList)] == 68);
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::Aggregate)] == 42);
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::NoChildren)] == 27);
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::Unimplemented)] == 69);
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::XPathList)] == 28);
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::Builder)] == 15);
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::ElementReference)] == 27);
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::RuleCallUnreferenced)] == 22);
static_assert(kRouteTable.counts[static_cast<std::size_t>(ChildrenRoute::TopCallStats)] == 11);

// What follows an XPath list.
enum class AfterList : std::uint8_t {
    // Items are returned exactly as browserItemsForXPath made them.
    Nothing,
    Reclassify, // groups, separators and typed variants get their own kinds
    CustomStyleDetails, // fillCustomStyleDetailData over the list
    SerializedDetails, // detail data as serialized fields, then reclassify
    Dereference, // each reference item points at the element it names
};

// Ties a parent kind to the XPath evaluated against that item's node, the kind each hit is given,
// and the step run afterwards. Paths starting with "/FMPReport" are absolute, so the node only
// supplies the document; "./" and ".//" paths search from the clicked node itself.
struct XPathListRoute {
    K kind;
    const char *xpath;
    K childKind;
    AfterList after;
};

// Layouts and scripts select both elements and groups under one child kind and rely on Reclassify
// to tell them apart. serializedFields matches the Serial element and climbs two levels, so each
// hit is its Field. ".//@table/.." yields each element below the node that carries a table
// attribute. If a kind had two rows, xpathListRoute would use the first.
constexpr XPathListRoute kXPathLists[] = {
    { K::tables, "/FMPReport/File/BaseTableCatalog/BaseTable", K::table, AfterList::Nothing },
    { K::tableFields, "./FieldCatalog/Field", K::tableField, AfterList::Nothing },
    { K::layouts, "/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog/Group", K::layout,
        AfterList::Reclassify },
    { K::layoutGroup, "./Layout | ./Group", K::layout, AfterList::Reclassify },
    { K::layoutFieldReferences, ".//Field", K::fieldReference, AfterList::Nothing },
    { K::layoutScriptReferences, ".//Script", K::scriptReference, AfterList::Nothing },
    { K::layoutTableOccurrences, ".//@table/..", K::layoutTableOccurrence, AfterList::Nothing },
    { K::themes, "/FMPReport/File/ThemeCatalog/Theme", K::theme, AfterList::Nothing },
    { K::themeCustomStyles, "./CustomStyles/Style", K::themeCustomStyle, AfterList::CustomStyleDetails },
    { K::scripts, "/FMPReport/File/ScriptCatalog/Script | /FMPReport/File/ScriptCatalog/Group", K::script,
        AfterList::Reclassify },
    { K::scriptGroup, "./Script | ./Group", K::script, AfterList::Reclassify },
    { K::stepsFlat, "/FMPReport/File/ScriptCatalog/descendant::Step", K::step, AfterList::Nothing },
    { K::accounts, "/FMPReport/File/AccountCatalog/Account", K::account, AfterList::Nothing },
    { K::privilegeSets, "/FMPReport/File/PrivilegesCatalog/PrivilegeSet", K::privilegeSet, AfterList::Nothing },
    { K::tableRules, "./Records/TableList/BaseTable", K::tableRule, AfterList::Nothing },
    { K::valueListRules, "./ValueLists/ValueListList/ValueList", K::valueListRule, AfterList::Nothing },
    { K::extendedPrivileges, "/FMPReport/File/ExtendedPrivilegeCatalog/ExtendedPrivilege", K::extendedPrivilege,
        AfterList::Nothing },
    { K::customMenuSets, "/FMPReport/File/CustomMenuSetCatalog/CustomMenuSet", K::customMenuSet, AfterList::Nothing },
    { K::customMenus, "/FMPReport/File/CustomMenuCatalog/CustomMenu", K::customMenu, AfterList::Nothing },
    { K::menuItems, "./MenuItemList/MenuItem", K::menuItem, AfterList::Nothing },
    { K::valueLists, "/FMPReport/File/ValueListCatalog/ValueList", K::valueList, AfterList::Reclassify },
    { K::relationships, "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship", K::relationship,
        AfterList::Nothing },
    { K::serializedFields, "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field/AutoEnter/Serial/../..",
        K::serializedField, AfterList::SerializedDetails },
    { K::fileReferences,
        "/FMPReport/File/ExternalDataSourcesCatalog/FileReference | "
        "/FMPReport/File/ExternalDataSourcesCatalog/OdbcDataSource",
        K::fileReference, AfterList::Nothing },
    { K::fieldReferences, ".//Field", K::fieldReference, AfterList::Dereference },
    { K::fieldsFlat, "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field", K::tableField,
        AfterList::Nothing },
    { K::customMenuItems, "/FMPReport/File/CustomMenuCatalog/CustomMenu/MenuItemList/MenuItem", K::menuItem,
        AfterList::Nothing },
    { K::predicates, "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/JoinPredicateList/JoinPredicate",
        K::predicate, AfterList::Nothing },
};
// Equals the number of kinds on the XPathList route. This shows only that the counts agree, not
// that every one of those kinds has a row.
static_assert(std::size(kXPathLists) == 28);

// Linear search in table order; null when the kind has no row.
const XPathListRoute *xpathListRoute(K kind)
{
    for (const XPathListRoute &route : kXPathLists) {
        if (route.kind == kind)
            return &route;
    }
    return nullptr;
}

} // namespace

// A value outside the enum's range, such as -1, maps to Unimplemented rather than indexing past
// the array.
ChildrenRoute childrenRouteForKind(XMLQueryType code)
{
    const int value = queryTypeValue(code);
    if (value < 0 || value >= kXMLQueryTypeCount)
        return ChildrenRoute::Unimplemented;
    return kRouteTable.routes[static_cast<std::size_t>(value)];
}

// The line names the kind and points at childrenForBrowserItem, with the basic right arrow between
// the parts.
QString unimplementedPullLine(XMLQueryType code)
{
    const QString arrow = arrowGlyph(DisplayArrows::BasicRight);
    return QStringLiteral("UNIMPLEMENTED PULL ") + arrow + QStringLiteral(" CODE: ") + queryTypeName(code)
        + QStringLiteral(" - see QueryController ") + arrow + QStringLiteral(" childrenForBrowserItem() ");
}

// Logged at info level with noquote, so the line prints without quotes. The single child is a
// to-be-implemented item on the given node.
BrowserItemList childrenUnimplemented(const XmlNode &node, XMLQueryType code)
{
    qCInfo(lcQuery).noquote() << unimplementedPullLine(code);
    return { toBeImplementedBrowserItem(node, QStringLiteral("CHILDREN UNIMPLEMENTED")) };
}

namespace {

// Fetches one item of childKind per XPath hit, then applies the route's after-step to that same
// list in place before returning it.
BrowserItemList xpathListChildren(QueryController &controller, const XmlNode &node, const XPathListRoute &route)
{
    BrowserItemList items = controller.browserItemsForXPath(node, QString::fromLatin1(route.xpath), route.childKind);
    switch (route.after) {
    case AfterList::Nothing:
        break;
    case AfterList::Reclassify:
        controller.reclassifyBrowserItems(items);
        break;
    case AfterList::CustomStyleDetails:
        controller.fillCustomStyleDetailData(items);
        break;
    case AfterList::SerializedDetails:
        // Detail data goes on before reclassifying, and items without a node get none. Reclassify
        // runs over the whole list either way.
        for (const BrowserItemPtr &item : std::as_const(items)) {
            if (!item->xmlNode.isNull())
                item->setDetailData(controller.detailDataForBrowserItem(*item));
        }
        controller.reclassifyBrowserItems(items);
        break;
    case AfterList::Dereference:
        // An unresolved reference stays a reference item on its own node.
        for (const BrowserItemPtr &item : std::as_const(items)) {
            if (item->xmlNode.isNull())
                continue;
            // The target comes from the references helper. A null result, or the item's own node
            // coming back, leaves the item as it was.
            const XmlNode target = controller.references().dereferenceReferenceNode(item->xmlNode);
            if (target.isNull() || target == item->xmlNode)
                continue;
            // The item is re-pointed at the named element, and its kind is recomputed from that
            // element, so it browses as that element and not as a reference.
            item->xmlNode = target;
            item->code = queryTypeForNode(target);
        }
        break;
    }
    return items;
}

// Maps each Builder kind to its builder. The usage, references and calculations builders take a
// list of nodes, so the single node is wrapped in braces. The default returns an empty list.
BrowserItemList builderChildren(QueryController &controller, const XmlNode &node, XMLQueryType code)
{
    switch (code) {
    case K::layoutObjects:
        // false gives nested layout objects; the flat variant on the next case passes true.
        return controller.buildBrowserItemListForLayoutObjects(node, false);
    case K::layoutObjectsFlat:
        return controller.buildBrowserItemListForLayoutObjects(node, true);
    case K::theme:
        return controller.buildBrowserItemArrayForTheme(node);
    case K::steps:
        return controller.buildBrowserItemListForScriptSteps(node);
    case K::indexedFields:
        return controller.buildBrowserItemListForIndexedFields(node);
    case K::tableOccurrences:
        return controller.buildBrowserItemListForTableOccurrences(node);
    case K::standardSteps:
        return controller.usage().buildBrowserItemListForStandardScriptSteps({ node });
    case K::pluginScriptSteps:
        return controller.usage().buildBrowserItemListForPluginScriptSteps({ node });
    case K::customFunctions:
        return controller.buildBrowserItemListForCustomFunctions(node);
    case K::standardFunctions:
        // The function builder returns a pair; standard functions take its first list.
        return controller.usage().buildBrowserItemListForFunctions({ node }).first;
    case K::pluginFunctions:
        // The same builder with its extra flag set to true, keeping the second list for plugin
        // functions.
        return controller.usage().buildBrowserItemListForFunctions({ node }, true).second;
    case K::globalVariables:
        return controller.usage().buildBrowserItemListForGlobalVariables({ node });
    case K::brokenReferences:
        return controller.references().buildBrowserItemListForBrokenReferences({ node });
    // A node without a name (a report's document node) stands for a whole
    // file: its calculations come grouped by category.
    case K::calculations:
        return controller.calculations().buildBrowserItemListForCalculations({ node }, node.localName().isEmpty());
    case K::indirectionSources:
        return controller.calculations().generateIndirectionSourcesList({ node });
    default:
        return {};
    }
}

} // namespace

// The node-based routes skip a null node, which leaves the list empty so that it ends as the
// single nothing-found item.
BrowserItemList QueryController::childrenForBrowserItem(const XmlNode &node, XMLQueryType code)
{
    BrowserItemList children;
    switch (childrenRouteForKind(code)) {
    case ChildrenRoute::NoChildren:
        return {};
    case ChildrenRoute::Unimplemented:
        return childrenUnimplemented(node, code);
    case ChildrenRoute::FixedList:
        children = batchChildrenForXMLQuery(code, node);
        break;
    case ChildrenRoute::Aggregate:
        children = buildAggregateBrowserItemList(code);
        break;
    case ChildrenRoute::XPathList:
        if (!node.isNull()) {
            if (const XPathListRoute *route = xpathListRoute(code))
                children = xpathListChildren(*this, node, *route);
        }
        break;
    case ChildrenRoute::Builder:
        if (!node.isNull())
            children = builderChildren(*this, node, code);
        break;
    case ChildrenRoute::ElementReference:
        if (!node.isNull())
            children = references().elementReferenceQuery(node, code);
        break;
    case ChildrenRoute::RuleCallUnreferenced:
        if (node.isNull())
            break;
        // The callers of a script come from the call pre-cache.
        children = code == XMLQueryType::calledByScripts ? usage().calledByScriptsItems(node)
                                                         : references().ruleCallAndUnreferencedQuery(node, code);
        break;
    case ChildrenRoute::TopCallStats:
        children = topCallStatsQuery(node, code);
        break;
    }
    // An empty result therefore still shows one row. Only NoChildren and Unimplemented return
    // earlier without one.
    if (children.isEmpty())
        children.append(noFoundItemsBrowserItem());
    return children;
}

} // namespace vantrel
