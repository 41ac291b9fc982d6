// The Plugins block: distinct plug-in functions and script steps and how
// often they are used. A function called from several files is one function.
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

ReportCardAggregator::BlockPtr ReportCardAggregator::generatePluginsBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        // The functions and steps themselves are not tagged: with several
        // files one item stands for all of them.
        const auto usesOf = [&](const BrowserItemList &items) {
            BrowserItemList uses;
            for (const BrowserItemPtr &item : items) {
                for (const BrowserItemPtr &use : withoutPlaceholder(item->children)) {
                    tagWithFileName(use, datum.fileName);
                    uses.append(use);
                }
            }
            return uses;
        };
        const BrowserItemList functions = resultsFor(K::pluginFunctions, datum);
        const BrowserItemList steps = resultsFor(K::pluginScriptSteps, datum);
        datum.keyValueStore.insert(QStringLiteral("pfData"), functions);
        datum.keyValueStore.insert(QStringLiteral("pfAppearances"), usesOf(functions));
        datum.keyValueStore.insert(QStringLiteral("pssData"), steps);
        datum.keyValueStore.insert(QStringLiteral("pssAppearances"), usesOf(steps));
    });

    const auto combined = [&](const QString &key, XMLQueryType allFilesKind) {
        if (!frame.severalFiles() || !myQueryController)
            return frame.merged(key);
        return withoutPlaceholder(myQueryController->buildAggregateBrowserItemList(allFilesKind));
    };
    const BrowserItemList functions = combined(QStringLiteral("pfData"), K::pluginFunctions_AGGREGATE);
    const BrowserItemList steps = combined(QStringLiteral("pssData"), K::pluginScriptSteps_AGGREGATE);

    const auto distinctRow = [&](const QString &title, const QString &id, const QString &itemName, XMLQueryType kind,
                                 const BrowserItemList &list, const QString &key, const QString &label,
                                 const QString &help) {
        const double files = double(frame.datums.size());
        const double perFile = files == 0 ? 0.0 : double(frame.merged(key).size()) / files;
        Row row { title, id, basicNumberFormatter0.format(list.size()), basicNumberFormatter2.format(perFile) + label,
            help, {}, frame.aggregateItem(itemName, id, kind, list) };
        if (frame.severalFiles()) {
            for (const DatumCommon &datum : frame.datums)
                row.tooltipRows.append(
                    { datum.fileName, basicNumberFormatter0.format(datum.keyValueStore.value(key).size()), QString() });
        }
        return row;
    };

    auto block = std::make_shared<Block>(QStringLiteral("Plugins"));
    block->rows.append(distinctRow(QStringLiteral("Plugin Functions"), QStringLiteral("PluginFunctions"),
        QStringLiteral("Plugin Functions"), K::pluginFunctions, functions, QStringLiteral("pfData"),
        QStringLiteral(" plugin functions referenced per file"),
        QStringLiteral("A high number of plugin functions may suggest that the code is succeptible to changes outside "
                       "FileMaker.<br>Note: Because calling the same plugin function from multiple files references "
                       "the same code base, the total count of plugin functions in a multi-file system merge common "
                       "functions. So, if you call CPF_CoolPluginFunction() from three different files, it will only "
                       "be counted once.  Its references will include all three uses of the function.")));
    block->rows.append(frame.ratioRow(indentSpaces + QStringLiteral("References"), QStringLiteral("pfAppearances"),
        QStringLiteral("Plugin Function Appearances"), K::references, QStringLiteral("pfData"),
        QStringLiteral("A high number of plugin function appearances may make it difficult to trace functionality in "
                       "an unfamiliar system."),
        QStringLiteral("references per plugin function")));
    block->rows.append(distinctRow(QStringLiteral("Plugin Script Steps"), QStringLiteral("PluginScriptSteps"),
        QStringLiteral("Plugin Script steps"), K::pluginScriptSteps, steps, QStringLiteral("pssData"),
        QStringLiteral(" plugin script steps referenced per file"),
        QStringLiteral("A high number of plugin script steps may suggest that the code is succeptible to changes "
                       "outside FileMaker.<br>Note: Because calling the same plugin script step from multiple files "
                       "references the same code base, the total count of plugin script steps in a multi-file system "
                       "merge common script steps. So, if you call CPF_CoolPlugin Script Step from three different "
                       "files, it will only be counted once.  Its references will include all three uses of the "
                       "script step.")));
    block->rows.append(frame.ratioRow(indentSpaces + QStringLiteral("References"), QStringLiteral("pssAppearances"),
        QStringLiteral("Plugin Script Step Appearances"), K::references, QStringLiteral("pssData"),
        QStringLiteral("A high number of plugin script step appearances may make it difficult to trace functionality "
                       "in an unfamiliar system."),
        QStringLiteral("references per plugin script step")));
    return block;
}

} // namespace vantrel
