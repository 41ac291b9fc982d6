#include "window/browser/tablemenuvisibility.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

QSet<XMLQueryType> kindsNamed(const char *const *names, size_t count)
{
    QSet<XMLQueryType> kinds;
    for (size_t i = 0; i < count; ++i) {
        if (const std::optional<XMLQueryType> kind = queryTypeFromName(QString::fromLatin1(names[i])))
            kinds.insert(*kind);
    }
    return kinds;
}

// Kinds that can be copied as XML text but not for FileMaker.
const char *const kHideFileMakerCopyOnly[] = {
    "file",
    "layout",
    "layoutGroup",
    "layoutSeparator",
    "layoutTrigger",
    "layoutObjectTrigger",
    "theme",
    "themeDefaultStyle",
    "themeCustomStyle",
    "account",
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
    "extendedPrivilege",
    "relationship",
    "relationshipA",
    "relationshipB",
    "tableOccurrence",
    "fileReference",
    "inboundAuthorization",
    "outboundAuthorization",
    "reference",
    "fieldReference",
    "scriptReference",
    "optionReference",
    "layoutFlat",
    "layoutObjectFlat",
    "predicates",
    "predicates_AGGREGATE",
    "predicate",
    "predicate_AGGREGATE",
    "predicate_SubReferences",
    "predicate_Hierarchy",
};

// Kinds that can be copied both ways.
const char *const kHideNothing[] = {
    "report",
    "fileTrigger",
    "table",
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
    "tableFieldTextSHADOW",
    "tableFieldNumberSHADOW",
    "tableFieldDateSHADOW",
    "tableFieldTimeSHADOW",
    "tableFieldTimeStampSHADOW",
    "tableFieldCalculationSHADOW",
    "tableFieldSummarySHADOW",
    "tableFieldContainerSHADOW",
    "tableFieldSHADOW",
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
    "script",
    "scriptGroup",
    "scriptSeparator",
    "step",
    "customFunction",
    "customMenuSet",
    "customMenu",
    "menuItem",
    "valueList",
    "valueListField",
    "valueListRemote",
    "serializedField",
    "referencesDefault",
    "scriptFlat",
    "fieldFlat",
    "layoutObject_SubReferences",
    "layoutObject_Hierarchy",
    "step_SubReferences",
    "step_Hierarchy",
    "customMenuItems_Grey",
    "valueList_SubReferences",
    "topCallStatsLogRow",
    "topCallStatsLogCollection",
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
    "indirectionSources",
    "indirectionSources_AGGREGATE",
    "diffDocumentaryLine",
    "fileOptions",
};

} // namespace

TableMenuVisibility tableMenuVisibility(const QList<XMLQueryType> &selectedKinds)
{
    static const QSet<XMLQueryType> fileMakerOnly
        = kindsNamed(kHideFileMakerCopyOnly, std::size(kHideFileMakerCopyOnly));
    static const QSet<XMLQueryType> nothing = kindsNamed(kHideNothing, std::size(kHideNothing));
    TableMenuVisibility visibility;
    for (const XMLQueryType kind : selectedKinds) {
        if (fileMakerOnly.contains(kind)) {
            visibility.copyForFileMaker = false;
        } else if (!nothing.contains(kind)) {
            visibility.copyForFileMaker = false;
            visibility.copyXMLText = false;
        }
    }
    visibility.drillDown = false;
    return visibility;
}

} // namespace vantrel
