// The Custom Functions block: functions per file, the elements that call
// them, and names defined in more than one place.
#include "model/descendantelements.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

const QString kFunctions = u"CF_cfData"_s;

void collectCustomFunctions(const Card &card, Card::DatumCommon &datum)
{
    const BrowserItemList functions = card.resultsFor(K::customFunctions, datum);
    QueryController *controller = card.myQueryController;
    // The calls of the file, found once and grouped by the name they call
    // (trimmed and case-folded, as the query engine compares function names),
    // instead of one search of the whole file per function.
    QHash<QString, XmlNodeList> callsByName;
    if (controller && !functions.isEmpty()) {
        for (const XmlNode &chunk : chunksInReportFiles(datum.node, { "CustomFunctionRef" }))
            callsByName[chunk.stringValue().trimmed().toCaseFolded()].append(chunk);
    }
    BrowserItemList appearances;
    for (const BrowserItemPtr &function : functions) {
        if (!function->xmlNode || !controller)
            continue;
        const XmlNodeList calls = callsByName.value(attributeValue(function->xmlNode, "name").trimmed().toCaseFolded());
        if (!calls.isEmpty())
            appearances += withoutPlaceholder(controller->browserItemsForOwningElements(calls));
    }
    datum.keyValueStore.insert(kFunctions, functions);
    datum.keyValueStore.insert(u"CF_appearances"_s, appearances);
    Card::tagDatumItems(datum);
}

// The functions whose name (compared exactly: Round2 and round2 are two
// names) is defined more than once over the files, each tagged with its
// file; the row counts them against the distinct names, and per file the
// share of its names that another file defines too.
Card::Row duplicatesRow(const Card::BlockFrame &frame, const Card::RowSpec &spec)
{
    const Card &card = *frame.aggregator;
    const BrowserItemList allFunctions = frame.merged(kFunctions);
    QHash<QString, int> occurrences;
    for (const BrowserItemPtr &function : allFunctions)
        ++occurrences[function->name];
    QSet<QString> duplicatedNames;
    for (auto it = occurrences.cbegin(); it != occurrences.cend(); ++it) {
        if (it.value() >= 2)
            duplicatedNames.insert(it.key());
    }
    BrowserItemList duplicated;
    for (const BrowserItemPtr &function : allFunctions) {
        if (duplicatedNames.contains(function->name)) {
            Card::tagWithFileName(function, QString());
            duplicated.append(function);
        }
    }

    Card::Row row { frame.title(spec), spec.id, card.basicNumberFormatter0.format(duplicated.size()),
        card.basicNumberFormatter0.format(double(occurrences.size())) + u" "_s + spec.label, spec.help, {},
        frame.aggregateItem(
            spec.itemName, spec.id, frame.severalFiles() ? K::customFunctions_AGGREGATE : spec.query, duplicated) };
    if (frame.severalFiles()) {
        for (const Card::DatumCommon &datum : frame.datums) {
            const BrowserItemList own = datum.keyValueStore.value(kFunctions);
            QSet<QString> shared;
            for (const BrowserItemPtr &function : own) {
                if (duplicatedNames.contains(function->name))
                    shared.insert(function->name);
            }
            row.tooltipRows.append({ datum.fileName, card.basicNumberFormatter0.format(shared.size()),
                own.isEmpty() ? QString()
                              : card.percentNumberFormatter2.format(double(shared.size()) / double(own.size()))
                        + u" of custom function names appear in at least one other file"_s });
        }
    }
    return row;
}

const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Custom Functions"_s,
        .id = kFunctions,
        .itemName = u"Custom Functions"_s,
        .query = K::customFunctions,
        .help = u"A high number of custom functions may suggest intelligent aggregation of common logic, or may "
                u"suggest a support complication."_s,
        .label = u"custom functions per file"_s },
    { .figure = Figure::ratio,
        .indent = 1,
        .title = u"References"_s,
        .id = u"CF_appearances"_s,
        .itemName = u"Custom Function References"_s,
        .query = K::references,
        .base = kFunctions,
        .help = u"A high number of custom function appearances may make it difficult to trace functionality in an "
                u"unfamiliar system."_s,
        .label = u"appearances per custom function"_s },
    { .figure = Figure::custom,
        .indent = 1,
        .title = u"Multi-File Custom Functions"_s,
        .id = u"CustomFunctionDuplicates"_s,
        .itemName = u"Multi-File Custom Functions"_s,
        .query = K::customFunctions,
        .help = u"Custom function names which appear in more than one file can easily cause version control issues, "
                u"where a custom function is updated in one file without the changes being distributed to all the "
                u"other files."_s,
        .label = u"distinct custom function names"_s,
        .make = duplicatesRow },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateCustomFunctionsBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectCustomFunctions(*this, datum);
    }).block(u"Custom Functions"_s, kRows);
}

} // namespace vantrel
