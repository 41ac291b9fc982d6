// The Tables block: tables, external SQL shadow tables, fields per table and
// table occurrences per table.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

void collectTables(const Card &card, Card::DatumCommon &datum)
{
    // Tables are both listed whole and filtered below.
    const BrowserItemList tables = card.resultsFor(K::tables, datum);
    BrowserItemList shadowTables;
    // A table counts as an ESS shadow table only when it has an XML node and its shadow attribute
    // is exactly "True". Any other value, or no node, leaves it out.
    for (const BrowserItemPtr &table : tables) {
        if (table->xmlNode && xpathFirstStringValue(table->xmlNode, "./@shadow") == u"True")
            shadowTables.append(table);
    }
    datum.keyValueStore.insert(u"TAB_tables"_s, tables);
    // Fields and table occurrences come from their own queries, not from the table list, so they
    // are counted per file as found.
    datum.keyValueStore.insert(u"TAB_fields"_s, card.resultsFor(K::fieldsFlat, datum));
    datum.keyValueStore.insert(u"TAB_tableOccurrences"_s, card.resultsFor(K::tableOccurrences, datum));
    datum.keyValueStore.insert(u"TAB_tablesESS"_s, shadowTables);
    // Runs after all four lists are stored.
    Card::tagDatumItems(datum);
}

// Both ratio rows take TAB_tables as their base, which matches their per-table labels. The ESS
// share is a percentage of the same table list.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Table Count"_s,
        .id = u"TAB_tables"_s,
        .itemName = u"Tables"_s,
        .query = K::tables,
        .help = u"As the count of tables increases, complexity tends to increase."_s,
        .label = u"tables per file average"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"ESS Tables"_s,
        .id = u"TAB_tablesESS"_s,
        .itemName = u"ESS Tables"_s,
        .query = K::tables,
        .base = u"TAB_tables"_s,
        .help = u"External SQL Sources is a powerful tool, but its overuse can lead to performance issues, and it can "
                u"also cause problems when doing offline development (if you don't still have access to the ODBC data "
                u"sources from your offline development environment)."_s,
        .label = u"of tables are stored externally in ODBC data sources"_s },
    { .figure = Figure::ratio,
        .title = u"Field Count"_s,
        .id = u"TAB_fields"_s,
        .itemName = u"Fields"_s,
        .query = K::fieldsFlat,
        .base = u"TAB_tables"_s,
        .help = u"As the number of fields per table increases, it suggests a system designed without modern FileMaker "
                u"best practices in mind."_s,
        .label = u"fields per table average"_s },
    { .figure = Figure::ratio,
        .title = u"Table Occurrences"_s,
        .id = u"TAB_tableOccurrences"_s,
        .itemName = u"Table Occurrences"_s,
        .query = K::tableOccurrences,
        .base = u"TAB_tables"_s,
        .help = u"As the count of table occurrences per table increases, complexity tends to increase.  In a "
                u"multi-file solution, table occurences in a file are considered to be part of that file, even if "
                u"the base table exists in a separate file."_s,
        .label = u"table occurrences per table"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateTablesBlock(const XmlNodeList &nodes)
{
    // Builds the frame, collecting each file's tables, and turns it into the Tables block in a
    // single expression.
    return runBlockFrame(nodes, [this](DatumCommon &datum) { collectTables(*this, datum); }).block(u"Tables"_s, kRows);
}

} // namespace vantrel
