// The Custom Functions block: functions per file, the elements that call
// them, and names defined in more than one place.
#include "model/descendantelements.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

ReportCardAggregator::BlockPtr ReportCardAggregator::generateCustomFunctionsBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList functions = resultsFor(K::customFunctions, datum);
        // The calls of the file, found once and grouped by the name they call
        // (trimmed and case-folded, as the query engine compares function
        // names), instead of one search of the whole file per function.
        QHash<QString, XmlNodeList> callsByName;
        if (myQueryController && !functions.isEmpty()) {
            for (const XmlNode &chunk : chunksInReportFiles(datum.node, { "CustomFunctionRef" }))
                callsByName[chunk.stringValue().trimmed().toCaseFolded()].append(chunk);
        }
        BrowserItemList appearances;
        for (const BrowserItemPtr &function : functions) {
            if (!function->xmlNode || !myQueryController)
                continue;
            const XmlNodeList calls
                = callsByName.value(attributeValue(function->xmlNode, "name").trimmed().toCaseFolded());
            if (!calls.isEmpty())
                appearances += withoutPlaceholder(myQueryController->browserItemsForOwningElements(calls));
        }
        datum.keyValueStore.insert(QStringLiteral("CF_cfData"), functions);
        datum.keyValueStore.insert(QStringLiteral("CF_appearances"), appearances);
        tagDatumItems(datum);
    });

    // Names are compared exactly: Round2 and round2 are two names.
    const BrowserItemList allFunctions = frame.merged(QStringLiteral("CF_cfData"));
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
            tagWithFileName(function, QString());
            duplicated.append(function);
        }
    }

    auto block = std::make_shared<Block>(QStringLiteral("Custom Functions"));
    block->rows.append(frame.countRow(QStringLiteral("Custom Functions"), QStringLiteral("CF_cfData"),
        QStringLiteral("Custom Functions"), K::customFunctions,
        QStringLiteral("A high number of custom functions may suggest intelligent aggregation of common logic, or may "
                       "suggest a support complication."),
        QStringLiteral("custom functions per file")));
    block->rows.append(frame.ratioRow(indentSpaces + QStringLiteral("References"), QStringLiteral("CF_appearances"),
        QStringLiteral("Custom Function References"), K::references, QStringLiteral("CF_cfData"),
        QStringLiteral("A high number of custom function appearances may make it difficult to trace functionality in "
                       "an unfamiliar system."),
        QStringLiteral("appearances per custom function")));

    const QString id = QStringLiteral("CustomFunctionDuplicates");
    Row row { indentSpaces + QStringLiteral("Multi-File Custom Functions"), id,
        basicNumberFormatter0.format(duplicated.size()),
        basicNumberFormatter0.format(double(occurrences.size())) + QStringLiteral(" distinct custom function names"),
        QStringLiteral("Custom function names which appear in more than one file can easily cause version control "
                       "issues, where a custom function is updated in one file without the changes being distributed "
                       "to all the other files."),
        {},
        frame.aggregateItem(QStringLiteral("Multi-File Custom Functions"), id,
            frame.severalFiles() ? K::customFunctions_AGGREGATE : K::customFunctions, duplicated) };
    if (frame.severalFiles()) {
        for (const DatumCommon &datum : frame.datums) {
            const BrowserItemList own = datum.keyValueStore.value(QStringLiteral("CF_cfData"));
            QSet<QString> shared;
            for (const BrowserItemPtr &function : own) {
                if (duplicatedNames.contains(function->name))
                    shared.insert(function->name);
            }
            row.tooltipRows.append({ datum.fileName, basicNumberFormatter0.format(shared.size()),
                own.isEmpty() ? QString()
                              : percentNumberFormatter2.format(double(shared.size()) / double(own.size()))
                        + QStringLiteral(" of custom function names appear in at least one other file") });
        }
    }
    block->rows.append(row);
    return block;
}

} // namespace vantrel
