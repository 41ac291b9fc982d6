/*
 * Translates between XMLQueryType values, their names and their integer values. It also answers
 * two questions about a kind: which per-file kind an all-files kind gathers, and whether its list
 * keeps the order of the DDR. Names come from one table indexed by the enum's integer value, and
 * the reverse lookup builds a hash from that table once, on first use. The order question reads
 * PreferenceStore::shared() on every call, so the store must be usable whenever a list is opened.
 */
#include "model/xmlquerytype.h"

#include "platform/preferencekeys.h"
#include "platform/preferencestore.h"

#include <QtCore/QHash>

#include <array>

namespace vantrel {

namespace {

// Position i holds the name of the XMLQueryType whose integer value is i, and both directions of
// lookup depend on that. A kind added to the enum therefore needs its name inserted at the same
// position here. The array's length is the enum's count, so the compiler rejects more initialisers
// than there are kinds. Names are plain ASCII and are read with fromLatin1.
constexpr std::array<const char *, kXMLQueryTypeCount> kNames = {
    "report",
    "fileTrigger",
    "aggregates",
    "tables_AGGREGATE",
    "fieldsFlat_AGGREGATE",
    "serializedFields_AGGREGATE",
    "indexedFields_AGGREGATE",
    "layouts_AGGREGATE",
    "layoutsFlat_AGGREGATE",
    "layoutObjectsFlat_AGGREGATE",
    "scripts_AGGREGATE",
    "scriptsFlat_AGGREGATE",
    "stepsFlat_AGGREGATE",
    "standardSteps_AGGREGATE",
    "standardFunctions_AGGREGATE",
    "pluginFunctions_AGGREGATE",
    "customFunctions_AGGREGATE",
    "relationships_AGGREGATE",
    "tableOccurrences_AGGREGATE",
    "fileReferences_AGGREGATE",
    "accounts_AGGREGATE",
    "privilegeSets_AGGREGATE",
    "extendedPrivileges_AGGREGATE",
    "customMenuSets_AGGREGATE",
    "customMenus_AGGREGATE",
    "valueLists_AGGREGATE",
    "authorizedFileAccess_AGGREGATE",
    "themes_AGGREGATE",
    "externalReferencesOUT_AGGREGATE",
    "externalReferencesIN_AGGREGATE",
    "brokenReferences_AGGREGATE",
    "freeformTextSearch_AGGREGATE",
    "standardFunction_AGGREGATE",
    "standardStep_AGGREGATE",
    "pluginFunction_AGGREGATE",
    "pluginScriptSteps_AGGREGATE",
    "pluginScriptStep_AGGREGATE",
    "brokenReferencesFields_AGGREGATE",
    "brokenReferencesScripts_AGGREGATE",
    "brokenReferencesLayouts_AGGREGATE",
    "brokenReferencesTableOccurrences_AGGREGATE",
    "brokenReferencesPrivilegeSets_AGGREGATE",
    "brokenReferencesCustomFunctions_AGGREGATE",
    "brokenReferencesAll_AGGREGATE",
    "brokenReference",
    "brokenReference_AGGREGATE",
    "files",
    "file",
    "file_DAMAGED",
    "file_GRANDTOTAL",
    "tables",
    "tables_Grey",
    "table",
    "tableFields",
    "tableField",
    "tableFieldIndexed",
    "tableFieldText",
    "tableFieldNumber",
    "tableFieldDate",
    "tableFieldTime",
    "tableFieldTimeStamp",
    "tableFieldCalculation",
    "tableFieldSummary",
    "tableFieldContainer",
    "tableField_Reference",
    "tableFieldTextSHADOW",
    "tableFieldNumberSHADOW",
    "tableFieldDateSHADOW",
    "tableFieldTimeSHADOW",
    "tableFieldTimeStampSHADOW",
    "tableFieldCalculationSHADOW",
    "tableFieldSummarySHADOW",
    "tableFieldContainerSHADOW",
    "tableFieldSHADOW",
    "layouts",
    "layouts_Grey",
    "layout",
    "layoutGroup",
    "layoutSeparator",
    "layoutObjects",
    "layoutObject",
    "layoutObjectOther",
    "layoutObjectField",
    "layoutObjectGroupButton",
    "layoutObjectLine",
    "layoutObjectRect",
    "layoutObjectRRect",
    "layoutObjectOval",
    "layoutObjectText",
    "layoutObjectPortal",
    "layoutObjectExternalObject",
    "layoutObjectTabControl",
    "layoutObjectTabPanel",
    "layoutObjectSlideControl",
    "layoutObjectSlidePanel",
    "layoutObjectButtonObj",
    "layoutObjectPopover",
    "layoutObjectPopoverButton",
    "layoutObjectButtonBar",
    "layoutObjectGraphic",
    "layoutObjectChart",
    "layoutObjectWebViewer",
    "layoutFieldReferences",
    "layoutScriptReferences",
    "layoutTableOccurrences",
    "layoutTableOccurrence",
    "layoutTriggers",
    "layoutTrigger",
    "layoutObjectTrigger",
    "themes",
    "themes_Grey",
    "theme",
    "themeDefaultStyle",
    "themeCustomStyles",
    "themeCustomStyle",
    "scripts",
    "scripts_Grey",
    "script",
    "scriptGroup",
    "scriptSeparator",
    "scriptCallChainVisual",
    "steps",
    "step",
    "stepsFlat",
    "stepsFlat_Grey",
    "standardSteps",
    "standardStep",
    "callsScripts",
    "calledByScripts",
    "customFunctions",
    "customFunctions_Grey",
    "customFunction",
    "standardFunctions",
    "standardFunction",
    "pluginFunctions",
    "pluginFunction",
    "pluginScriptSteps",
    "pluginScriptStep",
    "callsFunctions",
    "calledByFunctions",
    "familyFunctions",
    "accounts",
    "accounts_Grey",
    "account",
    "privilegeSets",
    "privilegeSets_Grey",
    "privilegeSet",
    "rules",
    "tableRules",
    "layoutRules",
    "scriptRules",
    "valueListRules",
    "tableRule",
    "layoutRule",
    "scriptRule",
    "valueListRule",
    "extendedPrivileges",
    "extendedPrivileges_Grey",
    "extendedPrivilege",
    "privilegeSetExtendedPrivileges",
    "customMenuSets",
    "customMenuSets_Grey",
    "customMenuSet",
    "customMenus",
    "customMenus_Grey",
    "customMenu",
    "menuItems",
    "menuItem",
    "valueLists",
    "valueLists_Grey",
    "valueList",
    "valueListField",
    "valueListRemote",
    "relationships",
    "relationships_Grey",
    "relationship",
    "relationshipA",
    "relationshipB",
    "tableOccurrences",
    "tableOccurrences_Grey",
    "tableOccurrence",
    "tableSpecificTableOccurrences",
    "tableOccurrenceRelationships",
    "serializedFields",
    "serializedFields_Grey",
    "serializedField",
    "indexedFields",
    "indexedFields_Grey",
    "fileReferences",
    "fileReferences_Grey",
    "fileReference",
    "authorizedFileAccess",
    "authorizedFileAccess_Grey",
    "inboundAuthorization",
    "outboundAuthorization",
    "externalReferencesOUT",
    "externalReferencesIN",
    "brokenReferences",
    "references",
    "reference",
    "referencesDefault",
    "fieldReferences",
    "fieldReference",
    "scriptReference",
    "tableFields_OnLayouts",
    "tableFields_LayoutReferences",
    "tableFields_ScriptReferences",
    "tableFields_FieldReferences",
    "tableFields_ValueListReferences",
    "tableFields_RelationshipGraphReferences",
    "tableFields_OtherReferences",
    "tableFields_AllReferences",
    "tableFields_IndexingReferences",
    "optionReference",
    "brokenReferencesFields",
    "brokenReferencesScripts",
    "brokenReferencesLayouts",
    "brokenReferencesTableOccurrences",
    "brokenReferencesPrivilegeSets",
    "brokenReferencesCustomFunctions",
    "brokenReferencesAll",
    "nothingfoundindicator",
    "loadingplaceholder",
    "tobeimplemented",
    "error",
    "undefined",
    "comment",
    "scriptsFlat",
    "scriptsFlat_Grey",
    "scriptFlat",
    "layoutsFlat",
    "layoutsFlat_Grey",
    "layoutFlat",
    "layoutObjectsFlat",
    "layoutObjectsFlat_Grey",
    "layoutObjectFlat",
    "fieldsFlat",
    "fieldsFlat_Grey",
    "fieldFlat",
    "freeformTextSearch",
    "globalVariable",
    "globalVariable_AGGREGATE",
    "globalVariables",
    "globalVariables_AGGREGATE",
    "layoutObject_SubReferences",
    "layoutObject_Hierarchy",
    "step_SubReferences",
    "step_Hierarchy",
    "customMenuItems_AGGREGATE",
    "customMenuItems",
    "customMenuItems_Grey",
    "relationship_SubReferences",
    "script_SubReferences",
    "valueList_SubReferences",
    "tableFields_SubReferences",
    "unreferencedObjects",
    "unreferencedObjects_AGGREGATE",
    "reportCard",
    "reportCard_AGGREGATE",
    "unreferencedObjects_Fields",
    "unreferencedObjects_Layouts",
    "unreferencedObjects_CustomFunctions",
    "unreferencedObjects_Scripts",
    "unreferencedObjects_ValueLists",
    "unreferencedObjects_TOs",
    "unreferencedObjects_Fields_AGGREGATE",
    "unreferencedObjects_Layouts_AGGREGATE",
    "unreferencedObjects_CustomFunctions_AGGREGATE",
    "unreferencedObjects_Scripts_AGGREGATE",
    "unreferencedObjects_ValueLists_AGGREGATE",
    "unreferencedObjects_TOs_AGGREGATE",
    "topCallStatsLog",
    "topCallStatsLog_AGGREGATE",
    "topCallStatsLog_Grey",
    "topCallStatsLogRow",
    "topCallStatsLogCollection",
    "topCallStatsLogCollection_Flat",
    "topCallStatsLogCollection_Sample",
    "topCallStatsLogCollection_Operation",
    "topCallStatsLogCollection_UserName",
    "topCallStatsLogCollection_Machine",
    "topCallStatsLogCollection_IPAddress",
    "topCallStatsLogCollection_Client",
    "topCallStatsLogCollection_Target",
    "topCallStatsLogCollection_Element",
    "topCallStatsLogGroup",
    "topCallStatsLogGroup_Flat",
    "topCallStatsLogGroup_Sample",
    "topCallStatsLogGroup_Operation",
    "topCallStatsLogGroup_UserName",
    "topCallStatsLogGroup_Machine",
    "topCallStatsLogGroup_IPAddress",
    "topCallStatsLogGroup_Client",
    "topCallStatsLogGroup_Target",
    "topCallStatsLogGroup_Element",
    "calculations",
    "calculations_AGGREGATE",
    "calculation",
    "calculation_AGGREGATE",
    "indirectionSources",
    "indirectionSources_AGGREGATE",
    "diffDocumentaryLine",
    "fileOptions",
    "predicates",
    "predicates_AGGREGATE",
    "predicate",
    "predicate_AGGREGATE",
    "predicate_SubReferences",
    "predicate_Hierarchy",
};

} // namespace

// Returns a null QString for a value outside the table, such as one cast from an out-of-range int,
// so a null result tells an unknown kind apart from a name.
QString queryTypeName(XMLQueryType kind)
{
    // Compared as an int so that a negative value cast into the enum is caught, as well as one
    // past the end.
    const int v = static_cast<int>(kind);
    if (v < 0 || v >= kXMLQueryTypeCount)
        return {};
    // The size_t cast is only reached after the range check, so the index is always within kNames.
    return QString::fromLatin1(kNames[static_cast<std::size_t>(v)]);
}

// The inverse of queryTypeName: an exact, case-sensitive match of the whole name, else nullopt. An
// empty or unknown name gives nullopt, and so does a name differing only in case, such as
// "Report".
std::optional<XMLQueryType> queryTypeFromName(const QString &name)
{
    // Built on the first call only. C++ runs this initialiser exactly once even when several
    // threads make that first call together, and afterwards the hash is only read. If two table
    // entries shared a name, insert would keep the later index.
    static const QHash<QString, XMLQueryType> byName = [] {
        QHash<QString, XMLQueryType> h;
        // Every index from 0 to kXMLQueryTypeCount - 1 is entered, so each name in the table can
        // be found.
        for (int i = 0; i < kXMLQueryTypeCount; ++i)
            h.insert(QString::fromLatin1(kNames[static_cast<std::size_t>(i)]), static_cast<XMLQueryType>(i));
        return h;
    }();
    const auto it = byName.constFind(name);
    if (it == byName.constEnd())
        return std::nullopt;
    return it.value();
}

// A checked conversion from an int: only 0 through kXMLQueryTypeCount - 1 become a kind. For
// example, 0 gives the kind named "report", while -1 or kXMLQueryTypeCount give nullopt.
std::optional<XMLQueryType> queryTypeFromValue(int value)
{
    if (value < 0 || value >= kXMLQueryTypeCount)
        return std::nullopt;
    return static_cast<XMLQueryType>(value);
}

// Maps an all-files kind to the per-file kind it gathers across files, for example
// layouts_AGGREGATE to layouts. Any other kind, per-file kinds included, comes back unchanged.
// Every result listed here lacks the _AGGREGATE suffix and falls to the default, so applying the
// function twice gives the same kind as applying it once.
XMLQueryType baseQueryType(XMLQueryType kind)
{
    using K = XMLQueryType;
    // Each case pairs a name with the same name minus its _AGGREGATE suffix. A new pair must be
    // listed by hand, since nothing derives one from the other; an unlisted aggregate kind would
    // return itself.
    switch (kind) {
    case K::tables_AGGREGATE: return K::tables;
    case K::fieldsFlat_AGGREGATE: return K::fieldsFlat;
    case K::serializedFields_AGGREGATE: return K::serializedFields;
    case K::indexedFields_AGGREGATE: return K::indexedFields;
    case K::layouts_AGGREGATE: return K::layouts;
    case K::layoutsFlat_AGGREGATE: return K::layoutsFlat;
    case K::layoutObjectsFlat_AGGREGATE: return K::layoutObjectsFlat;
    case K::scripts_AGGREGATE: return K::scripts;
    case K::scriptsFlat_AGGREGATE: return K::scriptsFlat;
    case K::stepsFlat_AGGREGATE: return K::stepsFlat;
    case K::standardSteps_AGGREGATE: return K::standardSteps;
    // The plural standardFunctions_AGGREGATE maps to the plural list kind. The singular one,
    // further down, maps to the singular standardFunction.
    case K::standardFunctions_AGGREGATE: return K::standardFunctions;
    case K::customFunctions_AGGREGATE: return K::customFunctions;
    case K::relationships_AGGREGATE: return K::relationships;
    case K::tableOccurrences_AGGREGATE: return K::tableOccurrences;
    case K::fileReferences_AGGREGATE: return K::fileReferences;
    case K::accounts_AGGREGATE: return K::accounts;
    case K::privilegeSets_AGGREGATE: return K::privilegeSets;
    case K::extendedPrivileges_AGGREGATE: return K::extendedPrivileges;
    case K::customMenuSets_AGGREGATE: return K::customMenuSets;
    case K::customMenus_AGGREGATE: return K::customMenus;
    case K::valueLists_AGGREGATE: return K::valueLists;
    case K::authorizedFileAccess_AGGREGATE: return K::authorizedFileAccess;
    case K::themes_AGGREGATE: return K::themes;
    case K::externalReferencesOUT_AGGREGATE: return K::externalReferencesOUT;
    case K::externalReferencesIN_AGGREGATE: return K::externalReferencesIN;
    case K::brokenReferences_AGGREGATE: return K::brokenReferences;
    case K::freeformTextSearch_AGGREGATE: return K::freeformTextSearch;
    // Unlike the plural at the standardFunctions case, the singular all-files kind maps to the
    // singular per-file kind. The singular standardStep_AGGREGATE and pluginFunction_AGGREGATE are
    // not listed and return themselves.
    case K::standardFunction_AGGREGATE: return K::standardFunction;
    // Only the plural maps here. globalVariable_AGGREGATE is not listed and comes back unchanged.
    case K::globalVariables_AGGREGATE: return K::globalVariables;
    case K::customMenuItems_AGGREGATE: return K::customMenuItems;
    case K::unreferencedObjects_AGGREGATE: return K::unreferencedObjects;
    case K::reportCard_AGGREGATE: return K::reportCard;
    // Each unreferenced-objects section maps to its own per-file section, not to
    // unreferencedObjects, so the gathered lists stay split by object type.
    case K::unreferencedObjects_Fields_AGGREGATE: return K::unreferencedObjects_Fields;
    case K::unreferencedObjects_Layouts_AGGREGATE: return K::unreferencedObjects_Layouts;
    case K::unreferencedObjects_CustomFunctions_AGGREGATE: return K::unreferencedObjects_CustomFunctions;
    case K::unreferencedObjects_Scripts_AGGREGATE: return K::unreferencedObjects_Scripts;
    case K::unreferencedObjects_ValueLists_AGGREGATE: return K::unreferencedObjects_ValueLists;
    case K::unreferencedObjects_TOs_AGGREGATE: return K::unreferencedObjects_TOs;
    case K::topCallStatsLog_AGGREGATE: return K::topCallStatsLog;
    case K::calculations_AGGREGATE: return K::calculations;
    case K::indirectionSources_AGGREGATE: return K::indirectionSources;
    case K::predicates_AGGREGATE: return K::predicates;
    // The other all-files kinds (pluginFunctions_AGGREGATE, the single
    // standard step and plug-in kinds, the broken-reference lists, one global
    // variable, one calculation, one predicate) have no per-file twin to gather.
    default: return kind;
    }
}

// True when a list of this kind keeps the items in the order the DDR gives them, false when a
// preference asks for sorting. All three preferences read here default to false, so with none set
// every kind keeps DDR order. Layouts and scripts each have their own preference, object, step and
// indirection-source lists ignore the preferences, and every other kind follows
// NavSortAlmostEverything.
bool preservesDDROrder(XMLQueryType kind)
{
    using K = XMLQueryType;
    // Read on every call so a change in the preferences applies to the next list opened.
    const PreferenceStore &prefs = PreferenceStore::shared();
    // Each group lists both the all-files and the per-file forms, so an aggregate list and the
    // per-file lists it gathers are ordered the same way.
    switch (kind) {
    // Nested and flat layout lists share NavSortLayouts. Turning it on makes this return false for
    // all four kinds.
    case K::layouts_AGGREGATE:
    case K::layoutsFlat_AGGREGATE:
    case K::layouts:
    case K::layoutsFlat:
        return !prefs.boolValue(PreferenceKey::NavSortLayouts, false);
    // Scripts behave the same way under their own key, NavSortScripts, independent of the layout
    // setting.
    case K::scripts_AGGREGATE:
    case K::scriptsFlat_AGGREGATE:
    case K::scripts:
    case K::scriptsFlat:
        return !prefs.boolValue(PreferenceKey::NavSortScripts, false);
    // Object and step order carries meaning (stacking order, execution order).
    case K::layoutObjectsFlat_AGGREGATE:
    case K::stepsFlat_AGGREGATE:
    case K::layoutObjects:
    case K::steps:
    case K::stepsFlat:
    case K::layoutObjectsFlat:
    // Indirection sources also always keep DDR order, and no preference is consulted for them.
    case K::indirectionSources:
    case K::indirectionSources_AGGREGATE:
        return true;
    // Reached by every kind not listed above, including placeholders such as loadingplaceholder
    // and error. A new kind therefore follows NavSortAlmostEverything unless it is added to one of
    // the groups above.
    default:
        return !prefs.boolValue(PreferenceKey::NavSortAlmostEverything, false);
    }
}

} // namespace vantrel
