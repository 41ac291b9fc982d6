/*
 * Builds the pages of a custom menu set, a custom menu and a menu item, each as one headed table.
 * The set and menu pages look across the report through absolute XPath keyed by the element's id:
 * a set checks whether the file's default entry names it, and a menu finds every set whose list
 * holds it. When the id is empty these lookups are skipped.
 */
#include "sidebar/pages/pages.h"

#include "model/elementlocations.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/pages/elementpagepieces.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// Only the exact text "True" counts; "true", empty or missing values give false.
bool isTrue(const XmlNode &node, const char *xpath) { return xpathFirstStringValue(node, xpath) == u"True"_s; }

} // namespace

void customMenuSetPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &set = item.xmlNode;
    const XmlNodeList menus = xpathNodes(set, "./CustomMenuList/CustomMenu");
    const QString id = attributeValue(set, "id");

    // A set without an id is never the file's default.
    bool isDefault = false;
    if (!id.isEmpty()) {
        // The set counts as the default when the file's default entry with the same id has a
        // non-empty name; a default entry without a name does not count.
        isDefault = !xpathFirstStringValue(
            set, u"/FMPReport/File/Options/DefaultCustomMenuSet/CustomMenuSet[@id="_s + xpathLiteral(id) + u"]/@name"_s)
                         .isEmpty();
    }

    page += headedTable(u"Custom Menu Set: "_s + item.name,
        labelValueRow(u"File Default?"_s, isDefault ? u"True"_s : QString())
            + labelValueRow(u"Comment:"_s, xpathFirstStringValue(set, "./Comment"))
            + labelValueRow(u"Menu Count:"_s, countText(menus.size()))
            + labelValueRow(u"Menu Names:"_s, namesOfNodes(menus).join(u'\r'))
            + labelValueRow(u"File Path List:"_s, attributeValue(set, "pathList")));
}

void customMenuPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    const XmlNode &menu = item.xmlNode;
    const QString id = attributeValue(menu, "id");
    const XmlNodeList items = xpathNodes(menu, "./MenuItemList/MenuItem");

    // A menu without an id belongs to no set.
    QStringList sets;
    if (!id.isEmpty()) {
        // Each CustomMenu with this id in the catalog is stepped up two levels, through its
        // CustomMenuList to the owning CustomMenuSet, whose name is taken; sets without a name
        // attribute drop out.
        sets = presentNames(xpathNodes(menu,
            u"/FMPReport/File/CustomMenuSetCatalog/CustomMenuSet/CustomMenuList/CustomMenu[@id="_s + xpathLiteral(id)
                + u"]/../.."_s));
    }

    // Modes and platforms are listed in a fixed order, one per line, whatever the order of the
    // attributes.
    QStringList modes;
    if (isTrue(menu, "./Options/@browseMode"))
        modes.append(u"Browse"_s);
    if (isTrue(menu, "./Options/@findMode"))
        modes.append(u"Find"_s);
    if (isTrue(menu, "./Options/@previewMode"))
        modes.append(u"Preview"_s);

    QStringList platforms;
    if (isTrue(menu, "./Options/@macPlatform"))
        platforms.append(u"Mac"_s);
    if (isTrue(menu, "./Options/@winPlatform"))
        platforms.append(u"Windows"_s);

    page += headedTable(u"Custom Menu: "_s + item.name,
        labelValueRow(u"Comment:"_s, xpathFirstStringValue(menu, "./Comment"))
            + labelValueRow(u"Base Menu Name:"_s, xpathFirstStringValue(menu, "./BaseMenu/@name"))
            + labelValueRow(u"Display Title:"_s, xpathFirstStringValue(menu, "./Title/Calculation"))
            + labelValueRow(u"Menu Sets:"_s, sets.join(u'\r'))
            + labelValueRow(u"Menu Item Count:"_s, countText(items.size()))
            + labelValueRow(u"Menu Items:"_s, customMenuItemDescriptions(items).join(u'\r'))
            + labelValueRow(u"Modes:"_s, modes.join(u'\r')) + labelValueRow(u"Platforms:"_s, platforms.join(u'\r'))
            + labelValueRow(u"Install When:"_s, xpathFirstStringValue(menu, "./Conditions/Install/Calculation")));
}

void menuItemPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    // A menu item's page holds only its title row.
    page += headedTable(u"Menu Item: "_s + item.name, {});
}

} // namespace vantrel::sidebar
