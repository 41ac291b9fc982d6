// The Layouts block: layouts and separators, sidebar layouts, portals,
// layout objects with QuickFind or local CSS, popovers, single-step buttons
// and layout folders.
#include "model/descendantelements.h"
#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// Detail key whose value, when non-empty, marks an object as having local CSS. Read as an integer,
// the same value gives how many declarations the object overrides.
const QString kLocalCSSCount = u"LAYOUTOBJECT_LocalCSSCount"_s;
// Store key for the layouts of kind K::layout, that is, without separators. It is the base of
// several rows and the divisor of the popover share.
const QString kUsable = u"LAY_layoutsActive"_s;
// Store key for the items of the layouts that hold a popover, each layout listed once however many
// popovers it holds.
const QString kWithPopovers = u"LAY_layoutsWithPopovers"_s;

// Keeps, in their original order, the items whose code is one of kinds; an empty kinds list keeps
// nothing.
BrowserItemList ofKinds(const BrowserItemList &items, std::initializer_list<XMLQueryType> kinds)
{
    return reportcard::itemsWhere(items,
        [&](const BrowserItem &item) { return std::find(kinds.begin(), kinds.end(), item.code) != kinds.end(); });
}

// The declarations the objects' local CSS overrides, added up.
qint64 overriddenNodes(const BrowserItemList &objects)
{
    qint64 sum = 0;
    // A missing value, or one that parseStrictInteger rejects, adds 0; for example the counts "3",
    // "4" and "x" sum to 7.
    for (const BrowserItemPtr &object : objects)
        sum += parseStrictInteger(object->detailData.value(kLocalCSSCount)).value_or(0);
    return sum;
}

void collectLayouts(const Card &card, Card::DatumCommon &datum)
{
    // The flat layout list holds separators as well as layouts; ofKinds picks them apart below.
    const BrowserItemList layouts = card.resultsFor(K::layoutsFlat, datum);
    const BrowserItemList usable = ofKinds(layouts, { K::layout });
    BrowserItemList inMenu;
    BrowserItemList manyPortals;
    for (const BrowserItemPtr &layout : usable) {
        // A layout counts as in the sidebar only when detailIs matches its LAYOUT_IncludeInMenu
        // detail with "True".
        if (reportcard::detailIs(*layout, u"LAYOUT_IncludeInMenu"_s, QLatin1StringView("True")))
            inMenu.append(layout);
        // Counts the Object elements of type Portal beneath the layout node; two or more put the
        // layout in the list, and a layout with no XML node never qualifies.
        if (layout->xmlNode && elementsBelowWithAttribute(layout->xmlNode, "Object", "type", "Portal").size() >= 2)
            manyPortals.append(layout);
    }
    const BrowserItemList objects = card.resultsFor(K::layoutObjectsFlat, datum);
    const BrowserItemList popovers = ofKinds(objects, { K::layoutObjectPopover });
    // Both button kinds together make up the base of the single-step row.
    const BrowserItemList buttons = ofKinds(objects, { K::layoutObjectGroupButton, K::layoutObjectButtonObj });
    BrowserItemList singleStep;
    for (const BrowserItemPtr &button : buttons) {
        // The id of the first Step under GroupButtonObj; a button without an XML node, or without
        // a step, gives an empty string.
        const QString step
            = button->xmlNode ? xpathFirstStringValue(button->xmlNode, "./GroupButtonObj/Step/@id") : QString();
        // A present step id other than "1" puts the button in the list: id "5" counts, while "1"
        // or no step does not.
        if (!step.isEmpty() && step != u"1")
            singleStep.append(button);
    }
    XmlNodeList popoverLayouts;
    // seen keeps popoverLayouts free of repeats, so a layout with three popovers adds one entry
    // and the share in popoversRow counts layouts, not popovers.
    QSet<XmlNode> seen;
    for (const BrowserItemPtr &popover : popovers) {
        // Climbs to the enclosing Layout element; a popover without an XML node yields a null
        // node, which the test below skips.
        const XmlNode layout
            = popover->xmlNode ? xpathFirstNode(popover->xmlNode, "ancestor-or-self::Layout") : XmlNode();
        if (layout && !seen.contains(layout)) {
            seen.insert(layout);
            popoverLayouts.append(layout);
        }
    }
    BrowserItemList localCSS;
    BrowserItemList quickFind;
    // Each object is checked for both flags independently, so one object may land in both lists.
    for (const BrowserItemPtr &object : objects) {
        if (!object->detailData.value(kLocalCSSCount).isEmpty())
            localCSS.append(object);
        if (!object->detailData.value(u"LAYOUTOBJECT_QuickFind"_s).isEmpty())
            quickFind.append(object);
    }
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"LAY_layouts"_s, layouts);
    store.insert(kUsable, usable);
    store.insert(u"LAY_layoutsSeparators"_s, ofKinds(layouts, { K::layoutSeparator }));
    store.insert(u"LAY_layoutsVisibleInMenu"_s, inMenu);
    store.insert(u"LAY_layoutsTooManyPortals"_s, manyPortals);
    // Folder and popover-layout entries are XML nodes that are turned into browser items through
    // the query controller; without a controller, both keys are stored as empty lists.
    if (QueryController *controller = card.myQueryController) {
        // The Group elements of LayoutCatalog, the layout folders that the Group Count row counts.
        const XmlNodeList folders = catalogElements(datum.node, "LayoutCatalog", "Group");
        store.insert(u"LAY_groups"_s, controller->browserItemsForReferenceNodes(folders));
        store.insert(kWithPopovers, controller->browserItemsForReferenceNodes(popoverLayouts));
    } else {
        store.insert(u"LAY_groups"_s, {});
        store.insert(kWithPopovers, {});
    }
    store.insert(u"LAY_layoutObjects"_s, objects);
    store.insert(u"LAY_popovers"_s, popovers);
    store.insert(u"LAY_objectsWithOverriddenCSS"_s, localCSS);
    store.insert(u"LAY_objectsWithQuickfind"_s, quickFind);
    store.insert(u"LAY_buttons"_s, buttons);
    store.insert(u"LAY_buttonSingleStep"_s, singleStep);
    // Called last, once the store holds every list of this file.
    Card::tagDatumItems(datum);
}

