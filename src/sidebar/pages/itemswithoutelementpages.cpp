/*
 * Builds pages whose content comes from an item's collected detail data, its name, the report as a
 * whole or its first child, rather than from one element of its own. These are the summary and
 * grand-totals tables, the error page of a damaged file, the report card title, a warning naming
 * element kinds, and the plug-in notes of a first child. Each function matches the PageBuilder
 * signature and appends to the page text it is given, so a builder can follow a list page's
 * pieces.
 */
#include "sidebar/pages/pages.h"

#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/sidebargenerator.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// One label and the detail-data key whose value fills that label's row.
struct KeyedRow {
    const char16_t *label;
    const char16_t *key;
};

// Emits one label/value row per entry, in the order given; the label is used as written and the
// value is whatever data.value returns for the key.
QString keyedRows(const DetailData &data, std::initializer_list<KeyedRow> rows)
{
    QString html;
    for (const KeyedRow &row : rows)
        html += labelValueRow(QString::fromUtf16(row.label), data.value(QString::fromUtf16(row.key)));
    return html;
}

} // namespace

void summaryPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const DetailData &data = item.detailData;
    // The aggregates item is headed "All Files Together"; every other code that reaches this
    // builder is headed "Summary".
    const QString heading = item.code == XMLQueryType::aggregates ? u"All Files Together"_s : u"Summary"_s;
    page += htmlTable(headerRowH1(htmlSpanH1(heading))
        + keyedRows(data,
            {
                { u"File Count:", u"SUMMARY_FileCount" },
                { u"Creation Date:", u"SUMMARY_CreationDate" },
                { u"Creation Time:", u"SUMMARY_CreationTime" },
                { u"FileMaker Version:", u"SUMMARY_Version" },
                { u"XML Type", u"SUMMARY_Type" },
            }));
    page += lineBreakSpan();
    // The grand-totals table rests on this one key alone: without FILE_BaseTablesCount the page
    // ends after the summary table and line break, even if other FILE_ counts are present.
    if (!data.contains(u"FILE_BaseTablesCount"_s))
        return;
    page += htmlTable(headerRowH1(htmlSpanH1(u"Grand Totals"_s))
        + keyedRows(data,
            {
                { u"Base Tables:", u"FILE_BaseTablesCount" },
                { u"Table Occurrences:", u"FILE_TablesCount" },
                { u"Relationships:", u"FILE_RelationshipsCount" },
                { u"Accounts:", u"FILE_AccountsCount" },
                { u"Privileges:", u"FILE_PrivilegesCount" },
                { u"Extended Privileges:", u"FILE_ExtendedPrivilegesCount" },
                { u"File Access:", u"FILE_FileAccessCount" },
                { u"Layouts:", u"FILE_LayoutsCount" },
                { u"Scripts:", u"FILE_ScriptsCount" },
                { u"Value Lists:", u"FILE_ValueListsCount" },
                { u"Custom Functions:", u"FILE_CustomFunctionsCount" },
                { u"File References:", u"FILE_FileReferencesCount" },
                { u"Custom Menu Sets:", u"FILE_CustomMenuSetsCount" },
                { u"Custom Menus:", u"FILE_CustomMenusCount" },
            }));
}

void damagedFilePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendTitlePage(page, u"ERROR - "_s + item.name);
    page += htmlSpanNormal(u"This file was either missing or not a well-formed XML document.  Re-export the DDR to "
                           "resolve this issue.\r\r"_s);
    page += htmlSpanNormal(u"If this issue persists, there is likely corruption in this file which is interfering "
                           "with FileMaker's ability to export a clean DDR.\r\r"_s);
}

void reportCardTitlePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    // The absolute path reads the report's file name from the document that holds the item's node,
    // wherever in that document the node sits.
    appendTitlePage(page, u"Report Card: "_s + xpathFirstStringValue(item.xmlNode, "/FMPReport/File/@name"));
}

void indexedFieldsWarning(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    // Hands the generator the element kinds to warn about, in this order.
    page += generator.sidebarWarningForMissingElements(
        item, { u"Field"_s, u"Layout"_s, u"Script"_s, u"Relationship"_s, u"Value List"_s, u"Custom Menu"_s });
}

void firstUsePluginInformation(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    // Nothing is appended when there is no first child, when the first child pointer is null or
    // when its node is null; only the first child is ever consulted.
    if (item.children.isEmpty() || !item.children.first() || item.children.first()->xmlNode.isNull())
        return;
    page += generator.pluginInformationHTML(item.children.first()->xmlNode);
}

} // namespace vantrel::sidebar
