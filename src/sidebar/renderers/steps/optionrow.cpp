/*
 * Interprets OptionRow tables. appendOptionRows walks the rows in order, reads each row's source
 * XPath from the step element and calls the row helper that matches its kind. Target, Heading,
 * FieldName and Rule rows build their output without reading the source.
 */
#include "sidebar/renderers/steps/optionrow.h"

#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar::steps {

namespace {

QString read(const XmlNode &step, const OptionRow &row) { return xpathFirstStringValue(step, row.source); }

QString qualifiedFieldName(const XmlNode &step)
{
    // Without a name there is no value; a name with no table still gets the "::" separator.
    const QString name = xpathFirstStringValue(step, "./Field/@name");
    if (name.isEmpty())
        return {};
    return xpathFirstStringValue(step, "./Field/@table") + u"::"_s + name;
}

} // namespace

void appendOptionRows(const XmlNode &step, std::span<const OptionRow> options, QString &rows)
{
    for (const OptionRow &row : options) {
        // Labels are stored as UTF-8 literals and converted for each row.
        const QString label = QString::fromUtf8(row.label);
        switch (row.kind) {
        case RowKind::Value:
            rows += labelValueRow(label, read(step, row));
            break;
        case RowKind::Calculation:
            rows += labelCalculationRow(label, read(step, row));
            break;
        case RowKind::CalculationAlways:
            rows += labelCalculationRowAlways(label, read(step, row));
            break;
        case RowKind::Password:
            rows += labelPasswordRow(label, read(step, row));
            break;
        case RowKind::Target:
            rows += targetFieldRow(step);
            break;
        case RowKind::Heading:
            // A single space as the value keeps the heading row from counting as empty.
            rows += labelValueRow(label, u" "_s);
            break;
        case RowKind::FieldName:
            rows += labelValueRow(label, qualifiedFieldName(step));
            break;
        case RowKind::PathList:
            rows += labelCalculationRow(label, formatPathList(read(step, row)));
            break;
        case RowKind::PathListAlways:
            rows += labelCalculationRowAlways(label, formatPathList(read(step, row)));
            break;
        case RowKind::PathListValue:
            rows += labelValueRow(label, formatPathList(read(step, row)));
            break;
        case RowKind::SpacedValue:
            rows += labelValueRow(label, spacedCamelCase(read(step, row)));
            break;
        case RowKind::ValueOr: {
            const QString value = read(step, row);
            // The fallback text in extra replaces an empty value, so this row always has content.
            rows += labelValueRow(label, value.isEmpty() ? QString::fromUtf8(row.extra) : value);
            break;
        }
        case RowKind::ValueWithSuffix:
            // The suffix is appended even when the value is empty.
            rows += labelValueRow(label, read(step, row) + QString::fromUtf8(row.extra));
            break;
        case RowKind::Rule:
            // The rule appends its own rows; the label and source are not used here.
            row.rule(step, rows);
            break;
        }
    }
}

} // namespace vantrel::sidebar::steps
