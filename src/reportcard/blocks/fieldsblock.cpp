// The Fields block: fields per file and per table, and the share of global,
// container, repeating, indexed, calculated, auto-entry, lookup and validated
// fields.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// Serves both as the store key for the per-file field list and as the Field Count row id, and the
// global, container, repeating, indexed, calculated, auto-entry, lookup and validated rows use
// this list as their base.
const QString kFields = u"FLD_fields"_s;

// Keeps the items whose detailData value under key passes test. An item without that key is tested
// with an empty QString, because QMap-style value() returns a default-constructed value for a
// missing key.
BrowserItemList whereDetail(
    const BrowserItemList &items, const char *key, const std::function<bool(const QString &)> &test)
{
    // The key is converted once, before the filter lambda runs over every item.
    const QString detailKey = QString::fromUtf8(key);
    return reportcard::itemsWhere(
        items, [&](const BrowserItem &item) { return test(item.detailData.value(detailKey)); });
}

// The predicate owns its own QString copy, so it does not depend on the char pointer after this
// call returns. The comparison is exact and case-sensitive, so "true" does not match "True".
std::function<bool(const QString &)> equals(const char *expected)
{
    return [text = QString::fromUtf8(expected)](const QString &value) { return value == text; };
}

// Any non-empty text passes, whatever it says, so an empty or missing detail value is the only way
// to be left out.
bool notEmpty(const QString &value) { return !value.isEmpty(); }

// Fills one file's datum with every field list the rows below read. Most categories are picked
// from detailData strings, but the calculated split is read from the field's XML.
void collectFields(const Card &card, Card::DatumCommon &datum)
{
    // The full field list that every percentage row measured against FLD_fields is divided by.
    const BrowserItemList fields = card.resultsFor(K::fieldsFlat, datum);
    BrowserItemList calculated;
    for (const BrowserItemPtr &field : fields) {
        // A field without an XML node is never counted as calculated, and so never reaches the
        // stored/unstored split either.
        if (field->xmlNode && attributeValue(field->xmlNode, "fieldType") == u"Calculated")
            calculated.append(field);
    }
    BrowserItemList stored;
    BrowserItemList unstored;
    // Every calculated field lands in exactly one of stored or unstored, so the two lists together
    // always equal the calculated list. Only the exact text "True" counts as stored, and any other
    // result counts as unstored.
    for (const BrowserItemPtr &field : std::as_const(calculated)) {
        if (xpathFirstStringValue(field->xmlNode, "./Storage/@storeCalculationResults") == u"True")
            stored.append(field);
        else
            unstored.append(field);
    }
    Card::KeyValueStore &store = datum.keyValueStore;
    // Tables are stored only as the divisor for the per-table figures in the Field Count tooltip,
    // which reads them through that row's base.
    store.insert(u"FLD_tables"_s, card.resultsFor(K::tables, datum));
    store.insert(kFields, fields);
    store.insert(u"FLD_serializedFields"_s, card.resultsFor(K::serializedFields, datum));
    store.insert(u"FLD_globalFields"_s, whereDetail(fields, "TABLEFIELD_Global", equals("True")));
    store.insert(u"FLD_containerFields"_s, whereDetail(fields, "TABLEFIELD_DataType", equals("Binary")));
    store.insert(u"FLD_repeatingFields"_s, whereDetail(fields, "TABLEFIELD_Repetitions", notEmpty));
    // Both an empty value and "None" mean not indexed, so only a field with some other index
    // setting is counted.
    store.insert(u"FLD_indexedFields"_s,
        whereDetail(fields, "TABLEFIELD_Indexed", [](const QString &v) { return !v.isEmpty() && v != u"None"; }));
    store.insert(u"FLD_calcFields"_s, calculated);
    store.insert(u"FLD_storedCalcFields"_s, stored);
    store.insert(u"FLD_unstoredCalcFields"_s, unstored);
    // Auto-entry calculations and lookups test the same detail key against different values, so a
    // field can appear in at most one of these two lists.
    store.insert(u"FLD_autoEntryCalcFieldNodes"_s, whereDetail(fields, "TABLEFIELD_AutoEntry", equals("Calculation")));
    store.insert(u"FLD_lookupFieldNodes"_s, whereDetail(fields, "TABLEFIELD_AutoEntry", equals("Lookup")));
    store.insert(u"FLD_validatedFieldNodes"_s, whereDetail(fields, "TABLEFIELD_Validation", notEmpty));
    // Runs after every list has been inserted, so it sees all of them.
    Card::tagDatumItems(datum);
}

// Fields per file over all files, and per table in each file's tooltip.
Card::Row fieldCountRow(const Card::BlockFrame &frame, const Card::RowSpec &spec)
{
    const Card &card = *frame.aggregator;
    // The field lists of all files, joined into one list.
    const BrowserItemList allFields = frame.merged(spec.id);
    // With no files the average is written as 0 instead of dividing by zero. For example, 120
    // fields over 3 files shows a count of 120 and an average of 40 fields per file.
    const double files = double(frame.datums.size());
    Card::Row row { frame.title(spec), spec.id, card.basicNumberFormatter0.format(allFields.size()),
        card.basicNumberFormatter2.format(files == 0 ? 0.0 : double(allFields.size()) / files) + u" "_s + spec.label,
        spec.help, {}, frame.aggregateItem(spec.itemName, spec.id, spec.query, allFields) };
    // The per-file breakdown is added only when the block covers more than one file.
    if (frame.severalFiles()) {
        for (const Card::DatumCommon &datum : frame.datums) {
            const qsizetype fieldsOfFile = datum.keyValueStore.value(spec.id).size();
            // spec.base is "FLD_tables". A file with no tables gets an empty per-table text
            // instead of a division by zero. For example, 30 fields in 4 tables gives 7.5 fields
            // per table.
            const qsizetype tablesOfFile = datum.keyValueStore.value(spec.base).size();
            row.tooltipRows.append({ datum.fileName, card.basicNumberFormatter0.format(fieldsOfFile),
                tablesOfFile == 0 ? QString()
                                  : card.basicNumberFormatter2.format(double(fieldsOfFile) / double(tablesOfFile))
                        + u" fields per table"_s });
        }
    }
    return row;
}

