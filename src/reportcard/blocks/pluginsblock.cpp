// The Plugins block: distinct plug-in functions and script steps and how
// often they are used. A function called from several files is one function.
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// The functions and steps themselves are not tagged: with several files one
// item stands for all of them.
void collectPlugins(const Card &card, Card::DatumCommon &datum)
{
    // usesOf flattens the children of each function or step, which are its appearances, into one
    // list, dropping placeholder entries through withoutPlaceholder.
    const auto usesOf = [&](const BrowserItemList &items) {
        BrowserItemList uses;
        for (const BrowserItemPtr &item : items) {
            for (const BrowserItemPtr &use : withoutPlaceholder(item->children)) {
                // Each use is tagged with this file's name as it is collected, since only the
                // uses, not the items above them, carry a file.
                Card::tagWithFileName(use, datum.fileName);
                uses.append(use);
            }
        }
        return uses;
    };
    // The plugin functions and script steps of this file, each item carrying its uses as children.
    const BrowserItemList functions = card.resultsFor(K::pluginFunctions, datum);
    const BrowserItemList steps = card.resultsFor(K::pluginScriptSteps, datum);
    // pfData and pssData are the bases that the custom and References rows divide by. The
    // Appearances keys feed the References rows, so those rows show uses per function or per step.
    datum.keyValueStore.insert(u"pfData"_s, functions);
    datum.keyValueStore.insert(u"pfAppearances"_s, usesOf(functions));
    datum.keyValueStore.insert(u"pssData"_s, steps);
    datum.keyValueStore.insert(u"pssAppearances"_s, usesOf(steps));
}

// The distinct plug-ins over all files (one item per name across files), and
// the per-file lists (`base`) per file on average.
Card::Row distinctRow(const Card::BlockFrame &frame, const Card::RowSpec &spec, XMLQueryType allFilesKind)
{
    const Card &card = *frame.aggregator;
    // With one file, or with no query controller, the distinct list is just the merged per-file
    // list. Otherwise it is the solution-wide list of allFilesKind, which holds one item per name
    // across files, minus placeholders.
    const BrowserItemList list = !frame.severalFiles() || !card.myQueryController
        ? frame.merged(spec.base)
        : withoutPlaceholder(card.allFilesList(allFilesKind, {}));
    const double files = double(frame.datums.size());
    // The average divides the merged base lists by the file count; files with 4 and 6 entries give
    // 5.00, and no files gives 0.
    const double perFile = files == 0 ? 0.0 : double(frame.merged(spec.base).size()) / files;
    Card::Row row { frame.title(spec), spec.id, card.basicNumberFormatter0.format(list.size()),
        card.basicNumberFormatter2.format(perFile) + u" "_s + spec.label, spec.help, {},
        frame.aggregateItem(spec.itemName, spec.id, spec.query, list) };
    // Tooltip rows give each file's own count and leave the third column empty.
    if (frame.severalFiles()) {
        for (const Card::DatumCommon &datum : frame.datums)
            row.tooltipRows.append(
                { datum.fileName, card.basicNumberFormatter0.format(datum.keyValueStore.value(spec.base).size()), {} });
    }
    return row;
}

Card::Row distinctFunctionsRow(const Card::BlockFrame &frame, const Card::RowSpec &spec)
{
    // Binds the solution-wide query kind for functions; distinctStepsRow does the same for script
    // steps.
    return distinctRow(frame, spec, K::pluginFunctions_AGGREGATE);
}

Card::Row distinctStepsRow(const Card::BlockFrame &frame, const Card::RowSpec &spec)
{
    return distinctRow(frame, spec, K::pluginScriptSteps_AGGREGATE);
}

// The custom rows' ids are not store keys; their make functions read base instead. The References
// rows are ratios of the Appearances lists over pfData or pssData.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::custom,
        .title = u"Plugin Functions"_s,
        .id = u"PluginFunctions"_s,
        .itemName = u"Plugin Functions"_s,
        .query = K::pluginFunctions,
        .base = u"pfData"_s,
        .help = u"A high number of plugin functions may suggest that the code is succeptible to changes outside "
                u"FileMaker.<br>Note: Because calling the same plugin function from multiple files references the "
                u"same code base, the total count of plugin functions in a multi-file system merge common functions. "
                u"So, if you call CPF_CoolPluginFunction() from three different files, it will only be counted once.  "
                u"Its references will include all three uses of the function."_s,
        .label = u"plugin functions referenced per file"_s,
        .make = distinctFunctionsRow },
    { .figure = Figure::ratio,
        .indent = 1,
        .title = u"References"_s,
        .id = u"pfAppearances"_s,
        .itemName = u"Plugin Function Appearances"_s,
        .query = K::references,
        .base = u"pfData"_s,
        .help = u"A high number of plugin function appearances may make it difficult to trace functionality in an "
                u"unfamiliar system."_s,
        .label = u"references per plugin function"_s },
    { .figure = Figure::custom,
        .title = u"Plugin Script Steps"_s,
        .id = u"PluginScriptSteps"_s,
        .itemName = u"Plugin Script steps"_s,
        .query = K::pluginScriptSteps,
        .base = u"pssData"_s,
        .help = u"A high number of plugin script steps may suggest that the code is succeptible to changes outside "
                u"FileMaker.<br>Note: Because calling the same plugin script step from multiple files references the "
                u"same code base, the total count of plugin script steps in a multi-file system merge common script "
                u"steps. So, if you call CPF_CoolPlugin Script Step from three different files, it will only be "
                u"counted once.  Its references will include all three uses of the script step."_s,
        .label = u"plugin script steps referenced per file"_s,
        .make = distinctStepsRow },
    { .figure = Figure::ratio,
        .indent = 1,
        .title = u"References"_s,
        .id = u"pssAppearances"_s,
        .itemName = u"Plugin Script Step Appearances"_s,
        .query = K::references,
        .base = u"pssData"_s,
        .help = u"A high number of plugin script step appearances may make it difficult to trace functionality in "
                u"an unfamiliar system."_s,
        .label = u"references per plugin script step"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generatePluginsBlock(const XmlNodeList &nodes)
{
    // collectPlugins fills each datum it is handed before block() builds the rows.
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectPlugins(*this, datum);
    }).block(u"Plugins"_s, kRows);
}

} // namespace vantrel
