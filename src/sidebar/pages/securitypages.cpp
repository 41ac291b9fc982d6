/*
 * Renders the privilege set page, the four single-rule pages and the extended privilege page from
 * the security XML. The privilege set page writes a summary table and a settings table. It then
 * adds one rule section for each access area whose value is exactly "Custom". Record rules go
 * through the generator's recordAccessHTML for each base table. Layout, value list and script
 * rules go through ruleGrid, which reads one cell per XPath from each rule node. The extended
 * privileges that list a set are found by the set's id across the file's extended privilege
 * catalog.
 */
#include "sidebar/pages/pages.h"

#include "model/xpathhelpers.h"
#include "detail/predicatetexts.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/pages/elementpagepieces.h"
#include "sidebar/sidebargenerator.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// One grid of the rules of a privilege set: a heading row, then one row per
// rule with the values the XPaths read from it.
QString ruleGrid(const QStringList &headings, const XmlNodeList &rules, std::initializer_list<const char *> xpaths)
{
    // The heading row and the data rows are built separately, and each data row gets one cell per
    // XPath. The headings and the xpaths must therefore come in matching order and count for the
    // columns to line up.
    QString heading;
    for (const QString &text : headings)
        heading += headerCellH2(labelSpan(text));
    QString rows = htmlRow(heading);
    for (const XmlNode &rule : rules) {
        QString cells;
        for (const char *xpath : xpaths)
            cells += htmlCell(labelSpan(xpathFirstStringValue(rule, xpath)));
        rows += htmlRow(cells);
    }
    return htmlTable(rows);
}

// Each custom rule section starts with a wide spacer and an h2 title, followed by its grid.
void appendRulesSection(QString &page, const QString &title, const QString &grid)
{
    page += wideSpacer() + sectionHeaderTableH2(title) + grid;
}

} // namespace

// Nodes without a name attribute are skipped, so the list holds one entry for each named node, in
// the order given.
QStringList presentNames(const XmlNodeList &nodes)
{
    QStringList names;
    for (const XmlNode &node : nodes) {
        if (xpathFirstNode(node, "./@name"))
            names.append(nameOfNode(node));
    }
    return names;
}

void privilegeSetPage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    const XmlNode &set = item.xmlNode;
    const QString name = xpathFirstStringValue(set, "./@name");
    const QString id = xpathFirstStringValue(set, "./@id");

    // A set without an id is listed by no extended privilege.
    QStringList extended;
    if (!id.isEmpty()) {
        // The path finds PrivilegeSet entries carrying this id inside each extended privilege,
        // then climbs two levels back to the ExtendedPrivilege itself. The id goes through
        // xpathLiteral before it is spliced in.
        extended = presentNames(xpathNodes(set,
            u"/FMPReport/File/ExtendedPrivilegeCatalog/ExtendedPrivilege/PrivilegeSetList/PrivilegeSet[@id="_s
                + xpathLiteral(id) + u"]/../.."_s));
    }

    // Extended privilege names are joined with carriage returns, so the whole list fits in one
    // value cell.
    page += headedTable(u"Privilege Set: "_s + name,
        labelValueRow(u"Comment:"_s, xpathFirstStringValue(set, "./@comment"))
            + xpathValueRow(set, "./Records/@value", u"Records:"_s)
            + xpathValueRow(set, "./Layouts/@value", u"Layouts:"_s)
            + xpathValueRow(set, "./Layouts/@allowCreation", u"Create New Layouts:"_s)
            + xpathValueRow(set, "./ValueLists/@value", u"Value Lists:"_s)
            + xpathValueRow(set, "./ValueLists/@allowCreation", u"Create New Value Lists:"_s)
            + xpathValueRow(set, "./Scripts/@value", u"Scripts:"_s)
            + xpathValueRow(set, "./Scripts/@allowCreation", u"Create New Scripts:"_s)
            + labelValueRow(u"Extended Privileges:"_s, extended.join(u'\r')));

    // This table is opened and closed by hand around the h2 header row and the value rows, instead
    // of going through htmlTable.
    page += u"<table>"_s + headerRowH2(htmlSpanH2(u"Settings"_s)) + xpathValueRow(set, "./@printing", u"Printing:"_s)
        + xpathValueRow(set, "./@exporting", u"Exporting:"_s)
        + xpathValueRow(set, "./@managedExtended", u"Manage Extended Privileges:"_s)
        + xpathValueRow(set, "./@overrideValidationWarning", u"Override Validation Warnings:"_s)
        + xpathValueRow(set, "./@idleDisconnect", u"Idle Disconnect:"_s)
        + xpathValueRow(set, "./@menu", u"Menu Options:"_s)
        + xpathValueRow(set, "./@allowModifyPassword", u"Modify Password:"_s)
        + xpathValueRow(set, "./@passwordExpiry", u"Days to Password Expiration:"_s)
        + xpathValueRow(set, "./@passwordMinLength", u"Password Minimum Length:"_s) + u"</table>"_s;

    // Each rule section depends on its own area's value being exactly "Custom"; any other value,
    // or none, leaves that section out.
    const auto isCustom = [&set](const char *xpath) { return xpathFirstStringValue(set, xpath) == u"Custom"_s; };
    if (isCustom("./Records/@value")) {
        page += wideSpacer() + sectionHeaderTableH2(u"Table-Specific Rules:"_s);
        // Record rules are not a grid: each BaseTable under the set's Records list gets the
        // generator's record access HTML.
        for (const XmlNode &table : xpathNodes(set, "./Records/TableList/BaseTable"))
            page += generator.recordAccessHTML(table);
    }
    if (isCustom("./Layouts/@value")) {
        appendRulesSection(page, u"Layout-Specific Rules:"_s,
            ruleGrid({ u"Layout\rName"_s, u"Layout\rAccess"_s, u"Data\rAccess"_s },
                xpathNodes(set, "./Layouts/LayoutList/Layout"),
                { "./@name", "./LayoutAccess/@value", "./DataAccess/@value" }));
    }
    if (isCustom("./ValueLists/@value")) {
        appendRulesSection(page, u"Value List-Specific Rules:"_s,
            ruleGrid({ u"Name"_s, u"Access"_s }, xpathNodes(set, "./ValueLists/ValueListList/ValueList"),
                { "./@name", "./Access/@value" }));
    }
    if (isCustom("./Scripts/@value")) {
        appendRulesSection(page, u"Script-Specific Rules:"_s,
            ruleGrid({ u"Name"_s, u"Access"_s }, xpathNodes(set, "./Scripts/ScriptList/Script"),
                { "./@name", "./Access/@value" }));
    }
}

