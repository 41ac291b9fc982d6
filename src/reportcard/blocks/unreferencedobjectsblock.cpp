// The Unreferenced Objects block, over the solution-wide analysis the basic
// counts ran: every unreferenced object, and the share of each kind.
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// Pairs the store key for one kind of unreferenced object with the query that finds that kind.
struct Kind {
    const char *key;
    XMLQueryType query;
};

// In the order the combined list joins them; the rows come in another.
const Kind kKinds[] = {
    { "UNREF_fields", K::unreferencedObjects_Fields },
    { "UNREF_tableOccurrences", K::unreferencedObjects_TOs },
    { "UNREF_customFunctions", K::unreferencedObjects_CustomFunctions },
    { "UNREF_valueLists", K::unreferencedObjects_ValueLists },
    { "UNREF_layouts", K::unreferencedObjects_Layouts },
    { "UNREF_scripts", K::unreferencedObjects_Scripts },
};

// Stores each kind under its own key and joins all of them into UNREF_combo.
void collectUnreferencedObjects(const Card &card, Card::DatumCommon &datum)
{
    BrowserItemList combined;
    // Follows kKinds, so the combined list starts with fields and table occurrences and ends with
    // layouts and scripts.
    for (const Kind &kind : kKinds) {
        const BrowserItemList found = card.resultsFor(kind.query, datum);
        // The key is Latin-1 text and is converted to a QString for the store.
        datum.keyValueStore.insert(QString::fromLatin1(kind.key), found);
        combined += found;
    }
    // The count row uses K::unreferencedObjects as its query. Its figure, however, is this list
    // built from the six kind queries.
    datum.keyValueStore.insert(u"UNREF_combo"_s, combined);
    Card::tagDatumItems(datum);
}

const QString kHelp
    = u"Unreferenced objects provide an expression for deprecated code still present in a system.  Before deleting "
      u"unreferenced objects, always bear in mind it is often possible to use an object through indirection, without "
      u"generating an valid, usable reference."_s;

// A kind's share of all unreferenced objects: `spec` names the kind in its
// title ("Fields") and its label ("fields").
Card::RowSpec shareOf(Card::RowSpec spec)
{
    spec.figure = Figure::percent;
    spec.indent = 1;
    spec.itemName = u"Unreferenced "_s + spec.title;
    spec.base = u"UNREF_combo"_s;
    spec.help = kHelp;
    spec.label = u"of unreferenced objects are "_s + spec.label;
    return spec;
}

// The first row counts the combined list. Each share row needs only its title, id, query and
// label, because shareOf fills in the rest.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Unreferenced Objects"_s,
        .id = u"UNREF_combo"_s,
        .itemName = u"Unreferenced Objects"_s,
        .query = K::unreferencedObjects,
        .help = kHelp,
        .label = u"unreferenced objects per file"_s },
    shareOf({ .title = u"Fields"_s,
        .id = u"UNREF_fields"_s,
        .query = K::unreferencedObjects_Fields,
        .label = u"fields"_s }),
    shareOf({ .title = u"Scripts"_s,
        .id = u"UNREF_scripts"_s,
        .query = K::unreferencedObjects_Scripts,
        .label = u"scripts"_s }),
    shareOf({ .title = u"Layouts"_s,
        .id = u"UNREF_layouts"_s,
        .query = K::unreferencedObjects_Layouts,
        .label = u"layouts"_s }),
    shareOf({ .title = u"Custom Functions"_s,
        .id = u"UNREF_customFunctions"_s,
        .query = K::unreferencedObjects_CustomFunctions,
        .label = u"custom functions"_s }),
    shareOf({ .title = u"Value Lists"_s,
        .id = u"UNREF_valueLists"_s,
        .query = K::unreferencedObjects_ValueLists,
        .label = u"value lists"_s }),
    shareOf({ .title = u"Table Occurrences"_s,
        .id = u"UNREF_tableOccurrences"_s,
        .query = K::unreferencedObjects_TOs,
        .label = u"table occurrences"_s }),
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateUnreferencedObjectsBlock(const XmlNodeList &nodes)
{
    // Builds the frame, collecting each file's unreferenced objects, and renders the Unreferenced
    // Objects block.
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectUnreferencedObjects(*this, datum);
    }).block(u"Unreferenced Objects"_s, kRows);
}

} // namespace vantrel
