// The report card's model types and their JSON form. Every leaf of the
// document is a text, escaped so that no value holds an apostrophe, a
// backslash or a double quote.
#include "model/htmlescape.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QVariantList>

#include <algorithm>

namespace vantrel {

using K = XMLQueryType;

// Column order is shared by every SummaryRow::counts array and the JSON keys it produces. Each
// entry holds the JSON count key, the browser item name, the browser item id prefix, the per-file
// query kind and the all-files query kind. generateSummaryBlock fills indexes 0 to 22 straight
// from the per-file query and computes 23, 24 and 25 (broken references, unreferenced objects,
// indirection sources) itself. Moving or inserting an entry therefore shifts those fixed indexes
// too.
const std::array<SummaryColumn, 26> kSummaryColumns = { {
    { "tableCount", "Tables", "Tables__", K::tables, K::tables_AGGREGATE },
    { "fieldCount", "Fields", "Fields__", K::fieldsFlat, K::fieldsFlat_AGGREGATE },
    { "scriptsCount", "Scripts", "Scripts__", K::scriptsFlat, K::scriptsFlat_AGGREGATE },
    { "scriptStepCount", "Steps", "Steps__", K::stepsFlat, K::stepsFlat_AGGREGATE },
    { "layoutCount", "Layouts", "Layouts__", K::layoutsFlat, K::layoutsFlat_AGGREGATE },
    { "layoutObjectsCount", "Layout Objects", "LayoutObjects__", K::layoutObjectsFlat, K::layoutObjectsFlat_AGGREGATE },
    { "themeCount", "Themes", "Themes__", K::themes, K::themes_AGGREGATE },
    { "customFunctionCount", "Custom Functions", "CustomFunctions__", K::customFunctions,
        K::customFunctions_AGGREGATE },
    { "pluginFunctionCount", "Plugin Functions", "PluginFunctions__", K::pluginFunctions,
        K::pluginFunctions_AGGREGATE },
    { "pluginScriptStepCount", "Plugin Script Steps", "PluginScriptSteps__", K::pluginScriptSteps,
        K::pluginScriptSteps_AGGREGATE },
    { "privilegeSetCount", "Privilege Sets", "PrivilegeSets__", K::privilegeSets, K::privilegeSets_AGGREGATE },
    { "accountCount", "Accounts", "Accounts__", K::accounts, K::accounts_AGGREGATE },
    { "extendedPrivilegeCount", "Extended Privileges", "ExtendedPrivileges__", K::extendedPrivileges,
        K::extendedPrivileges_AGGREGATE },
    { "customMenuSetCount", "Custom Menu Sets", "CustomMenuSets__", K::customMenuSets, K::customMenuSets_AGGREGATE },
    { "customMenuCount", "Custom Menus", "CustomMenus__", K::customMenus, K::customMenus_AGGREGATE },
    { "menuItemCount", "Menu Items", "MenuItems__", K::customMenuItems, K::customMenuItems_AGGREGATE },
    { "valueListCount", "Value Lists", "ValueLists__", K::valueLists, K::valueLists_AGGREGATE },
    { "tableOccurrenceCount", "Table Occurrences", "TableOccurrences__", K::tableOccurrences,
        K::tableOccurrences_AGGREGATE },
    { "relationshipCount", "Relationships", "Relationships__", K::relationships, K::relationships_AGGREGATE },
    { "serializedFieldCount", "Serialized Fields", "SerializedFields__", K::serializedFields,
        K::serializedFields_AGGREGATE },
    { "fileReferenceCount", "External Data Sources", "ExternalDataSources__", K::fileReferences,
        K::fileReferences_AGGREGATE },
    { "authorizedFileAccessCount", "File Access", "FileAccess__", K::authorizedFileAccess,
        K::authorizedFileAccess_AGGREGATE },
    { "globalVariableCount", "Global Variables", "GlobalVariables__", K::globalVariables,
        K::globalVariables_AGGREGATE },
    { "brokenReferencesCount", "Broken References", "BrokenReferences__", K::brokenReferences,
        K::brokenReferences_AGGREGATE },
    { "unreferencedObjectsCount", "Unreferenced Objects", "UnreferencedObjects__", K::unreferencedObjects,
        K::unreferencedObjects_AGGREGATE },
    { "indirectionSourcesCount", "Indirection Sources", "IndirectionSources__", K::indirectionSources,
        K::indirectionSources_AGGREGATE },
} };

// Only the first item is checked for the nothingfoundindicator code. A list led by it counts as 0
// whatever its length, and an empty list also counts as 0. Any other list counts all its items, so
// three real items give 3.
qsizetype reportCardCount(const BrowserItemList &items)
{
    if (items.isEmpty() || items.first()->code == K::nothingfoundindicator)
        return 0;
    return items.size();
}

// Gives an empty list for anything reportCardCount rates as zero, so a lone placeholder
// disappears; any other list comes back unchanged.
BrowserItemList withoutPlaceholder(const BrowserItemList &items)
{
    return reportCardCount(items) == 0 ? BrowserItemList() : items;
}

// Orders two texts by Unicode scalar value after NFC normalization, so a precomposed letter and
// the same letter written with a combining mark compare equal. No locale or case folding is
// applied: "Zeta" sorts before "alpha". The result is -1, 0 or 1.
int compareComposedScalars(const QString &a, const QString &b)
{
    const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
    // The four-iterator mismatch stops at the end of the shorter list. A list that runs out first
    // is a prefix of the other and sorts first, so "ab" against "abc" gives -1.
    const auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin(), right.end());
    if (l == left.end())
        return r == right.end() ? 0 : -1;
    if (r == right.end())
        return 1;
    return *l < *r ? -1 : 1;
}