void privilegeRulePage(const SidebarGenerator &generator, const BrowserItem &item, QString &page)
{
    const XmlNode &rule = item.xmlNode;
    const QString name = xpathFirstStringValue(rule, "./@name");
    // The item code picks which values to show. Table rules get a title-only headed table with the
    // record access HTML below it, and any code not listed falls back to the default page.
    switch (item.code) {
    case XMLQueryType::tableRule:
        page += headedTable(u"Table Rule: "_s + name, {});
        page += generator.recordAccessHTML(rule);
        break;
    case XMLQueryType::layoutRule:
        page += headedTable(u"Layout Rule: "_s + name,
            labelValueRow(u"Layout Access:"_s, xpathFirstStringValue(rule, "./LayoutAccess/@value"))
                + labelValueRow(u"Data Access:"_s, xpathFirstStringValue(rule, "./DataAccess/@value")));
        break;
    case XMLQueryType::scriptRule:
        page += headedTable(u"Script Rule: "_s + name,
            labelValueRow(u"Access:"_s, xpathFirstStringValue(rule, "./Access/@value"))
                + labelValueRow(u"Run Full Access:"_s, xpathFirstStringValue(rule, "./@runFullAccess")));
        break;
    case XMLQueryType::valueListRule:
        page += headedTable(
            u"Value List Rule: "_s + name, labelValueRow(u"Access:"_s, xpathFirstStringValue(rule, "./Access/@value")));
        break;
    default:
        appendDefaultPage(page, item);
        break;
    }
}

void extendedPrivilegePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &privilege = item.xmlNode;
    // The Comment row shows extendedPrivilegeDisplayName of the privilege, and Privilege Sets
    // lists the names taken from its PrivilegeSetList, one per line.
    page += headedTable(u"Extended Privilege: "_s + xpathFirstStringValue(privilege, "./@name"),
        labelValueRow(u"Comment:"_s, extendedPrivilegeDisplayName(privilege))
            + labelValueRow(u"Privilege Sets:"_s,
                namesOfNodes(xpathNodes(privilege, "./PrivilegeSetList/PrivilegeSet")).join(u'\r')));
}

} // namespace vantrel::sidebar
