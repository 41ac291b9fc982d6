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

using K = XMLQueryType;

const QString kLocalCSSCount = QStringLiteral("LAYOUTOBJECT_LocalCSSCount");

BrowserItemList ofKinds(const BrowserItemList &items, std::initializer_list<XMLQueryType> kinds)
{
    return reportcard::itemsWhere(items,
        [&](const BrowserItem &item) { return std::find(kinds.begin(), kinds.end(), item.code) != kinds.end(); });
}

// The declarations the objects' local CSS overrides, added up.
qint64 overriddenNodes(const BrowserItemList &objects)
{
    qint64 sum = 0;
    for (const BrowserItemPtr &object : objects)
        sum += parseStrictInteger(object->detailData.value(kLocalCSSCount)).value_or(0);
    return sum;
}

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateLayoutsBlock(const XmlNodeList &nodes)
{
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList layouts = resultsFor(K::layoutsFlat, datum);
        const BrowserItemList usable = ofKinds(layouts, { K::layout });
        BrowserItemList inMenu;
        BrowserItemList manyPortals;
        for (const BrowserItemPtr &layout : usable) {
            if (reportcard::detailIs(*layout, QStringLiteral("LAYOUT_IncludeInMenu"), QLatin1StringView("True")))
                inMenu.append(layout);
            if (layout->xmlNode && elementsBelowWithAttribute(layout->xmlNode, "Object", "type", "Portal").size() >= 2)
                manyPortals.append(layout);
        }
        const BrowserItemList objects = resultsFor(K::layoutObjectsFlat, datum);
        const BrowserItemList popovers = ofKinds(objects, { K::layoutObjectPopover });
        const BrowserItemList buttons = ofKinds(objects, { K::layoutObjectGroupButton, K::layoutObjectButtonObj });
        BrowserItemList singleStep;
        for (const BrowserItemPtr &button : buttons) {
            const QString step
                = button->xmlNode ? xpathFirstStringValue(button->xmlNode, "./GroupButtonObj/Step/@id") : QString();
            if (!step.isEmpty() && step != u"1")
                singleStep.append(button);
        }
        XmlNodeList popoverLayouts;
        QSet<XmlNode> seen;
        for (const BrowserItemPtr &popover : popovers) {
            const XmlNode layout
                = popover->xmlNode ? xpathFirstNode(popover->xmlNode, "ancestor-or-self::Layout") : XmlNode();
            if (layout && !seen.contains(layout)) {
                seen.insert(layout);
                popoverLayouts.append(layout);
            }
        }
        BrowserItemList localCSS;
        BrowserItemList quickFind;
        for (const BrowserItemPtr &object : objects) {
            if (!object->detailData.value(kLocalCSSCount).isEmpty())
                localCSS.append(object);
            if (!object->detailData.value(QStringLiteral("LAYOUTOBJECT_QuickFind")).isEmpty())
                quickFind.append(object);
        }
        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("LAY_layouts"), layouts);
        store.insert(QStringLiteral("LAY_layoutsActive"), usable);
        store.insert(QStringLiteral("LAY_layoutsSeparators"), ofKinds(layouts, { K::layoutSeparator }));
        store.insert(QStringLiteral("LAY_layoutsVisibleInMenu"), inMenu);
        store.insert(QStringLiteral("LAY_layoutsTooManyPortals"), manyPortals);
        if (myQueryController) {
            const XmlNodeList folders = xpathNodes(
                datum.node, "/FMPReport/File/LayoutCatalog/Group | /FMPReport/File/LayoutCatalog//Group/Group");
            store.insert(QStringLiteral("LAY_groups"), myQueryController->browserItemsForReferenceNodes(folders));
            store.insert(QStringLiteral("LAY_layoutsWithPopovers"),
                myQueryController->browserItemsForReferenceNodes(popoverLayouts));
        } else {
            store.insert(QStringLiteral("LAY_groups"), {});
            store.insert(QStringLiteral("LAY_layoutsWithPopovers"), {});
        }
        store.insert(QStringLiteral("LAY_layoutObjects"), objects);
        store.insert(QStringLiteral("LAY_popovers"), popovers);
        store.insert(QStringLiteral("LAY_objectsWithOverriddenCSS"), localCSS);
        store.insert(QStringLiteral("LAY_objectsWithQuickfind"), quickFind);
        store.insert(QStringLiteral("LAY_buttons"), buttons);
        store.insert(QStringLiteral("LAY_buttonSingleStep"), singleStep);
        tagDatumItems(datum);
    });

    const QString I = indentSpaces;
    auto block = std::make_shared<Block>(QStringLiteral("Layouts"));
    QList<Row> &rows = block->rows;
    rows.append(frame.countRow(QStringLiteral("Layout Count"), QStringLiteral("LAY_layouts"), QStringLiteral("Layouts"),
        K::layoutsFlat, QStringLiteral("As the count of Layouts increases, complexity tends to increase."),
        QStringLiteral("layouts per file average")));
    rows.append(frame.countRow(QStringLiteral("Usable Layouts (Layouts Excluding Separators)"),
        QStringLiteral("LAY_layoutsActive"), QStringLiteral("Usable Layouts"), K::layoutsFlat,
        QStringLiteral("The raw layout count includes separators."),
        QStringLiteral("usable layouts per file average")));
    rows.append(
        frame.percentRow(I + QStringLiteral("Usable Layouts in Sidebar"), QStringLiteral("LAY_layoutsVisibleInMenu"),
            QStringLiteral("Layouts in Sidebar"), K::layoutsFlat, QStringLiteral("LAY_layoutsActive"),
            QStringLiteral(
                "A high number of sidebar-accessible may suggest an issue with layout organization.  It may also "
                "allow users access to layouts they should not access directly from a random context.  A lower "
                "number suggests that visible layouts list is being maintained, indicating that any new layouts "
                "may need to be assessed for inclusion."),
            QStringLiteral("of usable layouts are visible in the sidebar")));
    rows.append(frame.percentRow(I + QStringLiteral("Usable Layouts With More Than One Portal"),
        QStringLiteral("LAY_layoutsTooManyPortals"), QStringLiteral("Layouts With More Than One Portal"),
        K::layoutsFlat, QStringLiteral("LAY_layoutsActive"),
        QStringLiteral(
            "Dremlow has identified this metric as a determiner of layout complexity, and a likely source of "
            "performance issues."),
        QStringLiteral("of usable layouts have more than one portal")));
    rows.append(frame.ratioRow(QStringLiteral("Layout Objects"), QStringLiteral("LAY_layoutObjects"),
        QStringLiteral("Layout Objects"), K::layoutObjectsFlat, QStringLiteral("LAY_layoutsActive"),
        QStringLiteral("As the number of layout objects increases, so does complexity.  Additionally, layout "
                       "performance (particuarly in WebDirect) decreases."),
        QStringLiteral("layout objects per usable layout")));
    rows.append(frame.percentRow(I + QStringLiteral("Layout Objects with QuickFind On"),
        QStringLiteral("LAY_objectsWithQuickfind"), QStringLiteral("Layout Objects with QuickFind On"),
        K::layoutObjectsFlat, QStringLiteral("LAY_layoutObjects"),
        QStringLiteral(
            "Layout objects that have quickfind turned on (particularly those that are unstored calculations "
            "or related fields) will have a substantive impact on QuickFind performance.  Disable QuickFind "
            "for any field that doesn't absolutely need it."),
        QStringLiteral("of layout objects have QuickFind on")));
    const QString cssHelp = QStringLiteral(
        "As the number of local CSS overrides increases (either in number of objects or number of overridden nodes), "
        "layout performance (particuarly in WebDirect) decreases.");
    rows.append(frame.percentRow(I + QStringLiteral("Layout Objects with Local CSS"),
        QStringLiteral("LAY_objectsWithOverriddenCSS"), QStringLiteral("Layout Objects with Local CSS"),
        K::layoutObjectsFlat, QStringLiteral("LAY_layoutObjects"), cssHelp,
        QStringLiteral("of layout objects have local CSS")));

    // Overridden CSS nodes: the declarations, and their number per object.
    {
        const QString id = QStringLiteral("LAY_objectsWithOverriddenCSS");
        const QString label = QStringLiteral(" CSS nodes overridden per layout object");
        const BrowserItemList objects = frame.merged(id);
        const qint64 sum = overriddenNodes(objects);
        Row row { I + I + QStringLiteral("Overridden CSS Nodes"), id, basicNumberFormatter0.format(double(sum)),
            basicNumberFormatter2.format(objects.isEmpty() ? 0.0 : double(sum) / double(objects.size())) + label,
            cssHelp, {},
            frame.aggregateItem(
                QStringLiteral("Layout Objects with Local CSS - Nodes"), id, K::layoutObjectsFlat, objects) };
        if (frame.severalFiles()) {
            for (const DatumCommon &datum : frame.datums) {
                const BrowserItemList own = datum.keyValueStore.value(id);
                const qint64 ownSum = overriddenNodes(own);
                row.tooltipRows.append({ datum.fileName, basicNumberFormatter0.format(double(ownSum)),
                    own.isEmpty() ? QString()
                                  : basicNumberFormatter2.format(double(ownSum) / double(own.size())) + label });
            }
        }
        rows.append(row);
    }
    // Popovers: the objects, and the share of usable layouts that hold one.
    {
        const QString id = QStringLiteral("LAY_popovers");
        const QString label = QStringLiteral(" of usable layouts contain popovers");
        const auto share = [&](const KeyValueStore &store) {
            const qsizetype usable = store.value(QStringLiteral("LAY_layoutsActive")).size();
            return usable == 0 ? 0.0
                               : double(store.value(QStringLiteral("LAY_layoutsWithPopovers")).size()) / double(usable);
        };
        const BrowserItemList popovers = frame.merged(id);
        Row row { I + QStringLiteral("Popovers"), id, basicNumberFormatter0.format(popovers.size()),
            percentNumberFormatter2.format(share(frame.mergedStore)) + label,
            QStringLiteral("Popovers provide the ability to squeeze large amounts of interface onto a single layout.  "
                           "Overuse of Popovers can make maintaining layouts more complicated."),
            {}, frame.aggregateItem(QStringLiteral("Popovers"), id, K::layoutObjectsFlat, popovers) };
        if (frame.severalFiles()) {
            for (const DatumCommon &datum : frame.datums) {
                const bool noUsable = datum.keyValueStore.value(QStringLiteral("LAY_layoutsActive")).isEmpty();
                row.tooltipRows.append(
                    { datum.fileName, basicNumberFormatter0.format(datum.keyValueStore.value(id).size()),
                        noUsable ? QString() : percentNumberFormatter2.format(share(datum.keyValueStore)) + label });
            }
        }
        rows.append(row);
    }
    rows.append(frame.percentRow(I + QStringLiteral("Single-Step Buttons"), QStringLiteral("LAY_buttonSingleStep"),
        QStringLiteral("Single-Step Buttons"), K::layoutObjectButtonObj, QStringLiteral("LAY_buttons"),
        QStringLiteral("The presence of single-step buttons are generally a sign that button behaviour logic has not "
                       "been properly encapsulated in scripts.  This can often require relatively simple changes to be "
                       "made in dozens or hundreds of places."),
        QStringLiteral("of buttons are single-step")));
    rows.append(frame.inverseRatioRow(QStringLiteral("Separator Count"), QStringLiteral("LAY_layoutsSeparators"),
        QStringLiteral("Separators"), K::layoutSeparator, QStringLiteral("LAY_layoutsActive"),
        QStringLiteral("As the count of Separators increases, organization tends to increase."),
        QStringLiteral("usable layouts per separator")));
    rows.append(frame.inverseRatioRow(QStringLiteral("Group Count"), QStringLiteral("LAY_groups"),
        QStringLiteral("Layout Groups"), K::layoutGroup, QStringLiteral("LAY_layoutsActive"),
        QStringLiteral("As the count of groups increases, organization tends to increase."),
        QStringLiteral("usable layouts per group")));
    return block;
}

} // namespace vantrel
