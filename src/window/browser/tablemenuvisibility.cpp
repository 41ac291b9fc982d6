/*
 * Decides which copy items the table's context menu shows, from the kinds of the selected rows.
 * Two fixed sets sort the kinds: kinds in the first lose only the FileMaker copy, kinds in the
 * second lose nothing, and a kind in neither set loses both copies. Visibility starts with both
 * copies shown, and each selected kind can only turn items off, so the result is the strictest one
 * among the selection.
 */
#include "window/browser/tablemenuvisibility.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

using K = XMLQueryType;

// Kinds that can be copied as XML text but not for FileMaker.
const QSet<XMLQueryType> &hideFileMakerCopyOnly()
{
    // A function-local static, built once on the first call and shared by every later call.
    static const QSet<XMLQueryType> kinds { K::file, K::layout, K::layoutGroup, K::layoutSeparator, K::layoutTrigger,
        K::layoutObjectTrigger, K::theme, K::themeDefaultStyle, K::themeCustomStyle, K::account, K::privilegeSet,
        K::rules, K::tableRules, K::layoutRules, K::scriptRules, K::valueListRules, K::tableRule, K::layoutRule,
        K::scriptRule, K::valueListRule, K::extendedPrivilege, K::relationship, K::relationshipA, K::relationshipB,
        K::tableOccurrence, K::fileReference, K::inboundAuthorization, K::outboundAuthorization, K::reference,
        K::fieldReference, K::scriptReference, K::optionReference, K::layoutFlat, K::layoutObjectFlat, K::predicates,
        K::predicates_AGGREGATE, K::predicate, K::predicate_AGGREGATE, K::predicate_SubReferences,
        K::predicate_Hierarchy };
    return kinds;
}

// Kinds that can be copied both ways.
const QSet<XMLQueryType> &hideNothing()
{
    // Kinds listed here keep both copy items.
    static const QSet<XMLQueryType> kinds { K::report, K::fileTrigger, K::table, K::tableField, K::tableFieldIndexed,
        K::tableFieldText, K::tableFieldNumber, K::tableFieldDate, K::tableFieldTime, K::tableFieldTimeStamp,
        K::tableFieldCalculation, K::tableFieldSummary, K::tableFieldContainer, K::tableFieldTextSHADOW,
        K::tableFieldNumberSHADOW, K::tableFieldDateSHADOW, K::tableFieldTimeSHADOW, K::tableFieldTimeStampSHADOW,
        K::tableFieldCalculationSHADOW, K::tableFieldSummarySHADOW, K::tableFieldContainerSHADOW, K::tableFieldSHADOW,
        K::layoutObject, K::layoutObjectOther, K::layoutObjectField, K::layoutObjectGroupButton, K::layoutObjectLine,
        K::layoutObjectRect, K::layoutObjectRRect, K::layoutObjectOval, K::layoutObjectText, K::layoutObjectPortal,
        K::layoutObjectExternalObject, K::layoutObjectTabControl, K::layoutObjectTabPanel, K::layoutObjectSlideControl,
        K::layoutObjectSlidePanel, K::layoutObjectButtonObj, K::layoutObjectPopover, K::layoutObjectPopoverButton,
        K::layoutObjectButtonBar, K::layoutObjectGraphic, K::layoutObjectChart, K::layoutObjectWebViewer, K::script,
        K::scriptGroup, K::scriptSeparator, K::step, K::customFunction, K::customMenuSet, K::customMenu, K::menuItem,
        K::valueList, K::valueListField, K::valueListRemote, K::serializedField, K::referencesDefault, K::scriptFlat,
        K::fieldFlat, K::layoutObject_SubReferences, K::layoutObject_Hierarchy, K::step_SubReferences,
        K::step_Hierarchy, K::customMenuItems_Grey, K::valueList_SubReferences, K::topCallStatsLogRow,
        K::topCallStatsLogCollection, K::topCallStatsLogGroup, K::topCallStatsLogGroup_Flat,
        K::topCallStatsLogGroup_Sample, K::topCallStatsLogGroup_Operation, K::topCallStatsLogGroup_UserName,
        K::topCallStatsLogGroup_Machine, K::topCallStatsLogGroup_IPAddress, K::topCallStatsLogGroup_Client,
        K::topCallStatsLogGroup_Target, K::topCallStatsLogGroup_Element, K::indirectionSources,
        K::indirectionSources_AGGREGATE, K::diffDocumentaryLine, K::fileOptions };
    return kinds;
}

} // namespace

TableMenuVisibility tableMenuVisibility(const QList<XMLQueryType> &selectedKinds)
{
    const QSet<XMLQueryType> &fileMakerOnly = hideFileMakerCopyOnly();
    const QSet<XMLQueryType> &nothing = hideNothing();
    TableMenuVisibility visibility;
    // An empty selection leaves both copy items shown. For example, a table and a layout together:
    // the table turns nothing off, the layout turns off copyForFileMaker, and XML text copy stays.
    for (const XMLQueryType kind : selectedKinds) {
        if (fileMakerOnly.contains(kind)) {
            visibility.copyForFileMaker = false;
        } else if (!nothing.contains(kind)) {
            // A kind in neither set hides both copy items for the whole selection.
            visibility.copyForFileMaker = false;
            visibility.copyXMLText = false;
        }
    }
    // drillDown is false for every selection.
    visibility.drillDown = false;
    return visibility;
}

} // namespace vantrel
