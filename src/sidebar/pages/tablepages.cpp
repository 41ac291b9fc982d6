/*
 * Renders the base table page, the header of a table's field list and the page of a single field.
 * Field counts come from the table's FieldCatalog. The field page writes only its title and leaves
 * everything below it to the generator's fieldDefinitionHTML.
 */
#include "sidebar/pages/pages.h"

#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/sidebargenerator.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

void tablePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &table = item.xmlNode;
    const QString name = xpathFirstStringValue(table, "./@name");
    const QString records = xpathFirstStringValue(table, "./@records");
    const qsizetype fieldCount = xpathNodes(table, "./FieldCatalog/Field").size();
    const QString id = attributeValue(table, "id");

    // Occurrences are found by the table's id in the graph's TableList. Their names are sorted for
    // display, while the count comes from the size of the unsorted list.
    const XmlNodeList occurrences = xpathNodes(
        table, u"/FMPReport/File/RelationshipGraph/TableList/Table[@baseTableId="_s + xpathLiteral(id) + u"]"_s);
    QStringList occurrenceNames = nameOfNodes(occurrences);
    sortTexts(occurrenceNames);

    // Record Count shows the records attribute as stored, without passing it through countText as
    // the other counts are.
    page += htmlTable(headerRowH1(htmlSpanH1(u"TABLE: "_s + name))
        + labelValueRow(u"Field Count:"_s, countText(fieldCount)) + labelValueRow(u"Record Count:"_s, records)
        + labelValueRow(u"Table Occurrence Count:"_s, countText(occurrences.size()))
        + labelValueRow(u"Table Occurrences:"_s, occurrenceNames.join(u'\r')));
}

void tableFieldsPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &table = item.xmlNode;
    page += htmlTable(headerRowH1(htmlSpanH1(u"Fields for Base Table: "_s + xpathFirstStringValue(table, "./@name")))
        + labelValueRow(u"Fields:"_s, countText(xpathNodes(table, "./FieldCatalog/Field").size())));
}

void fieldPage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    page += htmlTable(headerRowH1(htmlSpanH1(xpathFirstStringValue(item.xmlNode, "./@name"))));
    page += generator.fieldDefinitionHTML(item.xmlNode);
}

} // namespace vantrel::sidebar