// Rows appear in this order, and indent nests a row under the row above it. The base names the
// stored list a share is measured against, which is why the stored and unstored rows use
// FLD_calcFields instead of all fields.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::custom,
        .title = u"Field Count"_s,
        .id = kFields,
        .itemName = u"Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_tables"_s,
        .help = u"A high number of fields may suggest tables that may benefit for normalization."_s,
        .label = u"fields per file"_s,
        .make = fieldCountRow },
    { .figure = Figure::count,
        .indent = 1,
        .title = u"Serialized Fields"_s,
        .id = u"FLD_serializedFields"_s,
        .itemName = u"Serialized Fields"_s,
        .query = K::serializedFields,
        .help = u"Special care must be taken when migrating data into a system with serialized fields."_s,
        .label = u"serialized fields per file"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Global Fields"_s,
        .id = u"FLD_globalFields"_s,
        .itemName = u"Global Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_fields"_s,
        .help
        = u"When global fields are present, there may be a behavioral difference between deleting all data from a "
          u"system and creating a clone."_s,
        .label = u"of fields are global"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Container Fields"_s,
        .id = u"FLD_containerFields"_s,
        .itemName = u"Container Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_fields"_s,
        .help = u"Container fields may be used for media/file storage or for interface control."_s,
        .label = u"of fields are container fields"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Repeating Fields"_s,
        .id = u"FLD_repeatingFields"_s,
        .itemName = u"Repeating Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_fields"_s,
        .help
        = u"While there are valid uses for repeating fields, excessive use of them may be an indicator of a design "
          u"problem, or a system that was originally designed in a much older version FileMaker Pro."_s,
        .label = u"of fields are repeating fields"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Indexed Fields"_s,
        .id = u"FLD_indexedFields"_s,
        .itemName = u"Indexed Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_fields"_s,
        .help
        = u"Indexed fields can speed search, but can slow record update, especially in a table with lots of indexed "
          u"fields and/or over a network."_s,
        .label = u"of fields are indexed"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Calculated Fields"_s,
        .id = u"FLD_calcFields"_s,
        .itemName = u"Calculated Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_fields"_s,
        .help = u"Calculation fields have different perfomance characteristics depending upon if they are stored or "
                u"unstored."_s,
        .label = u"of fields are calculation fields"_s },
    { .figure = Figure::percent,
        .indent = 2,
        .title = u"Unstored Calculation Fields"_s,
        .id = u"FLD_unstoredCalcFields"_s,
        .itemName = u"Unstored Calculation Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_calcFields"_s,
        .help = u"Unstored calculations can slow display when they are placed on layouts, as their update occurs when "
                u"there are displayed or referenced."_s,
        .label = u"of calculation fields are unstored"_s },
    { .figure = Figure::percent,
        .indent = 2,
        .title = u"Stored Calculation Fields"_s,
        .id = u"FLD_storedCalcFields"_s,
        .itemName = u"Stored Calculation Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_calcFields"_s,
        .help = u"Stored calculations are recalculated when their dependent data is changed, even if the value is not "
                u"immediately needed."_s,
        .label = u"of calculation fields are stored"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Auto-Entry Calc Fields"_s,
        .id = u"FLD_autoEntryCalcFieldNodes"_s,
        .itemName = u"Auto-Entry Calc Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_fields"_s,
        .help
        = u"Fields with auto-entry calculations can have a performance impact similar to stored calculations.  "
          u"Their ability to store calculations that would otherwise cause them to be unstored, however, means that "
          u"the performance on update is generally slightly slower."_s,
        .label = u"of fields have auto-entry calculations"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Lookup Fields"_s,
        .id = u"FLD_lookupFieldNodes"_s,
        .itemName = u"Lookup Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_fields"_s,
        .help
        = u"Lookup fields can cause significant performance impact, especially since they are often used in "
          u"batches.  Additionally, this indicates that data is being snapped off at particular times, which means "
          u"that functionality changes to the source fields will likely need to be propagated to the lookup fields "
          u"that reference them."_s,
        .label = u"of fields are lookups"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Validated Fields"_s,
        .id = u"FLD_validatedFieldNodes"_s,
        .itemName = u"Validated Fields"_s,
        .query = K::fieldsFlat,
        .base = u"FLD_fields"_s,
        .help
        = u"Validated fields, while periodically critical, can have both a performance impact and a user experience "
          u"impact."_s,
        .label = u"of fields are validated"_s },
};

} // namespace

// Runs collectFields on each file's datum through the frame, then builds the Fields block from
// kRows.
ReportCardAggregator::BlockPtr ReportCardAggregator::generateFieldsBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) { collectFields(*this, datum); }).block(u"Fields"_s, kRows);
}

} // namespace vantrel
