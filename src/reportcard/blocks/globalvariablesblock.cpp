// The Global Variables block: "$$" variables, their case variants, the places
// that touch them and which fields, scripts, layouts and so on those are.
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;
using Section = ReportCardAggregator::DatabaseSection;

const QString kGlobals = u"GLOB_globalVariables"_s;
const QString kInconsistent = u"GLOB_globalVariablesWithInconsistentCase"_s;
// A variable whose detail value under this key is non-empty goes into the inconsistent-case list.
const QString kCaseVariants = u"GLOBALVARIABLE_NameCaseVariants"_s;

// Used for each file's list in collectGlobalVariables, and again on the solution-wide list in
// generateGlobalVariablesBlock.
BrowserItemList withCaseVariants(const BrowserItemList &globals)
{
    BrowserItemList found;
    for (const BrowserItemPtr &global : globals) {
        if (!global->detailData.value(kCaseVariants).isEmpty())
            found.append(global);
    }
    return found;
}

void collectGlobalVariables(const Card &card, Card::DatumCommon &datum)
{
    // Each catalog is fetched in full because it is both the base of an impacted share and the
    // pool from which the contact items are picked.
    const BrowserItemList globals = card.resultsFor(K::globalVariables, datum);
    const BrowserItemList scripts = card.resultsFor(K::scriptsFlat, datum);
    const BrowserItemList fields = card.resultsFor(K::fieldsFlat, datum);
    const BrowserItemList functions = card.resultsFor(K::customFunctions, datum);
    const BrowserItemList layouts = card.resultsFor(K::layoutsFlat, datum);
    const BrowserItemList objects = card.resultsFor(K::layoutObjectsFlat, datum);
    const BrowserItemList menus = card.resultsFor(K::customMenus, datum);
    const BrowserItemList privilegeSets = card.resultsFor(K::privilegeSets, datum);

    // The owners of the places that touch the variables, each once per
    // section, in the order they are first reached.
    BrowserItemList contactPoints;
    // The owners list keeps first-reached order, while the seen set gives a fast duplicate test
    // for the same section.
    QMap<Section, XmlNodeList> owners;
    QMap<Section, QSet<XmlNode>> seen;
    // Every section in the array gets an entry up front, even if no variable touches it.
    for (Section section : card.databaseSectionArray)
        owners.insert(section, {});
    for (const BrowserItemPtr &global : globals) {
        // Every non-placeholder child counts as a contact point, so a place that touches two
        // variables is counted twice here but owned only once.
        const BrowserItemList points = withoutPlaceholder(global->children);
        contactPoints += points;
        for (const BrowserItemPtr &point : points) {
            // A point without an XML node still counts as a contact point, but it cannot be traced
            // to an owner.
            if (!point->xmlNode)
                continue;
            // Maps the node to the section it belongs to and the node that owns it there.
            const auto [section, owner] = Card::databaseSectionForNode(point->xmlNode);
            if (!seen[section].contains(owner)) {
                seen[section].insert(owner);
                owners[section].append(owner);
            }
        }
    }
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(kGlobals, globals);
    store.insert(kInconsistent, withCaseVariants(globals));
    store.insert(u"GLOB_scripts"_s, scripts);
    store.insert(u"GLOB_fields"_s, fields);
    store.insert(u"GLOB_customFunctions"_s, functions);
    store.insert(u"GLOB_layouts"_s, layouts);
    store.insert(u"GLOB_layoutObjects"_s, objects);
    store.insert(u"GLOB_menus"_s, menus);
    store.insert(u"GLOB_privilegeSets"_s, privilegeSets);
    store.insert(u"GLOB_contactPoints"_s, contactPoints);
    // Picks from each catalog the items whose nodes are among that section's owners.
    store.insert(u"GLOB_contactFields"_s, Card::contactItemsForSection(fields, Section::field, owners));
    store.insert(u"GLOB_contactScripts"_s, Card::contactItemsForSection(scripts, Section::script, owners));
    store.insert(
        u"GLOB_contactCustomFunctions"_s, Card::contactItemsForSection(functions, Section::customFunction, owners));
    store.insert(u"GLOB_contactLayouts"_s, Card::contactItemsForSection(layouts, Section::layout, owners));
    store.insert(u"GLOB_contactLayoutObjects"_s, Card::contactItemsForSection(objects, Section::layoutObject, owners));
    store.insert(u"GLOB_contactCustomMenus"_s, Card::contactItemsForSection(menus, Section::menu, owners));
    store.insert(u"GLOB_contactAccessPrivileges"_s,
        Card::contactItemsForSection(privilegeSets, Section::accessPrivilege, owners));
    // Owners in the undefined section are turned back into browser items by the query controller.
    // Without a controller, this list is empty.
    store.insert(u"GLOB_contactOther"_s,
        card.myQueryController ? card.myQueryController->browserItemsForReferenceNodes(owners.value(Section::undefined))
                               : BrowserItemList());
    Card::tagDatumItems(datum);
}

