// The Scripts block: scripts, their access and menu flags, the longest and
// most branching script, steps active, inactive and commentary, and folders.
#include "detail/scriptcallingsteps.h"
#include "model/descendantelements.h"
#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

const QString kComplexity = u"SCRIPT_CyclomaticComplexity"_s;
const QString kLength = u"SCRIPT_StepCountActive"_s;
const QString kByComplexity = u"SCPT_scriptsCyclomaticComplexity"_s;
const QString kByLength = u"SCPT_scriptsLength"_s;

// Converts the Latin-1 key to a QString once rather than once per item. It then keeps the items
// for which detailIs reports the detail `key` equal to `value`, and leaves their order unchanged.
BrowserItemList whereDetail(const BrowserItemList &items, const char *key, const char *value)
{
    const QString detailKey = QString::fromLatin1(key);
    return reportcard::itemsWhere(items,
        [&](const BrowserItem &item) { return reportcard::detailIs(item, detailKey, QLatin1StringView(value)); });
}

// Spaces, carriage returns and line feeds only: a tab is not blank here.
QStringView trimmedOfBlanks(QStringView text)
{
    // Only these three characters are trimmed. A comment made only of tabs is therefore not blank
    // and is not counted as whitespace.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
    // Drops one leading blank at a time. For example, " \r\nabc\n" loses three characters here and
    // becomes "abc\n".
    while (!text.isEmpty() && blank(text.front()))
        text = text.mid(1);
    // Trims the end the same way, so "abc\n" becomes "abc" and "  " becomes empty.
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

// The greatest value of the list sorted by that value, 0 for none.
qint64 maximumOf(const BrowserItemList &sorted, const QString &key)
{
    // An empty list has no first item to read, so its maximum is 0 rather than an out-of-range
    // access.
    if (sorted.isEmpty())
        return 0;
    // The list is sorted in descending order, so the first item holds the greatest value. If
    // parseStrictInteger yields no value for that detail, the maximum shows as 0.
    return parseStrictInteger(sorted.first()->detailData.value(key)).value_or(0);
}

void collectScripts(const Card &card, Card::DatumCommon &datum)
{
    // Both lists come from the per-file query results and are stored unfiltered as the base
    // counts.
    const BrowserItemList scripts = card.resultsFor(K::scriptsFlat, datum);
    const BrowserItemList steps = card.resultsFor(K::stepsFlat, datum);
    // Each file keeps its own copy of the scripts sorted by complexity and another sorted by
    // active step count. maximumRow's per-file tooltips can then read the first entry of each.
    BrowserItemList byComplexity = scripts;
    Card::sortBrowserItemsByDetailValueDescending(byComplexity, kComplexity);
    BrowserItemList byLength = scripts;
    Card::sortBrowserItemsByDetailValueDescending(byLength, kLength);
    BrowserItemList commentText;
    BrowserItemList commentWhitespace;
    // Picks out comment steps and sorts them into two lists that can overlap.
    for (const BrowserItemPtr &step : steps) {
        // Skips steps without an XML node and steps whose id attribute is not the comment step id.
        if (!step->xmlNode || !isStepID(attributeValue(step->xmlNode, "id"), kCommentStepID))
            continue;
        const QString text = xpathFirstStringValue(step->xmlNode, "./StepText");
        // Any text counts here, including text made only of blanks.
        if (!text.isEmpty())
            commentText.append(step);
        // A comment with no StepText lands only in the whitespace list. A comment of "  " lands in
        // both lists, and "abc" lands only in the text list.
        if (trimmedOfBlanks(text).isEmpty())
            commentWhitespace.append(step);
    }
    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"SCPT_scripts"_s, scripts);
    // Without a query controller SCPT_groups is never inserted, so the Group Count row reads a key
    // absent from this file's store.
    if (card.myQueryController) {
        const XmlNodeList groups = catalogElements(datum.node, "ScriptCatalog", "Group");
        store.insert(u"SCPT_groups"_s, card.myQueryController->browserItemsForReferenceNodes(groups));
    }
    store.insert(u"SCPT_scriptsFullAccess"_s, whereDetail(scripts, "SCRIPT_FullAccess", "True"));
    store.insert(u"SCPT_scriptsInMenu"_s, whereDetail(scripts, "SCRIPT_IncludeInMenu", "True"));
    store.insert(kByComplexity, byComplexity);
    store.insert(kByLength, byLength);
    store.insert(u"SCPT_steps"_s, steps);
    // Steps whose STEP_Disabled detail is neither "False" nor "True" are counted in neither the
    // active nor the inactive list. In that case the two shares can add up to less than 100%.
    store.insert(u"SCPT_stepsActive"_s, whereDetail(steps, "STEP_Disabled", "False"));
    store.insert(u"SCPT_stepsInactive"_s, whereDetail(steps, "STEP_Disabled", "True"));
    store.insert(u"SCPT_stepsComment"_s, commentText);
    store.insert(u"SCPT_stepsCommentWhitespace"_s, commentWhitespace);
    // Called only after every list for this file is in the store.
    Card::tagDatumItems(datum);
}

