/*
 * Supplies option-row rules for file dialogs, import mappings, export field lists, find requests
 * and sort orders. Each rule walks the step's repeated child elements with xpathNodes, builds
 * numbered labels or lists of lines, and appends label and value rows. orUndefined fills in empty
 * table or field names, and fieldListRow puts the entry count into the label.
 */
#include "sidebar/renderers/steps/optionrow.h"
#include "sidebar/renderers/steps/steprules.h"

#include "model/querytypepresentation.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"

#include <QtCore/QStringList>

using namespace Qt::StringLiterals;

namespace vantrel::sidebar::steps {

namespace {

QString read(const XmlNode &node, const char *xpath) { return xpathFirstStringValue(node, xpath); }

// Empty text becomes "<undefined>", so a missing part of a qualified name stays visible.
QString orUndefined(const QString &text) { return text.isEmpty() ? u"<undefined>"_s : text; }

// "Matching Fields: 2" and the entries one to a line; no row for no entries.
QString fieldListRow(const QString &label, const QStringList &entries)
{
    if (entries.isEmpty())
        return {};
    return labelValueRow(label + QString::number(entries.size()), entries.join(u'\n'));
}

} // namespace

void fileDialogRows(const XmlNode &step, QString &rows)
{
    // There are no rows at all unless the dialog is enabled, and the value must be exactly True.
    if (read(step, "./DialogOptions/@enable") != u"True")
        return;
    static constexpr OptionRow kDialog[] = {
        calculation("Dialog Title:", "./DialogOptions/name"),
        value("As File?:", "./DialogOptions/@asFile"),
        value("Storage:", "./DialogOptions/Storage/@type"),
        value("Compress:", "./DialogOptions/Compress/@type"),
        heading("Filters"),
    };
    // The Filters heading is the last entry in the table, so the filter rows below appear under
    // it.
    appendOptionRows(step, kDialog, rows);
    for (const XmlNode &filter : xpathNodes(step, "./DialogOptions/FilterList/Filter")) {
        // Each filter gives two rows: its id with its name calculation, then its list.
        rows += labelValueRow(u"Filter "_s + read(filter, "./@id") + u':', read(filter, "./name/Calculation"));
        rows += labelValueRow(u"List:"_s, read(filter, "./List"));
    }
}

// Each target field of an import, numbered by its source column, in the list
// its mapping puts it in.
void importFieldMappingRows(const XmlNode &step, QString &rows)
{
    QStringList matching, imported, skipped;
    int column = 0;
    for (const XmlNode &field : xpathNodes(step, "./TargetFields/Field")) {
        // The count is incremented before the mapping test, so every field, skipped ones included,
        // keeps its source column number.
        ++column;
        const QString entry
            = orUndefined(attributeValue(field, "name")) + u"  [Source Field "_s + QString::number(column) + u']';
        const QString map = attributeValue(field, "map");
        // Unknown map values go into the skipped list with the value shown, so no field is left
        // out of the output.
        if (map == u"Match")
            matching.append(entry);
        else if (map == u"Import")
            imported.append(entry);
        else if (map == u"DoNotImport")
            skipped.append(entry);
        else
            skipped.append(entry + u" - UNKNOWN IMPORT TYPE ("_s + map + u')');
    }
    // The three lists are emitted in this fixed order, and an empty list adds no row.
    rows += fieldListRow(u"Matching Fields: "_s, matching);
    rows += fieldListRow(u"Imported Fields: "_s, imported);
    rows += fieldListRow(u"Skipped Fields: "_s, skipped);
}

void exportFieldListRows(const XmlNode &step, QString &rows)
{
    const QStringList summaryFields = tableQualifiedFieldNames(xpathNodes(step, "./SummaryFields/Field"));
    const QStringList exportFields = tableQualifiedFieldNames(xpathNodes(step, "./ExportEntries/ExportEntry/Field"));
    rows += fieldListRow(u"Summary Fields: "_s, summaryFields);
    rows += fieldListRow(u"Export Fields: "_s, exportFields);
}

// One row per find request, numbered in document order; a request without
// criteria has no row but keeps its number.
void findRequestRows(const XmlNode &step, QString &rows)
{
    // The arrow that separates a criterion from its text is built once, outside the loops.
    const QString arrow = u"  "_s + arrowGlyph(DisplayArrows::BasicRight) + u"  "_s;
    int number = 0;
    for (const XmlNode &request : xpathNodes(step, "./Query/RequestRow")) {
        ++number;
        QStringList criteria;
        for (const XmlNode &criterion : xpathNodes(request, "./Criteria")) {
            QString line = orUndefined(read(criterion, "./Field/@table")) + u"::"_s
                + orUndefined(read(criterion, "./Field/@name"));
            const QString repetition = read(criterion, "./Field/@repetition");
            // The repetition is bracketed only when it is stored, for example "Orders::Qty[2]".
            if (!repetition.isEmpty())
                line += u'[' + repetition + u']';
            criteria.append(line + arrow + read(criterion, "./Text"));
        }
        // The label carries the request's operation attribute in parentheses, and the criteria are
        // joined with carriage returns.
        rows += labelValueRow(
            u"Request "_s + QString::number(number) + u": ("_s + attributeValue(request, "operation") + u')',
            criteria.join(u'\r'));
    }
}

void sortOrderRows(const XmlNode &step, QString &rows)
{
    const XmlNodeList sorts = xpathNodes(step, "./SortList/Sort");
    // The total is computed once, so three sorts give the labels "Sort Element 1 of 3:" through
    // "Sort Element 3 of 3:".
    const QString of = u" of "_s + QString::number(sorts.size()) + u':';
    int number = 0;
    for (const XmlNode &sort : sorts) {
        ++number;
        rows += labelValueRow(u"Sort Element "_s + QString::number(number) + of,
            orUndefined(read(sort, "./PrimaryField/Field/@table")) + u"::"_s
                + orUndefined(read(sort, "./PrimaryField/Field/@name")) + u"   ("_s + attributeValue(sort, "type")
                + u')');
        // The summary and value list rows appear only when those elements exist, but the language
        // row is passed to labelValueRow every time.
        if (xpathFirstNode(sort, "./SummaryField"))
            rows += labelValueRow(u"-- Summary Field:"_s,
                orUndefined(read(sort, "./SummaryField/Field/@table")) + u"::"_s
                    + orUndefined(read(sort, "./SummaryField/Field/@name")));
        if (xpathFirstNode(sort, "./ValueList"))
            rows += labelValueRow(u"-- Reorder by Value List:"_s, orUndefined(read(sort, "./ValueList/@name")));
        rows += labelValueRow(u"-- Language:"_s, read(sort, "./OverrideLanguage/@language"));
    }
}

} // namespace vantrel::sidebar::steps
