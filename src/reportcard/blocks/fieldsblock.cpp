// The Fields block: fields per file and per table, and the share of global,
// container, repeating, indexed, calculated, auto-entry, lookup and validated
// fields.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using K = XMLQueryType;

BrowserItemList whereDetail(
    const BrowserItemList &items, const char *key, const std::function<bool(const QString &)> &test)
{
    const QString detailKey = QString::fromUtf8(key);
    return reportcard::itemsWhere(
        items, [&](const BrowserItem &item) { return test(item.detailData.value(detailKey)); });
}

std::function<bool(const QString &)> equals(const char *expected)
{
    return [text = QString::fromUtf8(expected)](const QString &value) { return value == text; };
}

bool notEmpty(const QString &value) { return !value.isEmpty(); }

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateFieldsBlock(const XmlNodeList &nodes)
{
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList fields = resultsFor(K::fieldsFlat, datum);
        BrowserItemList calculated;
        for (const BrowserItemPtr &field : fields) {
            if (field->xmlNode && attributeValue(field->xmlNode, "fieldType") == u"Calculated")
                calculated.append(field);
        }
        BrowserItemList stored;
        BrowserItemList unstored;
        for (const BrowserItemPtr &field : std::as_const(calculated)) {
            if (xpathFirstStringValue(field->xmlNode, "./Storage/@storeCalculationResults") == u"True")
                stored.append(field);
            else
                unstored.append(field);
        }
        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("FLD_tables"), resultsFor(K::tables, datum));
        store.insert(QStringLiteral("FLD_fields"), fields);
        store.insert(QStringLiteral("FLD_serializedFields"), resultsFor(K::serializedFields, datum));
        store.insert(QStringLiteral("FLD_globalFields"), whereDetail(fields, "TABLEFIELD_Global", equals("True")));
        store.insert(
            QStringLiteral("FLD_containerFields"), whereDetail(fields, "TABLEFIELD_DataType", equals("Binary")));
        store.insert(QStringLiteral("FLD_repeatingFields"), whereDetail(fields, "TABLEFIELD_Repetitions", notEmpty));
        store.insert(QStringLiteral("FLD_indexedFields"),
            whereDetail(fields, "TABLEFIELD_Indexed", [](const QString &v) { return !v.isEmpty() && v != u"None"; }));
        store.insert(QStringLiteral("FLD_calcFields"), calculated);
        store.insert(QStringLiteral("FLD_storedCalcFields"), stored);
        store.insert(QStringLiteral("FLD_unstoredCalcFields"), unstored);
        store.insert(QStringLiteral("FLD_autoEntryCalcFieldNodes"),
            whereDetail(fields, "TABLEFIELD_AutoEntry", equals("Calculation")));
        store.insert(
            QStringLiteral("FLD_lookupFieldNodes"), whereDetail(fields, "TABLEFIELD_AutoEntry", equals("Lookup")));
        store.insert(QStringLiteral("FLD_validatedFieldNodes"), whereDetail(fields, "TABLEFIELD_Validation", notEmpty));
        tagDatumItems(datum);
    });

    auto block = std::make_shared<Block>(QStringLiteral("Fields"));
    const QString id = QStringLiteral("FLD_fields");
    const BrowserItemList allFields = frame.merged(id);
    const double files = double(frame.datums.size());
    Row fieldCount { QStringLiteral("Field Count"), id, basicNumberFormatter0.format(allFields.size()),
        basicNumberFormatter2.format(files == 0 ? 0.0 : double(allFields.size()) / files)
            + QStringLiteral(" fields per file"),
        QStringLiteral("A high number of fields may suggest tables that may benefit for normalization."), {},
        frame.aggregateItem(QStringLiteral("Fields"), id, K::fieldsFlat, allFields) };
    if (frame.severalFiles()) {
        for (const DatumCommon &datum : frame.datums) {
            const qsizetype fieldsOfFile = datum.keyValueStore.value(id).size();
            const qsizetype tablesOfFile = datum.keyValueStore.value(QStringLiteral("FLD_tables")).size();
            fieldCount.tooltipRows.append({ datum.fileName, basicNumberFormatter0.format(fieldsOfFile),
                tablesOfFile == 0 ? QString()
                                  : basicNumberFormatter2.format(double(fieldsOfFile) / double(tablesOfFile))
                        + QStringLiteral(" fields per table") });
        }
    }
    block->rows.append(fieldCount);

    const QString I = indentSpaces;
    QList<Row> &rows = block->rows;
    rows.append(frame.countRow(I + QStringLiteral("Serialized Fields"), QStringLiteral("FLD_serializedFields"),
        QStringLiteral("Serialized Fields"), K::serializedFields,
        QStringLiteral("Special care must be taken when migrating data into a system with serialized fields."),
        QStringLiteral("serialized fields per file")));
    struct Share {
        const char *title;
        const char *id;
        const char *itemName;
        const char *denominator;
        const char *help;
        const char *label;
        int indent;
    };
    static const Share shares[] = {
        { "Global Fields", "FLD_globalFields", "Global Fields", "FLD_fields",
            "When global fields are present, there may be a behavioral difference between deleting all data from a "
            "system and creating a clone.",
            "of fields are global", 1 },
        { "Container Fields", "FLD_containerFields", "Container Fields", "FLD_fields",
            "Container fields may be used for media/file storage or for interface control.",
            "of fields are container fields", 1 },
        { "Repeating Fields", "FLD_repeatingFields", "Repeating Fields", "FLD_fields",
            "While there are valid uses for repeating fields, excessive use of them may be an indicator of a design "
            "problem, or a system that was originally designed in a much older version FileMaker Pro.",
            "of fields are repeating fields", 1 },
        { "Indexed Fields", "FLD_indexedFields", "Indexed Fields", "FLD_fields",
            "Indexed fields can speed search, but can slow record update, especially in a table with lots of indexed "
            "fields and/or over a network.",
            "of fields are indexed", 1 },
        { "Calculated Fields", "FLD_calcFields", "Calculated Fields", "FLD_fields",
            "Calculation fields have different perfomance characteristics depending upon if they are stored or "
            "unstored.",
            "of fields are calculation fields", 1 },
        { "Unstored Calculation Fields", "FLD_unstoredCalcFields", "Unstored Calculation Fields", "FLD_calcFields",
            "Unstored calculations can slow display when they are placed on layouts, as their update occurs when "
            "there are displayed or referenced.",
            "of calculation fields are unstored", 2 },
        { "Stored Calculation Fields", "FLD_storedCalcFields", "Stored Calculation Fields", "FLD_calcFields",
            "Stored calculations are recalculated when their dependent data is changed, even if the value is not "
            "immediately needed.",
            "of calculation fields are stored", 2 },
        { "Auto-Entry Calc Fields", "FLD_autoEntryCalcFieldNodes", "Auto-Entry Calc Fields", "FLD_fields",
            "Fields with auto-entry calculations can have a performance impact similar to stored calculations.  "
            "Their ability to store calculations that would otherwise cause them to be unstored, however, means that "
            "the performance on update is generally slightly slower.",
            "of fields have auto-entry calculations", 1 },
        { "Lookup Fields", "FLD_lookupFieldNodes", "Lookup Fields", "FLD_fields",
            "Lookup fields can cause significant performance impact, especially since they are often used in "
            "batches.  Additionally, this indicates that data is being snapped off at particular times, which means "
            "that functionality changes to the source fields will likely need to be propagated to the lookup fields "
            "that reference them.",
            "of fields are lookups", 1 },
        { "Validated Fields", "FLD_validatedFieldNodes", "Validated Fields", "FLD_fields",
            "Validated fields, while periodically critical, can have both a performance impact and a user experience "
            "impact.",
            "of fields are validated", 1 },
    };
    for (const Share &share : shares) {
        rows.append(frame.percentRow(I.repeated(share.indent) + QString::fromUtf8(share.title),
            QString::fromUtf8(share.id), QString::fromUtf8(share.itemName), K::fieldsFlat,
            QString::fromUtf8(share.denominator), QString::fromUtf8(share.help), QString::fromUtf8(share.label)));
    }
    return block;
}

} // namespace vantrel
