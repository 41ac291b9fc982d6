/*
 * Builds the fixed sub-category rows shown under a file, under the all-files node and under single
 * elements. For a file, batchChildrenForXMLQuery walks kFileRows in order. It greys rows whose
 * catalog is missing from the report, greys the Top Call Stats row when no log lines are loaded,
 * and inserts a separator leaf. For the aggregates node it lists kAllFilesRows; for element kinds
 * it uses the table elementListForCode picks, and each row carries the parent's node. A kind with
 * no table gets an empty list and a debug log line.
 */
#include "query/querycontroller.h"

#include "platform/logging.h"
#include "topcallstats/topcallstatsprovider.h"

#include <map>
#include <span>
#include <string_view>

namespace vantrel {

namespace {

using Q = XMLQueryType;

// One sub-category of a file. A row with a catalog path is greyed when the
// file's report has no such element; the test is presence, not content.
struct FileRow {
    // Display name, shared by the live row and the greyed row.
    const char *name;
    // Kind of the row when its catalog is present, or when the row is never greyed.
    Q code;
    // Kind given when the catalog is missing. Rows with no catalog path repeat code here, except
    // the Top Call Stats row, whose grey kind is used when no log is loaded.
    Q greyCode;
    // Presence of this path decides whether the row is greyed.
    const char *catalogPath; // null: never greyed
};

// Several rows share one catalog path, and batchChildrenForXMLQuery runs each distinct path only
// once per call.
constexpr const char *kTableCatalog = "/FMPReport/File/BaseTableCatalog";
constexpr const char *kLayoutCatalog = "/FMPReport/File/LayoutCatalog";
constexpr const char *kScriptCatalog = "/FMPReport/File/ScriptCatalog";
constexpr const char *kRelationshipGraph = "/FMPReport/File/RelationshipGraph";
constexpr const char *kCustomMenuCatalog = "/FMPReport/File/CustomMenuCatalog";

// Names the separator row in both file tables and titles the separator item itself.
constexpr const char *kSeparatorName = "___Slower Queries___";

// The separator and the TopCallStats row are made separately; they appear in
// this table only to keep the order in one place.
constexpr FileRow kFileRows[] = {
    { "Tables", Q::tables, Q::tables_Grey, kTableCatalog },
    { "Fields (flat)", Q::fieldsFlat, Q::fieldsFlat_Grey, kTableCatalog },
    { "Serialized Fields (flat)", Q::serializedFields, Q::serializedFields_Grey, kTableCatalog },
    { "Layouts and Folders", Q::layouts, Q::layouts_Grey, kLayoutCatalog },
    { "Layouts (flat)", Q::layoutsFlat, Q::layoutsFlat_Grey, kLayoutCatalog },
    { "Scripts and Groups", Q::scripts, Q::scripts_Grey, kScriptCatalog },
    { "Scripts (flat)", Q::scriptsFlat, Q::scriptsFlat_Grey, kScriptCatalog },
    { "Steps (flat)", Q::stepsFlat, Q::stepsFlat_Grey, kScriptCatalog },
    { "Standard Script Steps", Q::standardSteps, Q::standardSteps, nullptr },
    { "Plugin Script Steps", Q::pluginScriptSteps, Q::pluginScriptSteps, nullptr },
    { "Standard Functions", Q::standardFunctions, Q::standardFunctions, nullptr },
    { "Custom Functions", Q::customFunctions, Q::customFunctions_Grey, "/FMPReport/File/CustomFunctionCatalog" },
    { "Plugin Functions", Q::pluginFunctions, Q::pluginFunctions, nullptr },
    { "Global Variables", Q::globalVariables, Q::globalVariables, nullptr },
    { "Relationships", Q::relationships, Q::relationships_Grey, kRelationshipGraph },
    // There is no grey kind for predicates; they grey as relationships.
    { "Predicates", Q::predicates, Q::relationships_Grey, kRelationshipGraph },
    { "Table Occurrences", Q::tableOccurrences, Q::tableOccurrences_Grey, kRelationshipGraph },
    { "External Data Sources", Q::fileReferences, Q::fileReferences_Grey,
        "/FMPReport/File/ExternalDataSourcesCatalog" },
    { "Accounts", Q::accounts, Q::accounts_Grey, "/FMPReport/File/AccountCatalog" },
    { "Privilege Sets", Q::privilegeSets, Q::privilegeSets_Grey, "/FMPReport/File/PrivilegesCatalog" },
    { "Extended Privileges", Q::extendedPrivileges, Q::extendedPrivileges_Grey,
        "/FMPReport/File/ExtendedPrivilegeCatalog" },
    { "Custom Menu Sets", Q::customMenuSets, Q::customMenuSets_Grey, "/FMPReport/File/CustomMenuSetCatalog" },
    { "Custom Menus", Q::customMenus, Q::customMenus_Grey, kCustomMenuCatalog },
    { "Custom Menu Items", Q::customMenuItems, Q::customMenuItems_Grey, kCustomMenuCatalog },
    { "Value Lists", Q::valueLists, Q::valueLists_Grey, "/FMPReport/File/ValueListCatalog" },
    { "File Access", Q::authorizedFileAccess, Q::authorizedFileAccess_Grey, "/FMPReport/File/AuthFileCatalog" },
    { "Themes", Q::themes, Q::themes_Grey, "/FMPReport/File/ThemeCatalog" },
    { "Text Search", Q::freeformTextSearch, Q::freeformTextSearch, nullptr },
    { kSeparatorName, Q::comment, Q::comment, nullptr },
    { "Unreferenced Objects (Slow)", Q::unreferencedObjects, Q::unreferencedObjects, nullptr },
    { "Indirection Sources (Slow)", Q::indirectionSources, Q::indirectionSources, nullptr },
    { "Broken References (Slow)", Q::brokenReferences, Q::brokenReferences, nullptr },
    { "Calculations (flat)(Slow)", Q::calculations, Q::calculations, nullptr },
    { "Layout Objects (flat)(Slow)", Q::layoutObjectsFlat, Q::layoutObjectsFlat_Grey, kLayoutCatalog },
    { "Top Call Stats Log (Slow)", Q::topCallStatsLog, Q::topCallStatsLog_Grey, nullptr },
    { "Report Card (Slow)", Q::reportCard, Q::reportCard, nullptr },
};

// A row that is never greyed: a display name and the kind its item gets.
struct Entry {
    const char *name;
    Q code;
};

// Same order as the file rows, minus "Layouts and Folders" and "Scripts and Groups". The
// Q::comment row becomes the separator item.
constexpr Entry kAllFilesRows[] = {
    { "Tables", Q::tables_AGGREGATE },
    { "Fields (flat)", Q::fieldsFlat_AGGREGATE },
    { "Serialized Fields (flat)", Q::serializedFields_AGGREGATE },
    { "Layouts (flat)", Q::layoutsFlat_AGGREGATE },
    { "Scripts (flat)", Q::scriptsFlat_AGGREGATE },
    { "Steps (flat)", Q::stepsFlat_AGGREGATE },
    { "Standard Script Steps", Q::standardSteps_AGGREGATE },
    { "Plugin Script Steps", Q::pluginScriptSteps_AGGREGATE },
    { "Standard Functions", Q::standardFunctions_AGGREGATE },
    { "Custom Functions", Q::customFunctions_AGGREGATE },
    { "Plugin Functions", Q::pluginFunctions_AGGREGATE },
    { "Global Variables", Q::globalVariables_AGGREGATE },
    { "Relationships", Q::relationships_AGGREGATE },
    { "Predicates", Q::predicates_AGGREGATE },
    { "Table Occurrences", Q::tableOccurrences_AGGREGATE },
    { "External Data Sources", Q::fileReferences_AGGREGATE },
    { "Accounts", Q::accounts_AGGREGATE },
    { "Privilege Sets", Q::privilegeSets_AGGREGATE },
    { "Extended Privileges", Q::extendedPrivileges_AGGREGATE },
    { "Custom Menu Sets", Q::customMenuSets_AGGREGATE },
    { "Custom Menus", Q::customMenus_AGGREGATE },
    { "Custom Menu Items", Q::customMenuItems_AGGREGATE },
    { "Value Lists", Q::valueLists_AGGREGATE },
    { "File Access", Q::authorizedFileAccess_AGGREGATE },
    { "Themes", Q::themes_AGGREGATE },
    { "Text Search", Q::freeformTextSearch_AGGREGATE },
    { kSeparatorName, Q::comment },
    { "Unreferenced Objects (Slow)", Q::unreferencedObjects_AGGREGATE },
    { "Indirection Sources (Slow)", Q::indirectionSources_AGGREGATE },
    { "Broken References (Slow)", Q::brokenReferences_AGGREGATE },
    { "Calculations (flat)(Slow)", Q::calculations_AGGREGATE },
    { "Layout Objects (flat)(Slow)", Q::layoutObjectsFlat_AGGREGATE },
    { "Top Call Stats Log (Slow)", Q::topCallStatsLog_AGGREGATE },
    { "Report Card (Slow)", Q::reportCard_AGGREGATE },
};

// The sub-categories of single elements.
constexpr Entry kTableList[] = {
    { "Fields", Q::tableFields },
    { "Table Occurrences", Q::tableSpecificTableOccurrences },
    { "References", Q::references },
    { "Indexed Fields (Slow)", Q::indexedFields },
    { "Text Search", Q::freeformTextSearch },
};
// Shared by every field kind, including all the SHADOW variants (see elementListForCode).
constexpr Entry kFieldList[] = {
    { "On Layouts", Q::tableFields_OnLayouts },
    { "Layout References", Q::tableFields_LayoutReferences },
    { "Script References", Q::tableFields_ScriptReferences },
    { "Field References", Q::tableFields_FieldReferences },
    { "Value List References", Q::tableFields_ValueListReferences },
    { "Relationship References", Q::tableFields_RelationshipGraphReferences },
    { "Other References", Q::tableFields_OtherReferences },
    { "All References", Q::tableFields_AllReferences },
    { "Sub-Elements", Q::tableFields_SubReferences },
};
constexpr Entry kLayoutList[] = {
    { "Layout Objects", Q::layoutObjects },
    { "Layout Triggers", Q::layoutTriggers },
    { "Fields Referenced", Q::layoutFieldReferences },
    { "Scripts Referenced", Q::layoutScriptReferences },
    { "Table Occurrences Referenced", Q::layoutTableOccurrences },
    { "References", Q::references },
    { "Calculations", Q::calculations },
    { "Text Search", Q::freeformTextSearch },
};
// Shared by every layout object kind, including triggers on objects and flat layout objects.
constexpr Entry kLayoutObjectList[] = {
    { "Layout Object Hierarchy", Q::layoutObject_Hierarchy },
    { "Sub-Elements", Q::layoutObject_SubReferences },
};
// Labelled differently from the layout object list but uses the same two kinds.
constexpr Entry kLayoutTriggerList[] = {
    { "Layout", Q::layoutObject_Hierarchy },
    { "Sub-Elements", Q::layoutObject_SubReferences },
};
// Default styles list their references through referencesDefault, not the plain references kind.
constexpr Entry kThemeDefaultStyleList[] = {
    { "References", Q::referencesDefault },
};
// Shared by custom theme styles and value lists.
constexpr Entry kReferencesList[] = {
    { "References", Q::references },
};
constexpr Entry kScriptList[] = {
    { "Steps", Q::steps },
    { "Calls Scripts", Q::callsScripts },
    { "Called by Scripts", Q::calledByScripts },
    { "Call Chain Diagram", Q::scriptCallChainVisual },
    { "Fields Referenced", Q::fieldReferences },
    { "All Elements Referenced", Q::script_SubReferences },
    { "References", Q::references },
    { "Calculations", Q::calculations },
    { "Text Search", Q::freeformTextSearch },
};
constexpr Entry kStepList[] = {
    { "Parent Script Hierarchy", Q::step_Hierarchy },
    { "Sub-Elements", Q::step_SubReferences },
};
constexpr Entry kCustomFunctionList[] = {
    { "References", Q::references },
    { "Calls Functions", Q::callsFunctions },
    { "Called by Functions", Q::calledByFunctions },
    { "Function Family", Q::familyFunctions },
};
// A single row, titled "Privilege Set", that uses the generic references kind.
constexpr Entry kAccountList[] = {
    { "Privilege Set", Q::references },
};
constexpr Entry kPrivilegeSetList[] = {
    { "Table Rules", Q::tableRules },
    { "Layout Rules", Q::layoutRules },
    { "Value List Rules", Q::valueListRules },
    { "Script Rules", Q::scriptRules },
    { "References", Q::references },
    { "Calculations", Q::calculations },
    { "Extended Privileges", Q::privilegeSetExtendedPrivileges },
};
// Titled "Privilege Sets" but backed by the generic references kind.
constexpr Entry kExtendedPrivilegeList[] = {
    { "Privilege Sets", Q::references },
};
constexpr Entry kCustomMenuSetList[] = {
    { "Custom Menus", Q::customMenus },
    { "References", Q::references },
    { "Text Search", Q::freeformTextSearch },
};
constexpr Entry kCustomMenuList[] = {
    { "Menu Items", Q::menuItems },
    { "Custom Menu Sets", Q::references },
    { "Calculations", Q::calculations },
};
constexpr Entry kValueListFieldList[] = {
    { "Fields Referenced", Q::fieldReferences },
    { "References", Q::references },
};
constexpr Entry kValueListRemoteList[] = {
    { "Sub-Elements", Q::valueList_SubReferences },
    { "References", Q::references },
};
constexpr Entry kRelationshipList[] = {
    { "Sub-Elements", Q::relationship_SubReferences },
};
constexpr Entry kTableOccurrenceList[] = {
    { "Relationships", Q::tableOccurrenceRelationships },
    { "Direct References", Q::references },
};
// The six unreferenced-object categories, each handled on the RuleCallUnreferenced route.
constexpr Entry kUnreferencedObjectsList[] = {
    { "Fields", Q::unreferencedObjects_Fields },
    { "Layouts", Q::unreferencedObjects_Layouts },
    { "Custom Functions", Q::unreferencedObjects_CustomFunctions },
    { "Scripts", Q::unreferencedObjects_Scripts },
    { "Value Lists", Q::unreferencedObjects_ValueLists },
    { "Table Occurrences", Q::unreferencedObjects_TOs },
};
// Used for both single predicates and predicate_AGGREGATE.
constexpr Entry kPredicateList[] = {
    { "Parent Relationship", Q::predicate_Hierarchy },
    { "Sub-Elements", Q::predicate_SubReferences },
};

// The fixed list of one element kind; empty for a kind that has none.
std::span<const Entry> elementListForCode(Q code)
{
    // Each return wraps a static array, so the span stays valid after the call. Several kinds
    // deliberately share one table.
    switch (code) {
    case Q::table:
        return kTableList;
    case Q::tableField:
    case Q::tableFieldText:
    case Q::tableFieldNumber:
    case Q::tableFieldDate:
    case Q::tableFieldTime:
    case Q::tableFieldTimeStamp:
    case Q::tableFieldCalculation:
    case Q::tableFieldSummary:
    case Q::tableFieldContainer:
    case Q::tableFieldTextSHADOW:
    case Q::tableFieldNumberSHADOW:
    case Q::tableFieldDateSHADOW:
    case Q::tableFieldTimeSHADOW:
    case Q::tableFieldTimeStampSHADOW:
    case Q::tableFieldCalculationSHADOW:
    case Q::tableFieldSummarySHADOW:
    case Q::tableFieldContainerSHADOW:
    case Q::tableFieldSHADOW:
        return kFieldList;
    case Q::layout:
    case Q::layoutSeparator:
        return kLayoutList;
    case Q::layoutObject:
    case Q::layoutObjectOther:
    case Q::layoutObjectField:
    case Q::layoutObjectGroupButton:
    case Q::layoutObjectLine:
    case Q::layoutObjectRect:
    case Q::layoutObjectRRect:
    case Q::layoutObjectOval:
    case Q::layoutObjectText:
    case Q::layoutObjectPortal:
    case Q::layoutObjectExternalObject:
    case Q::layoutObjectTabControl:
    case Q::layoutObjectTabPanel:
    case Q::layoutObjectSlideControl:
    case Q::layoutObjectSlidePanel:
    case Q::layoutObjectButtonObj:
    case Q::layoutObjectPopover:
    case Q::layoutObjectPopoverButton:
    case Q::layoutObjectButtonBar:
    case Q::layoutObjectGraphic:
    case Q::layoutObjectChart:
    case Q::layoutObjectWebViewer:
    case Q::layoutObjectTrigger:
    case Q::layoutObjectFlat:
        return kLayoutObjectList;
    case Q::layoutTrigger:
        return kLayoutTriggerList;
    case Q::themeDefaultStyle:
        return kThemeDefaultStyleList;
    case Q::themeCustomStyle:
    case Q::valueList:
        return kReferencesList;
    case Q::script:
    case Q::scriptSeparator:
        return kScriptList;
    case Q::step:
        return kStepList;
    case Q::customFunction:
        return kCustomFunctionList;
    case Q::account:
        return kAccountList;
    case Q::privilegeSet:
        return kPrivilegeSetList;
    case Q::extendedPrivilege:
        return kExtendedPrivilegeList;
    case Q::customMenuSet:
        return kCustomMenuSetList;
    case Q::customMenu:
        return kCustomMenuList;
    case Q::valueListField:
        return kValueListFieldList;
    case Q::valueListRemote:
        return kValueListRemoteList;
    case Q::relationship:
    case Q::relationshipA:
    case Q::relationshipB:
        return kRelationshipList;
    case Q::tableOccurrence:
        return kTableOccurrenceList;
    case Q::unreferencedObjects:
        return kUnreferencedObjectsList;
    case Q::predicate:
    case Q::predicate_AGGREGATE:
        return kPredicateList;
    default:
        return {};
    }
}

// The separator has no node and an empty controller handle. It is marked a leaf with no children,
// so it never expands.
BrowserItemPtr separatorItem()
{
    auto item = BrowserItem::create(QString::fromLatin1(kSeparatorName), Q::comment, XmlNode(), {});
    item->children = {};
    item->isLeaf = true;
    return item;
}

// Uses the create overload that takes an empty second text and an explicit empty child list, so a
// greyed row carries no sub-items.
BrowserItemPtr greyedItem(
    const QString &name, Q greyCode, const XmlNode &node, const std::weak_ptr<QueryController> &controller)
{
    return BrowserItem::create(name, QString(), greyCode, node, controller, BrowserItemList());
}

} // namespace

BrowserItemList QueryController::batchChildrenForXMLQuery(XMLQueryType code, const XmlNode &node)
{
    // Items hold only a weak handle, so they do not keep the controller alive.
    const std::weak_ptr<QueryController> self = weak_from_this();
    BrowserItemList items;
    if (code == Q::file) {
        // The catalog tests need a node of the file's report as context.
        if (node.isNull())
            return items;
        // Checked once per call. Whether the row is live depends on loaded log lines, not on the
        // report.
        const bool hasLog = !m_topCallStatsProvider->topCallStatsLines.isEmpty();
        // Caches presence per path; the std::string_view keys compare by content. Example: the
        // three script rows share kScriptCatalog, so only one XPath query runs for them.
        std::map<std::string_view, bool> catalogPresent;
        items.reserve(std::size(kFileRows));
        for (const FileRow &row : kFileRows) {
            const QString name = QString::fromLatin1(row.name);
            if (row.code == Q::comment) {
                items.append(separatorItem());
            } else if (row.code == Q::topCallStatsLog) {
                // Without log lines, the row is greyed with no node and no controller, unlike the
                // catalog-greyed rows below.
                items.append(hasLog ? BrowserItem::create(name, row.code, node, self)
                                    : greyedItem(name, row.greyCode, XmlNode(), {}));
            } else if (row.catalogPath) {
                auto [it, inserted] = catalogPresent.try_emplace(row.catalogPath, false);
                if (inserted) {
                    // Treated as missing when the query gives no result or an empty list.
                    const auto found = node.nodesForXPath(row.catalogPath);
                    it->second = found && !found->isEmpty();
                }
                items.append(it->second ? BrowserItem::create(name, row.code, node, self)
                                        : greyedItem(name, row.greyCode, node, self));
            } else {
                items.append(BrowserItem::create(name, row.code, node, self));
            }
        }
        return items;
    }

    // The aggregates node always gets the all-files rows; every other kind gets its element table,
    // which may be empty.
    const std::span<const Entry> entries
        = code == Q::aggregates ? std::span<const Entry>(kAllFilesRows) : elementListForCode(code);
    if (entries.empty()) {
        // Reached for any kind that has no fixed table; the caller then sees an empty list.
        qCDebug(lcQuery) << "batchChildrenForXMLQuery: DEFAULT CASE!!!";
        return items;
    }
    items.reserve(qsizetype(entries.size()));
    for (const Entry &entry : entries) {
        // Only the all-files table contains this row; it becomes the same separator leaf used
        // under a file.
        if (entry.code == Q::comment)
            items.append(separatorItem());
        else
            items.append(BrowserItem::create(QString::fromLatin1(entry.name), entry.code, node, self));
    }
    return items;
}

} // namespace vantrel
