#include "export/tablecsv.h"

namespace vantrel {

namespace {

const QChar kRealReturn(0x0D);
const QChar kUnReturn(0x0B);

void appendLine(QString &csv, const QStringList &fields)
{
    csv += QLatin1Char('"');
    bool first = true;
    for (QString field : fields) {
        if (!first)
            csv += QStringLiteral("\",\"");
        first = false;
        field.replace(kRealReturn, kUnReturn);
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        csv += field;
    }
    csv += QLatin1Char('"');
    csv += kRealReturn;
}

} // namespace

QString tableCSVText(const QList<CSVColumn> &shownColumns, const BrowserItemList &rows)
{
    QList<CSVColumn> columns;
    for (const CSVColumn &column : shownColumns) {
        if (column.identifier != QLatin1String("UNIVERSAL_ICON"))
            columns.append(column);
    }
    QString csv;
    QStringList fields;
    for (const CSVColumn &column : std::as_const(columns))
        fields.append(column.title);
    appendLine(csv, fields);
    for (const BrowserItemPtr &item : rows) {
        if (!item)
            continue;
        fields.clear();
        for (const CSVColumn &column : std::as_const(columns)) {
            if (column.identifier == QLatin1String("UNIVERSAL_NAME"))
                fields.append(item->name);
            else
                fields.append(item->detailData.value(column.identifier));
        }
        appendLine(csv, fields);
    }
    return csv;
}

} // namespace vantrel
