// The Custom Menus block: menu sets, menus per set and items per menu.
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// Stores each file's menu sets, menus and menu items under the keys that kRows names as id and
// base.
void collectCustomMenus(const Card &card, Card::DatumCommon &datum)
{
    datum.keyValueStore.insert(u"CM_customMenuSets"_s, card.resultsFor(K::customMenuSets, datum));
    datum.keyValueStore.insert(u"CM_customMenus"_s, card.resultsFor(K::customMenus, datum));
    datum.keyValueStore.insert(u"CM_customMenuItems"_s, card.resultsFor(K::customMenuItems, datum));
    // Runs last, after all three lists are stored.
    Card::tagDatumItems(datum);
}

// The lists chain: menus are weighed against menu sets, and menu items against menus. Each ratio
// row's base is the id of the row before it, so changing one key means changing both rows that
// name it.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Custom Menu Sets"_s,
        .id = u"CM_customMenuSets"_s,
        .itemName = u"Custom Menu Sets"_s,
        .query = K::customMenuSets,
        .help = u"Large numbers of custom menu sets can pose a support issue when trying to make sure that each user "
                u"has the oppropriate menu items for their current context.  The more granular this becomes, the "
                u"greater the total number of menu sets to be maintained."_s,
        .label = u"custom menu sets per file"_s },
    { .figure = Figure::ratio,
        .title = u"Custom Menus"_s,
        .id = u"CM_customMenus"_s,
        .itemName = u"Custom Menus"_s,
        .query = K::customMenus,
        .base = u"CM_customMenuSets"_s,
        .help = u"Large numbers of custom menus can pose a support issue when trying to make sure that each user has "
                u"the oppropriate menu items for their current context.  The more granular this becomes, the greater "
                u"the total number of menus to be maintained."_s,
        .label = u"custom menus per menu set"_s },
    { .figure = Figure::ratio,
        .title = u"Custom Menu Items"_s,
        .id = u"CM_customMenuItems"_s,
        .itemName = u"Custom Menu Items"_s,
        .query = K::customMenuItems,
        .base = u"CM_customMenus"_s,
        .help = u"As the count of custom menu items increase, so too does complexity."_s,
        .label = u"custom menu items per custom menu"_s },
};

} // namespace

// Collects per file through collectCustomMenus, then builds the rows of kRows under the title
// "Custom Menus".
ReportCardAggregator::BlockPtr ReportCardAggregator::generateCustomMenusBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectCustomMenus(*this, datum);
    }).block(u"Custom Menus"_s, kRows);
}

} // namespace vantrel
