// The Scripts block: scripts, their access and menu flags, the longest and
// most branching script, steps active, inactive and commentary, and folders.
#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using K = XMLQueryType;

const QString kComplexity = QStringLiteral("SCRIPT_CyclomaticComplexity");
const QString kLength = QStringLiteral("SCRIPT_StepCountActive");

BrowserItemList whereDetail(const BrowserItemList &items, const char *key, const char *value)
{
    const QString detailKey = QString::fromLatin1(key);
    return reportcard::itemsWhere(items,
        [&](const BrowserItem &item) { return reportcard::detailIs(item, detailKey, QLatin1StringView(value)); });
}

// Spaces, carriage returns and line feeds only: a tab is not blank here.
QStringView trimmedOfBlanks(QStringView text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
    while (!text.isEmpty() && blank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

// The greatest value of the list sorted by that value, 0 for none.
qint64 maximumOf(const BrowserItemList &sorted, const QString &key)
{
    if (sorted.isEmpty())
        return 0;
    return parseStrictInteger(sorted.first()->detailData.value(key)).value_or(0);
}

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateScriptsBlock(const XmlNodeList &nodes)
{
    BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList scripts = resultsFor(K::scriptsFlat, datum);
        const BrowserItemList steps = resultsFor(K::stepsFlat, datum);
        BrowserItemList byComplexity = scripts;
        sortBrowserItemsByDetailValueDescending(byComplexity, kComplexity);
        BrowserItemList byLength = scripts;
        sortBrowserItemsByDetailValueDescending(byLength, kLength);
        BrowserItemList commentText;
        BrowserItemList commentWhitespace;
        for (const BrowserItemPtr &step : steps) {
            if (!step->xmlNode || attributeValue(step->xmlNode, "id") != u"89")
                continue;
            const QString text = xpathFirstStringValue(step->xmlNode, "./StepText");
            if (!text.isEmpty())
                commentText.append(step);
            if (trimmedOfBlanks(text).isEmpty())
                commentWhitespace.append(step);
        }
        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("SCPT_scripts"), scripts);
        if (myQueryController) {
            const XmlNodeList groups = xpathNodes(
                datum.node, "/FMPReport/File/ScriptCatalog/Group | /FMPReport/File/ScriptCatalog//Group/Group");
            store.insert(QStringLiteral("SCPT_groups"), myQueryController->browserItemsForReferenceNodes(groups));
        }
        store.insert(QStringLiteral("SCPT_scriptsFullAccess"), whereDetail(scripts, "SCRIPT_FullAccess", "True"));
        store.insert(QStringLiteral("SCPT_scriptsInMenu"), whereDetail(scripts, "SCRIPT_IncludeInMenu", "True"));
        store.insert(QStringLiteral("SCPT_scriptsCyclomaticComplexity"), byComplexity);
        store.insert(QStringLiteral("SCPT_scriptsLength"), byLength);
        store.insert(QStringLiteral("SCPT_steps"), steps);
        store.insert(QStringLiteral("SCPT_stepsActive"), whereDetail(steps, "STEP_Disabled", "False"));
        store.insert(QStringLiteral("SCPT_stepsInactive"), whereDetail(steps, "STEP_Disabled", "True"));
        store.insert(QStringLiteral("SCPT_stepsComment"), commentText);
        store.insert(QStringLiteral("SCPT_stepsCommentWhitespace"), commentWhitespace);
        tagDatumItems(datum);
    });
    // Over the whole solution the longest and most complex scripts come first.
    for (const auto &[id, key] : { std::pair { QStringLiteral("SCPT_scriptsCyclomaticComplexity"), kComplexity },
             std::pair { QStringLiteral("SCPT_scriptsLength"), kLength } }) {
        BrowserItemList sorted = frame.mergedStore.value(id);
        sortBrowserItemsByDetailValueDescending(sorted, key);
        frame.mergedStore.insert(id, sorted);
    }

    const auto maximumRow = [&](const QString &title, const QString &id, const QString &itemName, const QString &key,
                                const QString &help) {
        const BrowserItemList sorted = frame.merged(id);
        Row row { title, id, basicNumberFormatter0.format(double(maximumOf(sorted, key))), QString(), help, {},
            frame.aggregateItem(itemName, id, K::scriptsFlat, sorted) };
        if (frame.severalFiles()) {
            for (const DatumCommon &datum : std::as_const(frame.datums)) {
                row.tooltipRows.append({ datum.fileName,
                    basicNumberFormatter0.format(double(maximumOf(datum.keyValueStore.value(id), key))), QString() });
            }
        }
        return row;
    };

    const QString I = indentSpaces;
    auto block = std::make_shared<Block>(QStringLiteral("Scripts"));
    QList<Row> &rows = block->rows;
    rows.append(
        frame.countRow(QStringLiteral("Script Count"), QStringLiteral("SCPT_scripts"), QStringLiteral("Scripts"),
            K::scriptsFlat, QStringLiteral("As the count of Scripts increases, complexity tends to increase."),
            QStringLiteral("scripts per file average")));
    rows.append(frame.percentRow(I + QStringLiteral("Full-Access Scripts"), QStringLiteral("SCPT_scriptsFullAccess"),
        QStringLiteral("Full-Access Scripts"), K::scriptsFlat, QStringLiteral("SCPT_scripts"),
        QStringLiteral("A high number of full-access scripts suggests issues with access privileges."),
        QStringLiteral("of scripts run with full-access")));
    rows.append(frame.percentRow(I + QStringLiteral("Scripts Visible in Menu"), QStringLiteral("SCPT_scriptsInMenu"),
        QStringLiteral("In-Menu Scripts"), K::scriptsFlat, QStringLiteral("SCPT_scripts"),
        QStringLiteral("A high number of in-menu scripts may suggest an issue with script organization.  It may also "
                       "allow users access to functions they should not run directly from a random context.  A lower "
                       "number suggests that scripts menu is being maintained, indicating that any new scripts may "
                       "need to be assessed for inclusion."),
        QStringLiteral("of scripts are visible in the Scripts menu")));
    rows.append(maximumRow(QStringLiteral("Script Length Maximum"), QStringLiteral("SCPT_scriptsLength"),
        QStringLiteral("Scripts by Active Step Count"), kLength,
        QStringLiteral("Exceptionally long scripts can be difficult to read and maintain, even if well "
                       "commented.<br><br>Counts only <i>active</i> script steps.")));
    rows.append(maximumRow(QStringLiteral("Cyclomatic Complexity (Simplified) Maximum"),
        QStringLiteral("SCPT_scriptsCyclomaticComplexity"), QStringLiteral("Scripts by Cyclomatic Complexity"),
        kComplexity,
        QStringLiteral("Cyclomatic Complexity is an expression of how many possible paths there are through a "
                       "script.  It is <i>not</i> an expression of how many steps are in a script. A script with no "
                       "loops or if statements will have a cyclomatic complexity of 1, even if it is hundreds of lines "
                       "long.  The maximum cyclomatic complexity will only be zero if there are no scripts at "
                       "all.<br><br>The 'Simplified' aspect is that Cyclomatic Complexity does not currently account "
                       "for variations in calculations and conditions.  It accounts for only flow-control script "
                       "steps.")));
    rows.append(frame.ratioRow(QStringLiteral("Steps"), QStringLiteral("SCPT_steps"), QStringLiteral("Steps"),
        K::stepsFlat, QStringLiteral("SCPT_scripts"),
        QStringLiteral("As the count of Steps increases, complexity tends to increase."),
        QStringLiteral("steps per script average")));
    rows.append(frame.percentRow(I + QStringLiteral("Steps - Active"), QStringLiteral("SCPT_stepsActive"),
        QStringLiteral("Steps - Active"), K::stepsFlat, QStringLiteral("SCPT_steps"),
        QStringLiteral("As the percentage of active steps decreases, it means that larger quantities of deprecated "
                       "code are left in the system."),
        QStringLiteral("of steps are active")));
    rows.append(frame.percentRow(I + QStringLiteral("Steps - Inactive"), QStringLiteral("SCPT_stepsInactive"),
        QStringLiteral("Steps - Inactive"), K::stepsFlat, QStringLiteral("SCPT_steps"),
        QStringLiteral("As the percentage of inactive steps increases, it means that larger quantities of deprecated "
                       "code are left in the system."),
        QStringLiteral("of steps are inactive")));
    rows.append(frame.percentRow(I + QStringLiteral("Comment Steps"), QStringLiteral("SCPT_stepsComment"),
        QStringLiteral("Steps - Comments"), K::stepsFlat, QStringLiteral("SCPT_steps"),
        QStringLiteral("More comments suggests better documented code."), QStringLiteral("of steps are comments")));
    rows.append(frame.percentRow(I + QStringLiteral("Whitespace Steps"), QStringLiteral("SCPT_stepsCommentWhitespace"),
        QStringLiteral("Steps - Whitespace"), K::stepsFlat, QStringLiteral("SCPT_steps"),
        QStringLiteral("More whitespace suggests code that is more easily read."),
        QStringLiteral("of steps are whitespace")));
    rows.append(frame.inverseRatioRow(QStringLiteral("Group Count"), QStringLiteral("SCPT_groups"),
        QStringLiteral("Groups"), K::scriptGroup, QStringLiteral("SCPT_scripts"),
        QStringLiteral("A low group count (particularly combined with a high script count) suggests minimal "
                       "organization of scripts."),
        QStringLiteral("scripts per group")));
    return block;
}

} // namespace vantrel