// Keys are rowTitle, rowValue and rowDetail; Row::toDictionary uses the same three names and adds
// its own.
QVariantMap ReportCardAggregator::DetailRow::toDictionary() const
{
    return { { QStringLiteral("rowTitle"), escapeForJSONString(title) },
        { QStringLiteral("rowValue"), escapeForJSONString(value) },
        { QStringLiteral("rowDetail"), escapeForJSONString(detail) } };
}

namespace {

// Converts in order. Each entry is already escaped by DetailRow::toDictionary, so the list goes in
// without further escaping.
QVariantList detailRowList(const QList<ReportCardAggregator::DetailRow> &rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (const auto &row : rows)
        list.append(row.toDictionary());
    return list;
}

} // namespace

// tooltipRows becomes a nested list of detail dictionaries rather than a text, the only value of a
// row that is not a single escaped text.
QVariantMap ReportCardAggregator::Row::toDictionary() const
{
    return { { QStringLiteral("rowTitle"), escapeForJSONString(title) },
        { QStringLiteral("rowID"), escapeForJSONString(id) },
        { QStringLiteral("rowValue"), escapeForJSONString(value) },
        { QStringLiteral("rowDetail"), escapeForJSONString(detail) },
        { QStringLiteral("tooltipHelpText"), escapeForJSONString(tooltipHelpText) },
        { QStringLiteral("tooltipRows"), detailRowList(tooltipRows) } };
}

// The "Standard" kind tag tells this block apart from the "Summary" blocks that sit beside it in
// documentData.
QVariantMap ReportCardAggregator::Block::toDictionary() const
{
    QVariantList list;
    list.reserve(rows.size());
    for (const Row &row : rows)
        list.append(row.toDictionary());
    return { { QStringLiteral("kind"), QStringLiteral("Standard") },
        { QStringLiteral("blockTitle"), escapeForJSONString(title) }, { QStringLiteral("rows"), list } };
}

// The Average line uses basicNumberFormatter2 because its counts are quotients: 7 tables over 2
// files gives 3.5. File lines and the Total line use basicNumberFormatter0.
QVariantMap ReportCardAggregator::SummaryRow::toDictionary() const
{
    const NumberFormatter &formatter
        = kind == QLatin1String("Average") ? vantrel::basicNumberFormatter2() : vantrel::basicNumberFormatter0();
    QVariantMap map { { QStringLiteral("fileName"), escapeForJSONString(fileName) },
        { QStringLiteral("tooltipHelpText"), escapeForJSONString(tooltipHelpText) },
        { QStringLiteral("idSuffix"), escapeForJSONString(idSuffix) },
        { QStringLiteral("tooltipRows"), detailRowList(tooltipRows) } };
    // One key per summary column, taken from countKey. counts must be indexed in the same column
    // order as kSummaryColumns, with one value for each of the 26 columns.
    for (size_t column = 0; column < kSummaryColumns.size(); ++column)
        map.insert(
            QLatin1String(kSummaryColumns[column].countKey), escapeForJSONString(formatter.format(counts[column])));
    return map;
}

// Rows keep the order generateSummaryBlock gave them: Total, Average by File, then the files
// sorted by name, or only the file rows when there are fewer than two files.
QVariantMap ReportCardAggregator::BlockSummary::toDictionary() const
{
    QVariantList list;
    list.reserve(summaryRows.size());
    for (const auto &row : summaryRows)
        list.append(row->toDictionary());
    return { { QStringLiteral("kind"), QStringLiteral("Summary") },
        { QStringLiteral("blockTitle"), escapeForJSONString(title) }, { QStringLiteral("rows"), list } };
}

// Three header texts, each escaped on its own.
QVariantMap ReportCardAggregator::HeaderMetadata::toDictionary() const
{
    return { { QStringLiteral("title"), escapeForJSONString(title) },
        { QStringLiteral("line1"), escapeForJSONString(line1) },
        { QStringLiteral("line2"), escapeForJSONString(line2) } };
}

// The top-level dictionary. headerData holds the header texts, and documentData holds one
// dictionary per block in documentData's order, each carrying its own kind tag.
QVariantMap ReportCardAggregator::AllData::toDictionary() const
{
    QVariantList blocks;
    blocks.reserve(documentData.size());
    for (const BlockPtr &block : documentData)
        blocks.append(block->toDictionary());
    return { { QStringLiteral("headerData"), headerData.toDictionary() }, { QStringLiteral("documentData"), blocks } };
}

} // namespace vantrel