// The declarations the objects with local CSS override: their sum, and per
// object.
Card::Row overriddenNodesRow(const Card::BlockFrame &frame, const Card::RowSpec &spec)
{
    const Card &card = *frame.aggregator;
    // Starts with a space so the label can be appended straight to a formatted number.
    const QString label = u" "_s + spec.label;
    // With the spec in kRows, this is the merged list of objects with local CSS, the same id as
    // the percent row above it.
    const BrowserItemList objects = frame.merged(spec.id);
    const qint64 sum = overriddenNodes(objects);
    // The value is the sum of overridden declarations and the note is the mean per object: 10
    // declarations over 4 objects gives 2.50, and no objects gives 0.
    Card::Row row { frame.title(spec), spec.id, card.basicNumberFormatter0.format(double(sum)),
        card.basicNumberFormatter2.format(objects.isEmpty() ? 0.0 : double(sum) / double(objects.size())) + label,
        spec.help, {}, frame.aggregateItem(spec.itemName, spec.id, spec.query, objects) };
    // Per-file tooltip rows only appear with several files; a file without such objects shows its
    // sum with an empty average instead of dividing by zero.
    if (frame.severalFiles()) {
        for (const Card::DatumCommon &datum : frame.datums) {
            const BrowserItemList own = datum.keyValueStore.value(spec.id);
            const qint64 ownSum = overriddenNodes(own);
            row.tooltipRows.append({ datum.fileName, card.basicNumberFormatter0.format(double(ownSum)),
                own.isEmpty() ? QString()
                              : card.basicNumberFormatter2.format(double(ownSum) / double(own.size())) + label });
        }
    }
    return row;
}

// The popover objects, and the share of usable layouts that hold one.
Card::Row popoversRow(const Card::BlockFrame &frame, const Card::RowSpec &spec)
{
    const Card &card = *frame.aggregator;
    const QString label = u" "_s + spec.label;
    // share divides one store's layouts that hold popovers by its usable layouts; 5 of 20 gives
    // 25%, and 0 usable layouts gives 0.
    const auto share = [](const Card::KeyValueStore &store) {
        const qsizetype usable = store.value(kUsable).size();
        return usable == 0 ? 0.0 : double(store.value(kWithPopovers).size()) / double(usable);
    };
    const BrowserItemList popovers = frame.merged(spec.id);
    // The count shown is of popover objects, while the percentage is over layouts, so a layout
    // with two popovers adds 2 to the count but only one layout to the share.
    Card::Row row { frame.title(spec), spec.id, card.basicNumberFormatter0.format(popovers.size()),
        card.percentNumberFormatter2.format(share(frame.mergedStore)) + label, spec.help, {},
        frame.aggregateItem(spec.itemName, spec.id, spec.query, popovers) };
    if (frame.severalFiles()) {
        for (const Card::DatumCommon &datum : frame.datums) {
            // A file with no usable layouts gets an empty share in its tooltip rather than 0%.
            const bool noUsable = datum.keyValueStore.value(kUsable).isEmpty();
            row.tooltipRows.append(
                { datum.fileName, card.basicNumberFormatter0.format(datum.keyValueStore.value(spec.id).size()),
                    noUsable ? QString() : card.percentNumberFormatter2.format(share(datum.keyValueStore)) + label });
        }
    }
    return row;
}

// Shared by the Local CSS percent row and the Overridden CSS Nodes row.
const QString kCSSHelp = u"As the number of local CSS overrides increases (either in number of objects or number of "
                         u"overridden nodes), layout performance (particuarly in WebDirect) decreases."_s;

