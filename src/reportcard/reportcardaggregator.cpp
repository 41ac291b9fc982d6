/*
 * Drives the making of the report card, one stage after another. The constructor fixes the 31
 * basic count queries, the shared formatters and the section order. generateReportCardData first
 * builds the controller's six reference caches side by side, then fills the query memory with each
 * file's basic lists, then builds the summary, each standards block and the header. Before each
 * stage it reports progress, and between stages it returns empty when cancelled. The items behind
 * the summary cells and the block rows are gathered alongside the document. buildHeaderMetadata
 * takes the title and export details from the first file's report.
 */
#include "reportcard/reportcardaggregator.h"

#include "detail/detaildatagenerator.h"
#include "model/xpathhelpers.h"
#include "platform/applicationversion.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "platform/stopping.h"
#include "query/querycontroller.h"

#include <array>
#include <functional>

namespace vantrel {

namespace {

using K = XMLQueryType;
using Section = ReportCardAggregator::DatabaseSection;

// The order of this list is the order in which generateBasicCountStats stores a file's lists.
// generateAllBasicCountStats also uses it to index each slot.
QList<ReportCardAggregator::BasicCountStatNode> basicCountStats()
{
    // Keys and labels are given as UTF-8 literals and turned into QStrings here.
    const auto node = [](K query, const char *key, const char *label) {
        return ReportCardAggregator::BasicCountStatNode { query, QString::fromUtf8(key), QString::fromUtf8(label) };
    };
    return {
        node(K::tables, "TableCount", "Table Count"),
        node(K::fieldsFlat, "FieldCount", "Field Count"),
        node(K::scriptsFlat, "ScriptsCount", "Scripts Count"),
        node(K::stepsFlat, "ScriptStepCount", "Script Step Count"),
        node(K::layoutsFlat, "LayoutCount", "Layout Count"),
        node(K::layoutObjectsFlat, "LayoutObjectsCount", "Layout Objects Count"),
        node(K::themes, "ThemeCount", "Theme Count"),
        node(K::customFunctions, "CustomFunctionCount", "Custom Function Count"),
        node(K::pluginFunctions, "PluginFunctionCount", "Plug-in Function Count"),
        node(K::pluginScriptSteps, "PluginScriptStepCount", "Plug-in Script Step Count"),
        node(K::privilegeSets, "PrivilegeSetCount", "Privilege Set Count"),
        node(K::accounts, "AccountCount", "Account Count"),
        node(K::extendedPrivileges, "ExtendedPrivilegeCount", "Extended Privilege Count"),
        node(K::customMenuSets, "CustomMenuSetCount", "Custom Menu Set Count"),
        node(K::customMenus, "CustomMenuCount", "Custom Menu Count"),
        node(K::customMenuItems, "MenuItemCount", "Menu Item Count"),
        node(K::valueLists, "ValueListCount", "Value List Count"),
        node(K::tableOccurrences, "TableOccurrenceCount", "Table Occurrence Count"),
        node(K::relationships, "RelationshipCount", "Relationship Count"),
        node(K::serializedFields, "SerializedFieldCount", "Serialized Field Count"),
        node(K::fileReferences, "FileReferenceCount", "File Reference Count"),
        node(K::authorizedFileAccess, "AuthorizedFileAccessCount", "AuthorizedFileAccess Count"),
        node(K::globalVariables, "GlobalVariableCount", "Global Variable Count"),
        node(K::brokenReferences, "BrokenReferencesCount", "Broken References Count"),
        node(K::unreferencedObjects_CustomFunctions, "UnreferencedObjects_CustomFunctions",
            "UnreferencedObjects_CustomFunctions"),
        node(K::unreferencedObjects_Scripts, "UnreferencedObjects_Scripts", "UnreferencedObjects_Scripts"),
        node(K::unreferencedObjects_ValueLists, "UnreferencedObjects_ValueLists", "UnreferencedObjects_ValueLists"),
        node(K::unreferencedObjects_Layouts, "UnreferencedObjects_Layouts", "UnreferencedObjects_Layouts"),
        node(K::unreferencedObjects_Fields, "UnreferencedObjects_Fields", "UnreferencedObjects_Fields"),
        node(K::unreferencedObjects_TOs, "UnreferencedObjects_TOs", "UnreferencedObjects_TOs"),
        node(K::indirectionSources, "IndirectionSourcesCount", "Indirection Sources Count"),
    };
}

} // namespace

// The formatter members are references to the shared statics, so every aggregator formats with the
// same objects. databaseSectionArray holds each DatabaseSection once, with undefined last.
ReportCardAggregator::ReportCardAggregator(QueryController *controller)
    : myQueryController(controller)
    , basicNumberFormatter0(vantrel::basicNumberFormatter0())
    , basicNumberFormatter1(vantrel::basicNumberFormatter1())
    , basicNumberFormatter2(vantrel::basicNumberFormatter2())
    , percentNumberFormatter2(vantrel::percentNumberFormatter2())
    , basicCountStatsNodes(basicCountStats())
    , databaseSectionArray { Section::field, Section::script, Section::customFunction, Section::layout,
        Section::layoutObject, Section::menu, Section::accessPrivilege, Section::undefined }
{ }

std::pair<BrowserItemList, QVariantMap> ReportCardAggregator::generateReportCardData(
    const XmlNodeList &nodes, const ProgressFunction &progress)
{
    // Resetting here keeps a cancel from an earlier run from stopping this one; a cancel during
    // this run is seen at the next check.
    m_cancelled = false;
    const QList<StandardsBlock> &blocks = standardsBlocks();
    // Preparation, the basic lists, the summary, each block, the header.
    const int total = 3 + int(blocks.size()) + 1;
    int done = 0;
    // Each call reports the steps finished before its stage starts, then counts that stage; the
    // first call reports 0 of total with "Preparing".
    const auto step = [&](const QString &stage) {
        if (progress)
            progress(done, total, stage);
        ++done;
    };

    step(QStringLiteral("Preparing"));
    if (myQueryController) {
        // The six caches are independent of each other, each built once
        // whoever asks first; built side by side, the small ones fill the
        // cores the large ones leave idle.
        QueryController &controller = *myQueryController;
        const std::array<std::function<void()>, 6> builds {
            [&] { controller.references().buildUniversalIndexForThemeStyles(); },
            [&] { controller.references().buildUniversalScriptReferenceSet(); },
            [&] { controller.references().buildUniversalValueListReferenceSet(); },
            [&] { controller.references().buildUniversalLayoutReferenceSet(); },
            [&] { controller.references().buildUniversalFieldReferenceSet(); },
            [&] { controller.references().buildUniversalTOReferenceSet(); }
        };
        // Each of the six builds is one task of concurrentForEach, chosen by its index 0 to 5.
        Dispatch::concurrentForEach(builds.size(), [&](size_t index) { builds.at(index)(); });
    }
    // The query memory is emptied before counting, so lists from a previous generation are not
    // found by resultsFor.
    currentQueryMemory.clear();
    Stopping::check();
    if (cancelled())
        return {};

    step(QStringLiteral("Counting"));
    // Fills currentQueryMemory, which the summary and every block read; with several files it also
    // fills the all-files lists.
    generateAllBasicCountStats(nodes);
    Stopping::check();
    if (cancelled())
        return {};

    step(QStringLiteral("Summary"));
    const std::shared_ptr<BlockSummary> summary = generateSummaryBlock(nodes);
    BrowserItemList items;
    // The summary cells' items come first in the returned list, row by row.
    for (const auto &row : std::as_const(summary->summaryRows))
        items += row->browserItems;
    QList<BlockPtr> document { summary };

    // With no readable file there is nothing to rate: the header and the
    // empty summary say so.
    if (!nodes.isEmpty()) {
        for (const StandardsBlock &entry : blocks) {
            Stopping::check();
            if (cancelled())
                return {};
            step(entry.title);
            // Calls the block's member-function pointer on this aggregator, in the fixed order of
            // standardsBlocks; only rows with a browserItem add to items.
            BlockPtr block = (this->*entry.generate)(nodes);
            for (const Row &row : std::as_const(block->rows)) {
                if (row.browserItem)
                    items.append(row.browserItem);
            }
            document.append(std::move(block));
        }
    }
    Stopping::check();
    if (cancelled())
        return {};

    step(QStringLiteral("Header"));
    const AllData all { document, buildHeaderMetadata(nodes) };
    // The closing call reports total of total with an empty stage. With no files the block stages
    // are skipped, so done jumps from 4 to total.
    if (progress)
        progress(total, total, QString());
    return { items, all.toDictionary() };
}

ReportCardAggregator::HeaderMetadata ReportCardAggregator::buildHeaderMetadata(const XmlNodeList &nodes) const
{
    // No files gives a header of empty strings.
    if (nodes.isEmpty())
        return {};
    const XmlNode &first = nodes.first();
    HeaderMetadata header;
    // One file is titled by its report's name attribute; several are titled by their count, for
    // example "Report Card: 3 Files".
    if (nodes.size() == 1)
        header.title = QStringLiteral("Report Card: ") + xpathFirstStringValue(first, "/FMPReport/File/@name");
    else
        header.title = QStringLiteral("Report Card: ") + QString::number(nodes.size()) + QStringLiteral(" Files");
    // The version, date and time come from the first file only, even when several files are
    // loaded.
    header.line1 = QStringLiteral("Metadata exported from FileMaker Pro Advanced version ")
        + xpathFirstStringValue(first, "/FMPReport/@version") + QStringLiteral(" on ")
        + xpathFirstStringValue(first, "/FMPReport/@creationDate") + QStringLiteral(" at ")
        + xpathFirstStringValue(first, "/FMPReport/@creationTime");
    // The line names the application version this build reports.
    header.line2 = QStringLiteral("Data aggregated by Vantrel version ") + applicationVersion;
    return header;
}

} // namespace vantrel
