#include "elementlocations.h"

#include "model/xpathhelpers.h"

namespace vantrel {

namespace {

// The first element of "ancestor-or-self::*" (includeSelf) or "ancestor::*";
// the walk then follows parent elements up to the root.
XmlNode walkStart(const XmlNode &node, bool includeSelf)
{
    if (includeSelf && node.isElement())
        return node;
    return nearestAncestor(node);
}

bool isCatalogScript(const XmlNode &n, const XmlNode &parent)
{
    return n.hasName("Script") && (parent.hasName("Group") || parent.hasName("ScriptCatalog"));
}

bool isCatalogLayout(const XmlNode &n, const XmlNode &parent)
{
    return n.hasName("Layout") && (parent.hasName("Group") || parent.hasName("LayoutCatalog"));
}

bool isWindowTrigger(const XmlNode &n)
{
    return n.hasName("OnFirstWindowOpen") || n.hasName("OnLastWindowClose") || n.hasName("OnWindowOpen")
        || n.hasName("OnWindowClose") || n.hasName("OnFileAVPlayerChange");
}

bool isLocation(const XmlNode &n, const XmlNode &parent)
{
    if (n.hasName("Object"))
        return !parent.hasName("ParameterValues");
    if (n.hasName("Relationship") || n.hasName("Trigger") || n.hasName("MenuItem"))
        return true;
    if (isCatalogScript(n, parent) || isCatalogLayout(n, parent))
        return true;
    if (isWindowTrigger(n))
        return parent.hasName("WindowTriggers");
    if (n.hasName("FileReference") || n.hasName("OdbcDataSource"))
        return parent.hasName("ExternalDataSourcesCatalog");

    static const char *const childOf[][2] = {
        {"Step", "StepList"},
        {"Field", "FieldCatalog"},
        {"Table", "TableList"},
        {"CustomFunction", "CustomFunctionCatalog"},
        {"ValueList", "ValueListCatalog"},
        {"PrivilegeSet", "PrivilegesCatalog"},
        {"ExtendedPrivilege", "ExtendedPrivilegeCatalog"},
        {"Account", "AccountCatalog"},
    };
    for (const auto &pair : childOf) {
        if (n.hasName(pair[0]))
            return parent.hasName(pair[1]);
    }
    return false;
}

} // namespace

XmlNode objectLocationNode(const XmlNode &node, bool includeSelf)
{
    for (XmlNode n = walkStart(node, includeSelf); n; n = nearestAncestor(n)) {
        const XmlNode parent = nearestAncestor(n);
        if (n.hasName("FieldList") && parent.hasName("FieldAccess"))
            return {};
        if (isLocation(n, parent))
            return n;
    }
    return node;
}

XmlNode owningCatalogObject(const XmlNode &node, bool includeSelf)
{
    for (XmlNode n = walkStart(node, includeSelf); n; n = nearestAncestor(n)) {
        const XmlNode parent = nearestAncestor(n);
        if (isCatalogScript(n, parent) || isCatalogLayout(n, parent) || n.hasName("CustomMenu")
            || (n.hasName("BaseTable") && parent.hasName("BaseTableCatalog")))
            return n;
    }
    return {};
}

QString customMenuItemDescription(const XmlNode &menuItem)
{
    if (xpathFirstStringValue(menuItem, "./@isSeparatorItem") == QLatin1String("True"))
        return QStringLiteral("\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013");
    const QString command = xpathFirstStringValue(menuItem, "./Command/@name");
    const QString title = xpathFirstStringValue(menuItem, "./Name/Calculation");
    if (!title.isEmpty())
        return title + QStringLiteral(" (from: ") + command + QLatin1Char(')');
    const QString submenu = xpathFirstStringValue(menuItem, "./CustomMenu/@name");
    if (submenu.isEmpty())
        return command;
    return submenu + QStringLiteral(" (submenu)");
}

} // namespace vantrel