// Rows appear in this order. Percent, ratio and inverse-ratio rows are measured against the store
// list named by base, while custom rows use make instead. The Overridden CSS Nodes row reuses the
// id LAY_objectsWithOverriddenCSS, so it works on the same objects as the row before it.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Layout Count"_s,
        .id = u"LAY_layouts"_s,
        .itemName = u"Layouts"_s,
        .query = K::layoutsFlat,
        .help = u"As the count of Layouts increases, complexity tends to increase."_s,
        .label = u"layouts per file average"_s },
    { .figure = Figure::count,
        .title = u"Usable Layouts (Layouts Excluding Separators)"_s,
        .id = kUsable,
        .itemName = u"Usable Layouts"_s,
        .query = K::layoutsFlat,
        .help = u"The raw layout count includes separators."_s,
        .label = u"usable layouts per file average"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Usable Layouts in Sidebar"_s,
        .id = u"LAY_layoutsVisibleInMenu"_s,
        .itemName = u"Layouts in Sidebar"_s,
        .query = K::layoutsFlat,
        .base = kUsable,
        .help = u"A high number of sidebar-accessible may suggest an issue with layout organization.  It may also "
                u"allow users access to layouts they should not access directly from a random context.  A lower "
                u"number suggests that visible layouts list is being maintained, indicating that any new layouts may "
                u"need to be assessed for inclusion."_s,
        .label = u"of usable layouts are visible in the sidebar"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Usable Layouts With More Than One Portal"_s,
        .id = u"LAY_layoutsTooManyPortals"_s,
        .itemName = u"Layouts With More Than One Portal"_s,
        .query = K::layoutsFlat,
        .base = kUsable,
        .help = u"Dremlow has identified this metric as a determiner of layout complexity, and a likely source of "
                u"performance issues."_s,
        .label = u"of usable layouts have more than one portal"_s },
    { .figure = Figure::ratio,
        .title = u"Layout Objects"_s,
        .id = u"LAY_layoutObjects"_s,
        .itemName = u"Layout Objects"_s,
        .query = K::layoutObjectsFlat,
        .base = kUsable,
        .help = u"As the number of layout objects increases, so does complexity.  Additionally, layout performance "
                u"(particuarly in WebDirect) decreases."_s,
        .label = u"layout objects per usable layout"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Layout Objects with QuickFind On"_s,
        .id = u"LAY_objectsWithQuickfind"_s,
        .itemName = u"Layout Objects with QuickFind On"_s,
        .query = K::layoutObjectsFlat,
        .base = u"LAY_layoutObjects"_s,
        .help = u"Layout objects that have quickfind turned on (particularly those that are unstored calculations or "
                u"related fields) will have a substantive impact on QuickFind performance.  Disable QuickFind for any "
                u"field that doesn't absolutely need it."_s,
        .label = u"of layout objects have QuickFind on"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Layout Objects with Local CSS"_s,
        .id = u"LAY_objectsWithOverriddenCSS"_s,
        .itemName = u"Layout Objects with Local CSS"_s,
        .query = K::layoutObjectsFlat,
        .base = u"LAY_layoutObjects"_s,
        .help = kCSSHelp,
        .label = u"of layout objects have local CSS"_s },
    { .figure = Figure::custom,
        .indent = 2,
        .title = u"Overridden CSS Nodes"_s,
        .id = u"LAY_objectsWithOverriddenCSS"_s,
        .itemName = u"Layout Objects with Local CSS - Nodes"_s,
        .query = K::layoutObjectsFlat,
        .help = kCSSHelp,
        .label = u"CSS nodes overridden per layout object"_s,
        .make = overriddenNodesRow },
    { .figure = Figure::custom,
        .indent = 1,
        .title = u"Popovers"_s,
        .id = u"LAY_popovers"_s,
        .itemName = u"Popovers"_s,
        .query = K::layoutObjectsFlat,
        .help = u"Popovers provide the ability to squeeze large amounts of interface onto a single layout.  Overuse "
                u"of Popovers can make maintaining layouts more complicated."_s,
        .label = u"of usable layouts contain popovers"_s,
        .make = popoversRow },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Single-Step Buttons"_s,
        .id = u"LAY_buttonSingleStep"_s,
        .itemName = u"Single-Step Buttons"_s,
        .query = K::layoutObjectButtonObj,
        .base = u"LAY_buttons"_s,
        .help = u"The presence of single-step buttons are generally a sign that button behaviour logic has not been "
                u"properly encapsulated in scripts.  This can often require relatively simple changes to be made in "
                u"dozens or hundreds of places."_s,
        .label = u"of buttons are single-step"_s },
    { .figure = Figure::inverseRatio,
        .title = u"Separator Count"_s,
        .id = u"LAY_layoutsSeparators"_s,
        .itemName = u"Separators"_s,
        .query = K::layoutSeparator,
        .base = kUsable,
        .help = u"As the count of Separators increases, organization tends to increase."_s,
        .label = u"usable layouts per separator"_s },
    { .figure = Figure::inverseRatio,
        .title = u"Group Count"_s,
        .id = u"LAY_groups"_s,
        .itemName = u"Layout Groups"_s,
        .query = K::layoutGroup,
        .base = kUsable,
        .help = u"As the count of groups increases, organization tends to increase."_s,
        .label = u"usable layouts per group"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateLayoutsBlock(const XmlNodeList &nodes)
{
    // collectLayouts fills each datum it is handed; block() then turns the stores into the rows of
    // kRows.
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectLayouts(*this, datum);
    }).block(u"Layouts"_s, kRows);
}

} // namespace vantrel
