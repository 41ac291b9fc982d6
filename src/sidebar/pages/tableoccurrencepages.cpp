/*
 * Renders the table occurrence page, the per-base-table occurrence count and the file reference
 * page. The occurrence page reads the occurrence's own attributes and runs absolute XPath queries
 * over the same document. From them it finds the base table, the external file the occurrence
 * comes from, how many relationship ends and layouts use it, and its graph colour.
 * isDrawableColour decides whether the colour is drawn as a swatch, so only hex or rgb() text
 * reaches the style attribute.
 */
#include "sidebar/pages/pages.h"

#include "model/htmlescape.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/pages/elementpagepieces.h"

#include <QtCore/QRegularExpression>

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// There are three outcomes: the base table name when present, otherwise an error quoting the
// leftover baseTableId, otherwise a generic error when even the id is absent.
QString baseTableText(const XmlNode &occurrence)
{
    const QString baseTable = attributeValue(occurrence, "baseTable");
    if (!baseTable.isEmpty())
        return baseTable;
    const QString baseTableId = attributeValue(occurrence, "baseTableId");
    if (baseTableId.isEmpty())
        return u"ERROR: The base table for this TO is missing.  No further info is available"_s;
    return u"ERROR: The base table for this TO is missing/deleted.  All that remains is the internal ID ("_s
        + baseTableId + u")."_s;
}

// A swatch in the colour followed by the colour text. A colour outside the
// grammar never reaches the style attribute: it shows as plain text.
QString colourRow(const QString &colour)
{
    const QString label = u"Color on Relationship Graph:"_s;
    // Text that fails isDrawableColour still appears, as an ordinary label and value row without a
    // swatch.
    if (!isDrawableColour(colour))
        return labelValueRow(label, colour);
    return labelHTMLRow(label,
        u"<span style=\"background: "_s + escapeForHTMLAttribute(colour)
            + u";\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> ("_s + escapeForHTML(colour) + u')');
}

} // namespace

bool isDrawableColour(const QString &colour)
{
    // Accepts "#" followed by exactly three or six hex digits, or rgb() with three parts of one to
    // three digits and optional spaces, anchored at both ends. Examples: "#1a2B3c" and "rgb( 12 ,
    // 0,255)" pass, while "#12345", "rgba(0,0,0,1)" and "red" fail.
    static const QRegularExpression hex(u"\\A#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})\\z"_s);
    static const QRegularExpression rgb(u"\\Argb\\( *([0-9]{1,3}) *, *([0-9]{1,3}) *, *([0-9]{1,3}) *\\)\\z"_s);
    if (hex.match(colour).hasMatch())
        return true;
    const QRegularExpressionMatch match = rgb.match(colour);
    if (!match.hasMatch())
        return false;
    // The pattern allows values up to 999, so each part is checked against 255 here:
    // "rgb(256,0,0)" matches the pattern but is rejected.
    for (int part = 1; part <= 3; ++part) {
        if (match.captured(part).toInt() > 255)
            return false;
    }
    return true;
}

void tableOccurrencePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &occurrence = item.xmlNode;
    const QString name = xpathFirstStringValue(occurrence, "./@name");
    const QString referenceName = xpathFirstStringValue(occurrence, "./FileReference/@name");
    const QString referenceId = xpathFirstStringValue(occurrence, "./FileReference/@id");

    // The external source must match both the reference's id and its name. Its link, for example
    // "Sales_fmp12.xml", is shown as "Sales.fmp12".
    QString definedIn = xpathFirstStringValue(occurrence,
        u"/FMPReport/File/ExternalDataSourcesCatalog/FileReference[@id="_s + xpathLiteral(referenceId)
            + u" and @name="_s + xpathLiteral(referenceName) + u"]/@link"_s);
    definedIn.replace(u"_fmp12.xml"_s, u".fmp12"_s);

    const QString literal = xpathLiteral(name);
    // This counts relationship ends, not relationships: a self-join names this occurrence in both
    // its LeftTable and its RightTable, so it adds two.
    const qsizetype relationshipEnds = xpathNodes(occurrence,
        u"/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/LeftTable[@name="_s + literal
            + u"] | /FMPReport/File/RelationshipGraph/RelationshipList/Relationship/RightTable[@name="_s + literal
            + u"]"_s)
                                           .size();
    // Counts layouts directly in the catalog and those nested at any depth inside Group folders,
    // each by a Table child that names this occurrence.
    const qsizetype layouts = xpathNodes(occurrence,
        u"/FMPReport/File/LayoutCatalog/Layout/Table[@name="_s + literal
            + u"] | /FMPReport/File/LayoutCatalog//Group/Layout/Table[@name="_s + literal + u"]"_s)
                                  .size();

    // Remote? depends only on whether the occurrence carries a FileReference name.
    page += headedTable(u"Table Occurrence: "_s + name,
        labelValueRow(u"Base Table:"_s, baseTableText(occurrence))
            + labelValueRow(u"Remote?:"_s, referenceName.isEmpty() ? u"False"_s : u"True"_s)
            + labelValueRow(u"Defined In:"_s, definedIn) + colourRow(xpathFirstStringValue(occurrence, "./@color"))
            + labelValueRow(u"Relationships:"_s, countText(relationshipEnds))
            + labelValueRow(u"Layouts:"_s, countText(layouts)));
}

void tableSpecificTableOccurrencesPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    // The count is the browser item's number of children, not an XPath query over the XML.
    page += headedTable(u"Table Occurrences for Base Table: "_s + xpathFirstStringValue(item.xmlNode, "./@name"),
        labelValueRow(u"Table Occurrences:"_s, countText(item.childCount())));
}

void fileReferencePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &reference = item.xmlNode;
    page += headedTable(u"File Reference: "_s + attributeValue(reference, "name"),
        labelValueRow(u"DDR XML File:"_s, attributeValue(reference, "link"))
            + labelValueRow(u"File Path List:"_s, attributeValue(reference, "pathList")));
}

} // namespace vantrel::sidebar