// The greatest value of the detail `key` over all files and per file; the
// row's list holds the scripts sorted by it.
Card::Row maximumRow(const Card::BlockFrame &frame, const Card::RowSpec &spec, const QString &key)
{
    // The aggregator that owns the frame supplies the number formatter.
    const Card &card = *frame.aggregator;
    // The list stored under the row id, merged across files. generateScriptsBlock has already
    // re-sorted it, so its first item is the solution-wide maximum.
    const BrowserItemList sorted = frame.merged(spec.id);
    // The shown figure is the maximum of `key` formatted by basicNumberFormatter0. The row's item
    // carries the whole sorted list.
    Card::Row row { frame.title(spec), spec.id, card.basicNumberFormatter0.format(double(maximumOf(sorted, key))),
        QString(), spec.help, {}, frame.aggregateItem(spec.itemName, spec.id, spec.query, sorted) };
    // With a single file, the tooltip would only repeat the row value, so per-file rows are added
    // only for several files.
    if (frame.severalFiles()) {
        for (const Card::DatumCommon &datum : std::as_const(frame.datums)) {
            // Each file's maximum is read from the list its own store holds under the row id,
            // sorted in collectScripts.
            row.tooltipRows.append({ datum.fileName,
                card.basicNumberFormatter0.format(double(maximumOf(datum.keyValueStore.value(spec.id), key))),
                QString() });
        }
    }
    return row;
}

Card::Row longestRow(const Card::BlockFrame &frame, const Card::RowSpec &spec)
{
    return maximumRow(frame, spec, kLength);
}

Card::Row mostComplexRow(const Card::BlockFrame &frame, const Card::RowSpec &spec)
{
    return maximumRow(frame, spec, kComplexity);
}

// A share of the steps.
Card::RowSpec stepShare(Card::RowSpec spec)
{
    // Fills in the fields shared by every step share. With SCPT_steps as the base, each percentage
    // is taken of all steps in scope, not only of comment steps.
    spec.figure = Figure::percent;
    spec.indent = 1;
    spec.query = K::stepsFlat;
    spec.base = u"SCPT_steps"_s;
    return spec;
}

