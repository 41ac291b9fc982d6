/*
 * Builds a layout object's page: an H1 name header, then the generator's location, script trigger,
 * local CSS, placeholder, accessibility and conditional formatting sections around a General
 * table, and for portals a Portal Settings table. General and portal values are read by XPath
 * relative to the object's element, except the layout's table occurrence, which is reached through
 * the ancestor Layout. Sections are appended in a fixed order, so reordering the calls reorders
 * the page.
 */
#include "sidebar/pages/pages.h"

#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/sidebargenerator.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// Marks an empty table or field name so a sort row shows "<undefined>" in its place instead of
// leaving a side of "::" blank.
QString orUndefined(const QString &text) { return text.isEmpty() ? u"<undefined>"_s : text; }

QString generalTable(const XmlNode &object)
{
    // The label is the text of every style run joined with no separator and with line breaks
    // stripped; only when that is empty do the label and title calculations stand in,
    // concatenated.
    QString label = stripLineBreaks(
        stringValuesOfNodes(xpathNodes(object, "./TextObj/CharacterStyleVector/Style/Data")).join(QString()));
    if (label.isEmpty()) {
        label = xpathFirstStringValue(object, "./*/LabelCalc/Calculation")
            + xpathFirstStringValue(object, "./TitleCalc/Calculation");
    }
    return htmlTable(headerRowH2(htmlSpanH2(u"General"_s)) + labelValueRow(u"Label/Title:"_s, label)
        + xpathValueRow(object, "./@name", u"Object Name:"_s)
        + xpathValueRow(object, "./ToolTip/Calculation", u"Tooltip:"_s)
        + xpathValueRow(object, "./HideCondition/Calculation", u"Hide Condition:"_s));
}

QString portalSortRows(const XmlNode &object)
{
    // Sort rows appear only when the sort list's value is exactly "True"; any other value, a
    // missing one included, gives no rows.
    if (xpathFirstStringValue(object, "./PortalObj/SortList/@value") != u"True")
        return {};
    const XmlNodeList sorts = xpathNodes(object, "./PortalObj/SortList/Sort");
    const QString total = countText(sorts.size());
    QString rows;
    // Sort numbers start at 1: with three sorts the rows read "Sort Element 1 of 3:" through "Sort
    // Element 3 of 3:".
    qsizetype number = 0;
    for (const XmlNode &sort : sorts) {
        ++number;
        // Example: table "Contacts", an empty field name and type "X" give "Contacts::<undefined>
        // (X)".
        rows += labelValueRow(u"Sort Element "_s + countText(number) + u" of "_s + total + u':',
            orUndefined(xpathFirstStringValue(sort, "./PrimaryField/Field/@table")) + u"::"_s
                + orUndefined(xpathFirstStringValue(sort, "./PrimaryField/Field/@name")) + u"   ("_s
                + attributeValue(sort, "type") + u')');
        // Summary-field and value-list rows are added only when those child elements exist; the
        // language row is added for every sort, even when its value is empty.
        if (xpathFirstNode(sort, "./SummaryField"))
            rows += labelValueRow(u"-- Summary Field:"_s,
                orUndefined(xpathFirstStringValue(sort, "./SummaryField/Field/@table")) + u"::"_s
                    + orUndefined(xpathFirstStringValue(sort, "./SummaryField/Field/@name")));
        if (xpathFirstNode(sort, "./ValueList"))
            rows += labelValueRow(
                u"-- Reorder by Value List:"_s, orUndefined(xpathFirstStringValue(sort, "./ValueList/@name")));
        rows += labelValueRow(u"-- Language:"_s, xpathFirstStringValue(sort, "./OverrideLanguage/@language"));
    }
    return rows;
}

QString portalTable(const XmlNode &object)
{
    const QString alias = xpathFirstStringValue(object, "./PortalObj/TableAliasKey");
    const QString layoutOccurrence = xpathFirstStringValue(object, "ancestor::Layout/Table/@name");
    QString rows
        = labelValueRow(alias == layoutOccurrence ? u"Relationship (Current Found Set):"_s : u"Relationship:"_s, alias);
    const QString filter = xpathFirstStringValue(object, "./PortalObj/FilterCalc/Calculation");
    if (!filter.isEmpty()) {
        // A filter is shown only when its calculation text is non-empty; its enable attribute, not
        // its presence, decides whether the label says INACTIVE.
        const bool enabled = xpathFirstStringValue(object, "./PortalObj/FilterCalc/@enable") == u"True";
        rows += labelValueRow(enabled ? u"Filter Condition:"_s : u"Filter Condition [INACTIVE]:"_s, filter);
        rows += xpathValueRow(object, "./PortalObj/FilterCalc/Calculation", u"Filter\rCondition:"_s);
    }
    rows += portalSortRows(object);
    return htmlTable(headerRowH2(htmlSpanH2(u"Portal Settings"_s)) + rows);
}

} // namespace

void layoutObjectPage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    const XmlNode &object = item.xmlNode;
    page += sectionHeaderTableH1(item.name);
    page += generator.locationAndSizeHTML(item);
    page += lineBreakSpan() + generalTable(object) + lineBreakSpan();
    page += generator.scriptTriggersHTML(item);
    page += generator.localCSSHTML(item);
    page += generator.placeholderTextHTML(item);
    page += generator.accessibilityHTML(item);
    page += generator.conditionalFormattingHTML(item);
    // Portal settings come last and only for portal objects.
    if (item.code == XMLQueryType::layoutObjectPortal)
        page += lineBreakSpan() + portalTable(object) + lineBreakSpan();
}

} // namespace vantrel::sidebar
