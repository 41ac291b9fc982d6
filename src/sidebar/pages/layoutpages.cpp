/*
 * Builds the page of a layout and the page of a layout or layout-object script trigger. The layout
 * page resolves the layout's table occurrence by id in the report's relationship graph to find its
 * base table and source file, counts its objects, names its folder path and lists its settings,
 * then appends the generator's script trigger section. The trigger page wraps the generator's
 * trigger rows in a five-column table under a fixed header row.
 */
#include "sidebar/pages/pages.h"

#include "model/htmlescape.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/sidebargenerator.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// Picks the base-table text in this order: a missing occurrence name wins, then a found base
// table, then an error that shows the internal id when there is one. Example: name "Orders", id
// "7" and no base table give the message ending "internal ID (7)."
QString baseTableText(const QString &occurrenceName, const QString &occurrenceId, const QString &baseTable)
{
    if (occurrenceName.isEmpty())
        return u"ERROR: Since the table occurrence is missing, no data is available about the base table."_s;
    if (!baseTable.isEmpty())
        return baseTable;
    if (occurrenceId.isEmpty())
        return u"ERROR: The base table for this layout is missing.  No further info is available"_s;
    return u"ERROR: The base table for this layout is missing/deleted.  All that remains is the internal ID ("_s
        + occurrenceId + u")."_s;
}

} // namespace

void layoutPage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    const XmlNode &layout = item.xmlNode;
    const QString name = xpathFirstStringValue(layout, "./@name");
    const QString title
        = (item.code == XMLQueryType::layoutSeparator ? u"Layout (Separator): "_s : u"Layout: "_s) + name;

    const QString occurrenceName = xpathFirstStringValue(layout, "./Table/@name");
    const QString occurrenceId = xpathFirstStringValue(layout, "./Table/@id");
    // The id is quoted with xpathLiteral before going into the predicate, and the path is
    // absolute, so the occurrence is looked up across the whole report rather than under the
    // layout.
    const QString occurrencePath
        = u"/FMPReport/File/RelationshipGraph/TableList/Table[@id="_s + xpathLiteral(occurrenceId) + u"]"_s;
    const QString baseTable = xpathFirstStringValue(layout, occurrencePath + u"/@baseTable"_s);
    const QString fromFile = xpathFirstStringValue(layout, occurrencePath + u"/FileReference/@name"_s);
    // Counts every descendant Object except those whose parent is ParameterValues.
    const qsizetype objectCount = xpathNodes(layout, ".//Object[not(parent::ParameterValues)]").size();
    // Names of the enclosing Group elements joined with "/"; a layout inside no group gets an
    // empty path.
    const QString folderPath = nameOfNodes(xpathNodes(layout, "./ancestor::Group")).join(u'/');

    page += htmlTable(headerRowH1(htmlSpanH1(title))
        + labelValueRow(u"Table Occurrence:"_s,
            occurrenceName.isEmpty() ? u"ERROR: Context Table Occurrence Missing"_s : occurrenceName)
        + labelValueRow(u"Base Table:"_s, baseTableText(occurrenceName, occurrenceId, baseTable))
        + labelValueRow(u"--From File"_s, fromFile)
        + labelValueRow(u"Custom Menu:"_s, xpathFirstStringValue(layout, "./CustomMenuSet/@name"))
        + labelValueRow(u"Theme:"_s, xpathFirstStringValue(layout, "./Theme/@name"))
        + labelValueRow(u"Layout Objects:"_s, countText(objectCount)) + labelValueRow(u"Folder Path"_s, folderPath));

    // The Options values use ".//", so the first Options element anywhere below the layout
    // supplies them, while quickFind and includeInMenu come from the layout element itself.
    page += htmlTable(headerRowH2(htmlSpanH2(u"Settings"_s))
        + xpathValueRow(layout, "./@quickFind", u"QuickFind Active:"_s)
        + xpathValueRow(layout, "./@includeInMenu", u"Include in Menu:"_s)
        + labelValueRow(
            u"Save Record Changes Automatically:"_s, xpathFirstStringValue(layout, ".//Options/@saveRecord"))
        + labelValueRow(
            u"Show Field Frames When Record is Active:"_s, xpathFirstStringValue(layout, ".//Options/@showFieldFrames"))
        + labelValueRow(u"Delineate Fields on Current Record Only:"_s,
            xpathFirstStringValue(layout, ".//Options/@showFieldFramesCurrentRecord"))
        + labelValueRow(u"Show Current Record Indicator in List View:"_s,
            xpathFirstStringValue(layout, ".//Options/@showRecordIndicator")));

    page += generator.scriptTriggersHTML(item);
}

void triggerPage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    const QString title = item.code == XMLQueryType::layoutTrigger ? u"Layout Trigger"_s : u"Layout Object Trigger"_s;
    // The header cell spans five columns to sit over the five label cells; the rows below come
    // from the generator for the item's node.
    page += u"<table><tr><th class=\"h1\" colspan=\"5\">"_s + htmlSpanH1(title) + u"</th></tr>"_s
        + htmlRow(labelCell(u"Trigger Event"_s) + labelCell(u"Script Name"_s) + labelCell(u"Parameter"_s)
            + labelCell(u"File"_s) + labelCell(u"Modes"_s))
        + generator.triggerRowHTML(item.xmlNode) + u"</table>"_s;
}

} // namespace vantrel::sidebar
