// The Unreferenced Objects block, over the solution-wide analysis the basic
// counts ran: every unreferenced object, and the share of each kind.
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using K = XMLQueryType;
using Card = ReportCardAggregator;
using Figure = Card::Figure;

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

void collectUnreferencedObjects(const Card &card, Card::DatumCommon &datum)
{
    BrowserItemList combined;
    for (const Kind &kind : kKinds) {
        const BrowserItemList found = card.resultsFor(kind.query, datum);
        datum.keyValueStore.insert(QString::fromLatin1(kind.key), found);
        combined += found;
    }
    datum.keyValueStore.insert(u"UNREF_combo"_s, combined);
    Card::tagDatumItems(datum);
}

const QString kHelp
    = u"Unreferenced objects provide an expression for deprecated code still present in a system.  Before deleting "
      u"unreferenced objects, always bear in mind it is often possible to use an object through indirection, without "
      u"generating an valid, usable reference."_s;

Card::RowSpec shareOf(const QString &title, const QString &key, XMLQueryType query, const QString &things)
{
    return { .figure = Figure::percent,
        .indent = 1,
        .title = title,
        .id = key,
        .itemName = u"Unreferenced "_s + title,
        .query = query,
        .base = u"UNREF_combo"_s,
        .help = kHelp,
        .label = u"of unreferenced objects are "_s + things };
}

const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Unreferenced Objects"_s,
        .id = u"UNREF_combo"_s,
        .itemName = u"Unreferenced Objects"_s,
        .query = K::unreferencedObjects,
        .help = kHelp,
        .label = u"unreferenced objects per file"_s },
    shareOf(u"Fields"_s, u"UNREF_fields"_s, K::unreferencedObjects_Fields, u"fields"_s),
    shareOf(u"Scripts"_s, u"UNREF_scripts"_s, K::unreferencedObjects_Scripts, u"scripts"_s),
    shareOf(u"Layouts"_s, u"UNREF_layouts"_s, K::unreferencedObjects_Layouts, u"layouts"_s),
    shareOf(u"Custom Functions"_s, u"UNREF_customFunctions"_s, K::unreferencedObjects_CustomFunctions,
        u"custom functions"_s),
    shareOf(u"Value Lists"_s, u"UNREF_valueLists"_s, K::unreferencedObjects_ValueLists, u"value lists"_s),
    shareOf(u"Table Occurrences"_s, u"UNREF_tableOccurrences"_s, K::unreferencedObjects_TOs, u"table occurrences"_s),
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateUnreferencedObjectsBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectUnreferencedObjects(*this, datum);
    }).block(u"Unreferenced Objects"_s, kRows);
}

} // namespace vantrel
