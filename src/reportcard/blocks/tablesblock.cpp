// The Tables block: tables, external SQL shadow tables, fields per table and
// table occurrences per table.
#include "model/xpathhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

ReportCardAggregator::BlockPtr ReportCardAggregator::generateTablesBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList tables = resultsFor(K::tables, datum);
        BrowserItemList shadowTables;
        for (const BrowserItemPtr &table : tables) {
            if (table->xmlNode && xpathFirstStringValue(table->xmlNode, "./@shadow") == u"True")
                shadowTables.append(table);
        }
        datum.keyValueStore.insert(QStringLiteral("TAB_tables"), tables);
        datum.keyValueStore.insert(QStringLiteral("TAB_fields"), resultsFor(K::fieldsFlat, datum));
        datum.keyValueStore.insert(QStringLiteral("TAB_tableOccurrences"), resultsFor(K::tableOccurrences, datum));
        datum.keyValueStore.insert(QStringLiteral("TAB_tablesESS"), shadowTables);
        tagDatumItems(datum);
    });

    auto block = std::make_shared<Block>(QStringLiteral("Tables"));
    block->rows.append(
        frame.countRow(QStringLiteral("Table Count"), QStringLiteral("TAB_tables"), QStringLiteral("Tables"), K::tables,
            QStringLiteral("As the count of tables increases, complexity tends to increase."),
            QStringLiteral("tables per file average")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("ESS Tables"), QStringLiteral("TAB_tablesESS"),
        QStringLiteral("ESS Tables"), K::tables, QStringLiteral("TAB_tables"),
        QStringLiteral("External SQL Sources is a powerful tool, but its overuse can lead to performance issues, and "
                       "it can also cause problems when doing offline development (if you don't still have access to "
                       "the ODBC data sources from your offline development environment)."),
        QStringLiteral("of tables are stored externally in ODBC data sources")));
    block->rows.append(frame.ratioRow(QStringLiteral("Field Count"), QStringLiteral("TAB_fields"),
        QStringLiteral("Fields"), K::fieldsFlat, QStringLiteral("TAB_tables"),
        QStringLiteral("As the number of fields per table increases, it suggests a system designed without modern "
                       "FileMaker best practices in mind."),
        QStringLiteral("fields per table average")));
    block->rows.append(frame.ratioRow(QStringLiteral("Table Occurrences"), QStringLiteral("TAB_tableOccurrences"),
        QStringLiteral("Table Occurrences"), K::tableOccurrences, QStringLiteral("TAB_tables"),
        QStringLiteral("As the count of table occurrences per table increases, complexity tends to increase.  In a "
                       "multi-file solution, table occurences in a file are considered to be part of that file, even "
                       "if the base table exists in a separate file."),
        QStringLiteral("table occurrences per table")));
    return block;
}

} // namespace vantrel