// Each id must match a key that collectScripts inserts, and the order here is the order of the
// rows. The two custom rows build themselves through .make instead of through a figure.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Script Count"_s,
        .id = u"SCPT_scripts"_s,
        .itemName = u"Scripts"_s,
        .query = K::scriptsFlat,
        .help = u"As the count of Scripts increases, complexity tends to increase."_s,
        .label = u"scripts per file average"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Full-Access Scripts"_s,
        .id = u"SCPT_scriptsFullAccess"_s,
        .itemName = u"Full-Access Scripts"_s,
        .query = K::scriptsFlat,
        .base = u"SCPT_scripts"_s,
        .help = u"A high number of full-access scripts suggests issues with access privileges."_s,
        .label = u"of scripts run with full-access"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Scripts Visible in Menu"_s,
        .id = u"SCPT_scriptsInMenu"_s,
        .itemName = u"In-Menu Scripts"_s,
        .query = K::scriptsFlat,
        .base = u"SCPT_scripts"_s,
        .help = u"A high number of in-menu scripts may suggest an issue with script organization.  It may also allow "
                u"users access to functions they should not run directly from a random context.  A lower number "
                u"suggests that scripts menu is being maintained, indicating that any new scripts may need to be "
                u"assessed for inclusion."_s,
        .label = u"of scripts are visible in the Scripts menu"_s },
    { .figure = Figure::custom,
        .title = u"Script Length Maximum"_s,
        .id = kByLength,
        .itemName = u"Scripts by Active Step Count"_s,
        .query = K::scriptsFlat,
        .help = u"Exceptionally long scripts can be difficult to read and maintain, even if well "
                u"commented.<br><br>Counts only <i>active</i> script steps."_s,
        .make = longestRow },
    { .figure = Figure::custom,
        .title = u"Cyclomatic Complexity (Simplified) Maximum"_s,
        .id = kByComplexity,
        .itemName = u"Scripts by Cyclomatic Complexity"_s,
        .query = K::scriptsFlat,
        .help = u"Cyclomatic Complexity is an expression of how many possible paths there are through a script.  It "
                u"is <i>not</i> an expression of how many steps are in a script. A script with no loops or if "
                u"statements will have a cyclomatic complexity of 1, even if it is hundreds of lines long.  The "
                u"maximum cyclomatic complexity will only be zero if there are no scripts at all.<br><br>The "
                u"'Simplified' aspect is that Cyclomatic Complexity does not currently account for variations in "
                u"calculations and conditions.  It accounts for only flow-control script steps."_s,
        .make = mostComplexRow },
    { .figure = Figure::ratio,
        .title = u"Steps"_s,
        .id = u"SCPT_steps"_s,
        .itemName = u"Steps"_s,
        .query = K::stepsFlat,
        .base = u"SCPT_scripts"_s,
        .help = u"As the count of Steps increases, complexity tends to increase."_s,
        .label = u"steps per script average"_s },
    stepShare({ .title = u"Steps - Active"_s,
        .id = u"SCPT_stepsActive"_s,
        .itemName = u"Steps - Active"_s,
        .help
        = u"As the percentage of active steps decreases, it means that larger quantities of deprecated code are left "
          u"in the system."_s,
        .label = u"of steps are active"_s }),
    stepShare({ .title = u"Steps - Inactive"_s,
        .id = u"SCPT_stepsInactive"_s,
        .itemName = u"Steps - Inactive"_s,
        .help
        = u"As the percentage of inactive steps increases, it means that larger quantities of deprecated code are left "
          u"in the system."_s,
        .label = u"of steps are inactive"_s }),
    stepShare({ .title = u"Comment Steps"_s,
        .id = u"SCPT_stepsComment"_s,
        .itemName = u"Steps - Comments"_s,
        .help = u"More comments suggests better documented code."_s,
        .label = u"of steps are comments"_s }),
    stepShare({ .title = u"Whitespace Steps"_s,
        .id = u"SCPT_stepsCommentWhitespace"_s,
        .itemName = u"Steps - Whitespace"_s,
        .help = u"More whitespace suggests code that is more easily read."_s,
        .label = u"of steps are whitespace"_s }),
    { .figure = Figure::inverseRatio,
        .title = u"Group Count"_s,
        .id = u"SCPT_groups"_s,
        .itemName = u"Groups"_s,
        .query = K::scriptGroup,
        .base = u"SCPT_scripts"_s,
        .help = u"A low group count (particularly combined with a high script count) suggests minimal organization "
                u"of scripts."_s,
        .label = u"scripts per group"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateScriptsBlock(const XmlNodeList &nodes)
{
    // runBlockFrame calls collectScripts once for each file's datum.
    BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) { collectScripts(*this, datum); });
    // Over the whole solution the longest and most complex scripts come first.
    for (const auto &[id, key] : { std::pair { kByComplexity, kComplexity }, std::pair { kByLength, kLength } }) {
        // Reads the merged list, sorts it and writes it back under the same id. maximumRow can
        // then take its first item as the maximum.
        BrowserItemList sorted = frame.mergedStore.value(id);
        sortBrowserItemsByDetailValueDescending(sorted, key);
        frame.mergedStore.insert(id, sorted);
    }
    // Runs after the re-sort, so the custom rows see sorted merged lists.
    return frame.block(u"Scripts"_s, kRows);
}

} // namespace vantrel
