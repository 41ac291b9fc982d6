/*
 * Writes the table as CSV through appendCSVLine, one header line of titles followed by one line
 * per non-null row, using the same filtered column list for both.
 */
#include "export/tablecsv.h"

#include "export/csvline.h"

namespace vantrel {

QString tableCSVText(const QList<CSVColumn> &shownColumns, const BrowserItemList &rows)
{
    // The icon column is dropped once, so header and rows keep the same columns.
    QList<CSVColumn> columns;
    for (const CSVColumn &column : shownColumns) {
        if (column.identifier != QLatin1String("UNIVERSAL_ICON"))
            columns.append(column);
    }
    QString csv;
    QStringList fields;
    for (const CSVColumn &column : std::as_const(columns))
        fields.append(column.title);
    appendCSVLine(csv, fields);
    for (const BrowserItemPtr &item : rows) {
        // Null rows add no line.
        if (!item)
            continue;
        fields.clear();
        for (const CSVColumn &column : std::as_const(columns)) {
            if (column.identifier == QLatin1String("UNIVERSAL_NAME"))
                fields.append(item->name);
            else
                fields.append(item->detailData.value(column.identifier));
        }
        appendCSVLine(csv, fields);
    }
    return csv;
}

} // namespace vantrel
