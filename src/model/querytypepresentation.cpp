/*
 * Maps each query kind to the icon name the window loads for it, and each DisplayArrows value to a
 * one-character arrow string. queryTypeImageName switches on the kind's base kind, so collection,
 * aggregate and single-item forms usually share an icon. Kinds with no case get a default name,
 * and four kinds return empty text so they are drawn without an icon. arrowGlyph is independent of
 * the icon lookup and returns a fixed character for each arrow value.
 */
#include "model/querytypepresentation.h"

namespace vantrel {

QString queryTypeImageName(XMLQueryType kind)
{
    using K = XMLQueryType;
    // Fallback icon for every base kind without a case below; the default branch leaves it in
    // place.
    const char *name = "right33";
    // The switch is on baseQueryType(kind), not on kind itself. A new kind needs either a case
    // here or a base kind that already has one, or it silently gets the fallback icon.
    switch (baseQueryType(kind)) {
    // Aggregate, collection and single-item forms of a kind are listed together so that all of
    // them show the same icon.
    case K::tables_AGGREGATE: case K::tables: case K::table:
        name = "tables1"; break;
    case K::serializedFields_AGGREGATE: case K::serializedFields:
        name = "numbers2"; break;
    case K::layouts_AGGREGATE: case K::layoutsFlat_AGGREGATE: case K::layouts: case K::layout: case K::layoutsFlat:
        name = "layout5"; break;
    case K::scripts_AGGREGATE: case K::scriptsFlat_AGGREGATE: case K::scripts: case K::script: case K::scriptsFlat:
        name = "text19"; break;
    case K::stepsFlat_AGGREGATE: case K::steps: case K::step: case K::stepsFlat:
        name = "steps1"; break;
    case K::pluginFunctions_AGGREGATE: case K::pluginFunction_AGGREGATE: case K::pluginFunctions: case K::pluginFunction:
        name = "plug-silhouette"; break;
    case K::customFunctions_AGGREGATE: case K::customFunctions: case K::customFunction:
        name = "audio69"; break;
    // scriptCallChainVisual and relationshipA use the plain relationship icon. relationshipB,
    // further down, gets the reversed variant so the two sides of a relationship can be told
    // apart.
    case K::relationships_AGGREGATE: case K::scriptCallChainVisual: case K::relationships: case K::relationship:
    case K::relationshipA:
        name = "connection28"; break;
    case K::tableOccurrences_AGGREGATE: case K::tableOccurrences: case K::tableOccurrence:
        name = "add11"; break;
    // The user-name collection and group of the call statistics log share the account icon rather
    // than having one of their own.
    case K::accounts_AGGREGATE: case K::accounts: case K::account: case K::topCallStatsLogCollection_UserName:
    case K::topCallStatsLogGroup_UserName:
        name = "silhouette78"; break;
    case K::privilegeSets_AGGREGATE: case K::privilegeSets: case K::privilegeSet:
        name = "lock134"; break;
    case K::extendedPrivileges_AGGREGATE: case K::extendedPrivileges: case K::extendedPrivilege:
    case K::privilegeSetExtendedPrivileges:
        name = "intersection"; break;
    case K::customMenuSets_AGGREGATE: case K::customMenuSets: case K::customMenuSet:
        name = "books42"; break;
    case K::customMenus_AGGREGATE: case K::customMenus: case K::customMenu:
        name = "drop25"; break;
    case K::valueLists_AGGREGATE: case K::valueLists: case K::valueList:
        name = "text156"; break;
    case K::authorizedFileAccess_AGGREGATE: case K::authorizedFileAccess: case K::outboundAuthorization:
        name = "logout11"; break;
    case K::themes_AGGREGATE: case K::themes: case K::theme:
        name = "development"; break;
    // Only the broken-reference collections and the all-references list use this icon. A single
    // broken reference and the per-category lists are handled by the next case with a different
    // icon.
    case K::brokenReferences_AGGREGATE: case K::brokenReferences: case K::brokenReferencesAll:
        name = "circle116"; break;
    case K::freeformTextSearch_AGGREGATE: case K::freeformTextSearch:
        name = "magnifying47"; break;
    case K::pluginScriptSteps_AGGREGATE: case K::pluginScriptStep_AGGREGATE: case K::pluginScriptSteps:
    case K::pluginScriptStep:
        name = "scriptPlug"; break;
    case K::brokenReference: case K::brokenReference_AGGREGATE: case K::brokenReferencesFields:
    case K::brokenReferencesScripts: case K::brokenReferencesLayouts: case K::brokenReferencesTableOccurrences:
    case K::brokenReferencesPrivilegeSets: case K::brokenReferencesCustomFunctions:
        name = "danger11"; break;
    // The collection of files and a single file have distinct icons, unlike most kinds above.
    case K::files: name = "stack13"; break;
    case K::file: name = "database38"; break;
    // A damaged file shares the red icon with an error.
    case K::file_DAMAGED: case K::error:
        name = "cancel48_red"; break;
    // Every grey variant, plus nothingfoundindicator, maps to the same grey icon regardless of
    // which kind it greys out.
    case K::tables_Grey: case K::layouts_Grey: case K::themes_Grey: case K::scripts_Grey: case K::stepsFlat_Grey:
    case K::customFunctions_Grey: case K::accounts_Grey: case K::privilegeSets_Grey:
    case K::extendedPrivileges_Grey: case K::customMenuSets_Grey: case K::customMenus_Grey:
    case K::valueLists_Grey: case K::relationships_Grey: case K::tableOccurrences_Grey:
    case K::serializedFields_Grey: case K::fileReferences_Grey: case K::authorizedFileAccess_Grey:
    case K::nothingfoundindicator: case K::scriptsFlat_Grey: case K::customMenuItems_Grey:
    case K::topCallStatsLog_Grey:
        name = "cancel48_grey"; break;
    // Each field type and its SHADOW variant share one icon, so the icon alone does not
    // distinguish the two.
    case K::tableFieldText: case K::tableFieldTextSHADOW: name = "font13"; break;
    case K::tableFieldNumber: case K::tableFieldNumberSHADOW: name = "internet60"; break;
    case K::tableFieldDate: case K::tableFieldDateSHADOW: name = "daily-calendar"; break;
    case K::tableFieldTime: case K::tableFieldTimeSHADOW: name = "clock96"; break;
    case K::tableFieldTimeStamp: case K::tableFieldTimeStampSHADOW: name = "clock118"; break;
    case K::tableFieldCalculation: case K::tableFieldCalculationSHADOW: name = "fx1"; break;
    case K::tableFieldSummary: case K::tableFieldSummarySHADOW: name = "greek23"; break;
    case K::tableFieldContainer: case K::tableFieldContainerSHADOW: name = "mountain35"; break;
    // Groups and separators look the same in layouts and in scripts.
    case K::layoutGroup: case K::scriptGroup: name = "folder247"; break;
    case K::layoutSeparator: case K::scriptSeparator: name = "horizontal39"; break;
    // Plain drawing objects and external objects share one generic icon; the object kinds that
    // follow each get their own.
    case K::layoutObjectOther: case K::layoutObjectLine: case K::layoutObjectRect: case K::layoutObjectRRect:
    case K::layoutObjectOval: case K::layoutObjectExternalObject:
        name = "round83"; break;
    case K::layoutObjectField: name = "text69"; break;
    case K::layoutObjectGroupButton: case K::layoutObjectButtonObj: case K::layoutObjectPopoverButton:
        name = "down123"; break;
    case K::layoutObjectText: name = "left16"; break;
    case K::layoutObjectPortal: name = "list28"; break;
    case K::layoutObjectTabControl: name = "folder204"; break;
    case K::layoutObjectTabPanel: name = "tabs"; break;
    case K::layoutObjectSlideControl: name = "dot11"; break;
    case K::layoutObjectSlidePanel: name = "more23"; break;
    case K::layoutObjectPopover: name = "squares2"; break;
    case K::layoutObjectButtonBar: name = "sort16"; break;
    case K::layoutObjectGraphic: name = "picture54"; break;
    case K::layoutObjectChart: name = "graphic44"; break;
    case K::layoutObjectWebViewer: name = "world86"; break;
    // A layout's own trigger and a layout object's trigger use different icons.
    case K::layoutTrigger: name = "map location14"; break;
    case K::layoutObjectTrigger: name = "white83"; break;
    case K::themeDefaultStyle: case K::themeCustomStyles: case K::themeCustomStyle: name = "css13"; break;
    case K::valueListField: name = "send2"; break;
    case K::valueListRemote: name = "list74"; break;
    case K::relationshipB: name = "connection28_reversed"; break;
    case K::inboundAuthorization: name = "login10"; break;
    // The element collection and group of the call statistics log share the reference icon.
    case K::references: case K::reference: case K::referencesDefault: case K::topCallStatsLogCollection_Element:
    case K::topCallStatsLogGroup_Element:
        name = "marketing8"; break;
    // The loading placeholder has its own grey icon, separate from the grey icon shared by the
    // grey variants.
    case K::loadingplaceholder: name = "triple17_grey"; break;
    // These kinds return an empty string directly, skipping the conversion at the end. The
    // header's contract is that empty text means no icon is drawn.
    case K::tobeimplemented: case K::undefined: case K::comment: case K::diffDocumentaryLine:
        return {};
    case K::globalVariable: case K::globalVariable_AGGREGATE: case K::globalVariables:
    case K::globalVariables_AGGREGATE:
        name = "dollar184"; break;
    case K::reportCard: case K::reportCard_AGGREGATE: name = "reportcard"; break;
    case K::topCallStatsLog: case K::topCallStatsLog_AGGREGATE: case K::topCallStatsLogCollection_Flat:
    case K::topCallStatsLogGroup_Flat:
        name = "topcallstatslog"; break;
    case K::topCallStatsLogRow: name = "row"; break;
    case K::topCallStatsLogCollection_Sample: name = "samples"; break;
    case K::topCallStatsLogCollection_Operation: case K::topCallStatsLogGroup_Operation: name = "operation"; break;
    case K::topCallStatsLogCollection_Machine: case K::topCallStatsLogGroup_Machine: name = "machine"; break;
    case K::topCallStatsLogCollection_IPAddress: case K::topCallStatsLogGroup_IPAddress: name = "ipaddress"; break;
    case K::topCallStatsLogCollection_Client: case K::topCallStatsLogGroup_Client: name = "client"; break;
    case K::topCallStatsLogCollection_Target: case K::topCallStatsLogGroup_Target: name = "target"; break;
    case K::topCallStatsLogGroup_Sample: name = "sample"; break;
    // Unlisted base kinds keep the fallback name set before the switch.
    default: break;
    }
    // All names above are plain ASCII, so a Latin-1 conversion reproduces them exactly.
    return QString::fromLatin1(name);
}

QString arrowGlyph(DisplayArrows arrow)
{
    // Each of the three enumerators returns from inside the switch, so the return after it is
    // reached only for a value outside them, such as one cast from an integer.
    switch (arrow) {
    case DisplayArrows::BasicRight: return QString(QChar(0x2799));
    case DisplayArrows::UpRight: return QString(QChar(0x279A));
    case DisplayArrows::DownRight: return QString(QChar(0x2798));
    }
    // An out-of-range value gets the same glyph as BasicRight.
    return QString(QChar(0x2799));
}

} // namespace vantrel
