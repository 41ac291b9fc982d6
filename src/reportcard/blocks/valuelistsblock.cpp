// The Value Lists block: value lists by source, static, remote and dynamic,
// and the dynamic ones that show only related values.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

void collectValueLists(const Card &card, Card::DatumCommon &datum)
{
    // Each value list's code records its source, and the lists are split by that code below.
    const BrowserItemList lists = card.resultsFor(K::valueLists, datum);
    // Keeps the lists whose code equals `kind`. A list with any other code counts only in the
    // total, so the three kinds can add up to less than 100%.
    auto ofKind = [&lists](XMLQueryType kind) {
        return itemsWhere(lists, [kind](const BrowserItem &list) { return list.code == kind; });
    };
    // Computed once because it is both stored and filtered again for the related-values list.
    const BrowserItemList dynamic = ofKind(K::valueListField);
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"valueLists"_s, lists);
    store.insert(u"staticLists"_s, ofKind(K::valueList));
    store.insert(u"remoteLists"_s, ofKind(K::valueListRemote));
    store.insert(u"dynamicLists"_s, dynamic);
    // A dynamic list qualifies only when it has an XML node and its ShowRelated value attribute is
    // exactly "True".
    store.insert(u"dynamicListsRelated"_s, itemsWhere(dynamic, [](const BrowserItem &list) {
        return list.xmlNode && xpathFirstStringValue(list.xmlNode, "./ShowRelated/@value") == u"True";
    }));
    Card::tagDatumItems(datum);
}

const QString kHelp
    = u"As the count of value lists increases, watch for multiple value lists which fulfill the same function."_s;

// Every share uses valueLists as its base. The Only Related Values row is therefore a share of all
// value lists, not of the dynamic ones, and indent 2 places it beneath Dynamic.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Value List Count"_s,
        .id = u"valueLists"_s,
        .itemName = u"Value Lists"_s,
        .query = K::valueLists,
        .help = kHelp,
        .label = u"value lists per file average"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Static"_s,
        .id = u"staticLists"_s,
        .itemName = u"Static Value Lists"_s,
        .query = K::valueList,
        .base = u"valueLists"_s,
        .help = kHelp,
        .label = u"of value lists are static"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Remote"_s,
        .id = u"remoteLists"_s,
        .itemName = u"Remote Value Lists"_s,
        .query = K::valueListRemote,
        .base = u"valueLists"_s,
        .help = kHelp,
        .label = u"of value lists are remote"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Dynamic"_s,
        .id = u"dynamicLists"_s,
        .itemName = u"Dynamic Value Lists"_s,
        .query = K::valueListField,
        .base = u"valueLists"_s,
        .help = kHelp,
        .label = u"of value lists are dynamic"_s },
    { .figure = Figure::percent,
        .indent = 2,
        .title = u"Only Related Values"_s,
        .id = u"dynamicListsRelated"_s,
        .itemName = u"Dynamic Value Lists - Only Related Values"_s,
        .query = K::valueListField,
        .base = u"valueLists"_s,
        .help = kHelp,
        .label = u"of value lists are dynamic, filtered by a relationship"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateValueListsBlock(const XmlNodeList &nodes)
{
    // Builds the frame, collecting each file's value lists, and renders the Value Lists block.
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectValueLists(*this, datum);
    }).block(u"Value Lists"_s, kRows);
}

} // namespace vantrel
