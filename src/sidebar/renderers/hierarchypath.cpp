/*
 * Builds the "Hierarchy" sidebar table for an XML node: each element from the root down to the
 * node becomes one HTML row, except elements listed as pure wrappers. ancestorPathText walks the
 * ancestor-or-self elements and filters them through isWrapperElement. It hands each remaining
 * element to elementRow, which picks either a fixed catalog label or a label/value pair drawn from
 * the element's attributes or children. All label and value text passes through escapeForHTML
 * before it enters the markup.
 */
#include "sidebar/sidebargenerator.h"

#include "model/elementkinds.h"
#include "model/elementlocations.h"
#include "model/elementnames.h"
#include "model/htmlescape.h"
#include "model/querytypepresentation.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Elements that only wrap others in the DDR format: they get no row.
bool isWrapperElement(const QString &name)
{
    // The set is built once, on the first call, and the lookup is an exact, case-sensitive name
    // match.
    static const QSet<QString> wrappers = {
        u"FMPReport"_s,
        u"Chunk"_s,
        u"DDRInfo"_s,
        u"FieldCatalog"_s,
        u"SlideControlObj"_s,
        u"ButtonObj"_s,
        u"TextObj"_s,
        u"FieldObj"_s,
        u"GroupButtonObj"_s,
        u"FieldList"_s,
        u"PopoverButtonObj"_s,
        u"PopoverObj"_s,
        u"RelationshipList"_s,
        u"JoinPredicate"_s,
        u"LeftField"_s,
        u"RightField"_s,
        u"Sort"_s,
        u"PrimaryField"_s,
        u"SummaryField"_s,
        u"StepList"_s,
        u"MenuItemList"_s,
        u"Inbound"_s,
        u"Outbound"_s,
        u"PortalObj"_s,
        u"SlidePanelObj"_s,
        u"TabPanelObj"_s,
    };
    return wrappers.contains(name);
}

// Catalog elements, named by a fixed label.
QString catalogLabel(const QString &name)
{
    // A name not in this table makes value() return an empty string, which elementRow reads as
    // "not a catalog".
    static const QHash<QString, QString> labels = {
        { u"LayoutCatalog"_s, u"Layouts:"_s },
        { u"BaseTableCatalog"_s, u"Field Definitions:"_s },
        { u"BaseDirectoryCatalog"_s, u"Base Directory: (Should never appear...)"_s },
        { u"RelationshipGraph"_s, u"Relationships:"_s },
        { u"ValueListCatalog"_s, u"Value Lists:"_s },
        { u"ScriptCatalog"_s, u"Scripts:"_s },
        { u"JoinPredicateList"_s, u"Relationship Predicate:"_s },
        { u"AccountCatalog"_s, u"Security / Accounts:"_s },
        { u"PrivilegesCatalog"_s, u"Security: Privilege Sets:"_s },
        { u"ExtendedPrivilegeCatalog"_s, u"Security / Extended Privileges:"_s },
        { u"AuthFileCatalog"_s, u"Security / File Access:"_s },
        { u"CustomFunctionCatalog"_s, u"Custom Functions: (FileMaker Pro Advanced Only)"_s },
        { u"ExternalDataSourcesCatalog"_s, u"External Data Sources:"_s },
        { u"CustomMenuSetCatalog"_s, u"Custom Menu Sets: (FileMaker Pro Advanced Only)"_s },
        { u"CustomMenuCatalog"_s, u"Custom Menus: (FileMaker Pro Advanced Only)"_s },
        { u"Options"_s, u"File Options:"_s },
        { u"ThemeCatalog"_s, u"Themes:"_s },
        { u"SortList"_s, u"Sort Order:"_s },
    };
    return labels.value(name);
}

QString catalogRow(const QString &label)
{
    // The single cell spans both columns of a label/value row, so catalog rows line up with the
    // two-cell rows around them.
    return u"<td colspan=\"2\"><span class=\"label\">"_s + escapeForHTML(label) + u"</span></td>"_s;
}

QString labelValueCells(const QString &label, const QString &value)
{
    return u"<td><span class=\"label\">"_s + escapeForHTML(label) + u"</span></td><td><span class=\"content\">"_s
        + escapeForHTML(value) + u"</span></td>"_s;
}

// The checks run in order and the first match wins: catalog labels, then the specially named
// elements, then a generic "Name:" row with the element's name attribute. An element with no name
// attribute therefore still gets a row, with an empty value.
QString elementRow(const XmlNode &node, const QString &name)
{
    const QString catalog = catalogLabel(name);
    if (!catalog.isEmpty())
        return catalogRow(catalog);
    if (name == u"MenuItem")
        return labelValueCells(u"Menu Item:"_s, customMenuItemDescription(node));
    if (name == u"Relationship") {
        return labelValueCells(u"Relationship:"_s,
            xpathFirstStringValue(node, "./LeftTable/@name") + u' ' + arrowGlyph(DisplayArrows::BasicRight) + u' '
                + xpathFirstStringValue(node, "./RightTable/@name"));
    }
    if (name == u"Step")
        return labelValueCells(u"Step:"_s, xpathFirstStringValue(node, "./StepText"));
    if (name == u"Trigger")
        return labelValueCells(u"Trigger:"_s, xpathFirstStringValue(node, "./@event"));
    if (name == u"DisplayCalculation")
        return labelValueCells(u"Calculation:"_s, xpathFirstStringValue(node, "./@name"));
    if (name == u"InboundAuthorization" || name == u"OutboundAuthorization")
        return labelValueCells(spacedCamelCase(name) + u':', xpathFirstStringValue(node, "./@filenames"));
    if (name == u"Field") {
        // With an empty table attribute only the field name shows. Otherwise table and field are
        // joined with "::", so table "Contacts" and name "Email" give "Contacts::Email " with a
        // trailing space.
        const QString table = xpathFirstStringValue(node, "./@table");
        const QString field = xpathFirstStringValue(node, "./@name");
        return labelValueCells(u"Field:"_s, (table.isEmpty() ? field : table + u"::"_s + field) + u' ');
    }
    if (name == u"Object")
        return labelValueCells(u"Layout Object:"_s, buildBrowserItemNameForNode(node, queryTypeForNode(node)));
    return labelValueCells(name + u':', xpathFirstStringValue(node, "./@name"));
}

} // namespace

QString SidebarGenerator::ancestorPathText(const XmlNode &node, const BrowserItem &) const
{
    // Rows are emitted in the order xpathNodes returns the elements, ending with the node itself
    // unless a Step stops the loop first.
    const XmlNodeList nodes = xpathNodes(node, "ancestor-or-self::*");
    QString rows;
    for (const XmlNode &element : nodes) {
        const QString name = element.name();
        // An element with an empty name is skipped just like a wrapper, so it never becomes a row
        // labelled only ":".
        if (name.isEmpty() || isWrapperElement(name))
            continue;
        rows += u"<tr>"_s + elementRow(element, name) + u"</tr>"_s;
        // Nothing below a script step is part of its path.
        if (name == u"Step")
            break;
    }
    // When every element is skipped there is no table at all, rather than a table holding only its
    // header.
    if (rows.isEmpty())
        return {};
    // The header's colspan of 99 spans however many columns the rows below use.
    return u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Hierarchy</span></th></tr>"_s + rows
        + u"</table>"_s;
}

} // namespace vantrel