const QString kTouch = u"The more places in the code that touch global variables, the harder it can be to trace "
                       u"certain kinds of functionality"_s;

// The share of a catalog's elements that touch a global variable.
Card::RowSpec impacted(Card::RowSpec spec)
{
    if (spec.help.isEmpty())
        spec.help = kTouch;
    // Adds the item-name prefix and the "global variables" wording to the share.
    return impactedShare(std::move(spec), u"Contact Points - "_s, u"global variables"_s);
}

// The Fields through Custom Menus rows each measure the touched elements of a catalog against that
// whole catalog.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Global Variables"_s,
        .id = kGlobals,
        .itemName = u"Global Variables"_s,
        .query = K::globalVariables,
        .help = u"A high number of global variables can result in a system that is difficult to debug, as tracing "
                u"contact points (reads and edits) of global variables can be difficult."_s,
        .label = u"global variables per file"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"with Inconsistent Case"_s,
        .id = kInconsistent,
        .itemName = u"Global Variable Names with Inconsistent Case"_s,
        .query = K::globalVariables,
        .base = kGlobals,
        .help = u"FileMaker is not case-sensitive for variable names, so $$VNAME, $$vname, and $$vName are all "
                u"treated the same. However, inconsistency in global variable names should generally be avoided to "
                u"aid long-term support and compliance with naming conventions."_s,
        .label = u"of global variables are referenced with inconsistent case"_s },
    { .figure = Figure::ratio,
        .title = u"Contact Points"_s,
        .id = u"GLOB_contactPoints"_s,
        .itemName = u"Global Variable Contact Points"_s,
        .query = K::references,
        .base = kGlobals,
        .help = kTouch,
        .label = u"contact points per global variable"_s },
    impacted({ .title = u"Fields"_s,
        .id = u"GLOB_contactFields"_s,
        .query = K::fieldsFlat,
        .base = u"GLOB_fields"_s,
        .label = u"fields"_s }),
    impacted({ .title = u"Scripts"_s,
        .id = u"GLOB_contactScripts"_s,
        .query = K::scriptsFlat,
        .base = u"GLOB_scripts"_s,
        .label = u"scripts"_s }),
    impacted({ .title = u"Layouts"_s,
        .id = u"GLOB_contactLayouts"_s,
        .query = K::layoutsFlat,
        .base = u"GLOB_layouts"_s,
        .help = kTouch
            + u".  This is basically just the layouts themselves (primarily layout triggers).  Everything further "
              u"down the hierarchy is covered by the Layout Objects below"_s,
        .label = u"layouts"_s }),
    impacted({ .title = u"Layout Objects"_s,
        .id = u"GLOB_contactLayoutObjects"_s,
        .query = K::layoutObjectsFlat,
        .base = u"GLOB_layoutObjects"_s,
        .label = u"layout objects"_s }),
    impacted({ .title = u"Custom Functions"_s,
        .id = u"GLOB_contactCustomFunctions"_s,
        .query = K::customFunctions,
        .base = u"GLOB_customFunctions"_s,
        .label = u"custom functions"_s }),
    impacted({ .title = u"Privilege Sets"_s,
        .id = u"GLOB_contactAccessPrivileges"_s,
        .query = K::privilegeSets,
        .base = u"GLOB_privilegeSets"_s,
        .label = u"privilege sets"_s }),
    impacted({ .title = u"Custom Menus"_s,
        .id = u"GLOB_contactCustomMenus"_s,
        .query = K::customMenus,
        .base = u"GLOB_menus"_s,
        .label = u"custom menus"_s }),
    { .figure = Figure::count,
        .indent = 1,
        .title = u"Other Impacted Elements"_s,
        .id = u"GLOB_contactOther"_s,
        .itemName = u"Contact Points - Other"_s,
        .query = K::references,
        .help = kTouch + u"."_s,
        .label = u"other elements touched by global variables per file"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateGlobalVariablesBlock(const XmlNodeList &nodes)
{
    BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) { collectGlobalVariables(*this, datum); });
    // With a single file, the file-name detail is dropped from each variable item.
    if (!frame.severalFiles()) {
        for (const BrowserItemPtr &global : frame.merged(kGlobals))
            global->detailData.remove(u"AGGREGATE_FileName"_s);
    } else if (myQueryController) {
        // One item per name over the whole solution, so a name used in
        // several files counts once and the shares below stay within 100 %.
        frame.mergedStore.insert(kGlobals, withoutPlaceholder(allFilesList(K::globalVariables, nodes)));
        // Recomputed from the solution-wide list, so the inconsistent-case share is measured
        // against the same base.
        frame.mergedStore.insert(kInconsistent, withCaseVariants(frame.merged(kGlobals)));
    }
    return frame.block(u"Global Variables"_s, kRows);
}

} // namespace vantrel
