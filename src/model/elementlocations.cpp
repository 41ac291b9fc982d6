#include "elementlocations.h"

#include "model/rawxml.h"
#include "model/xpathhelpers.h"

#include <libxml/tree.h>

namespace vantrel {

namespace {

// The walks below run for every entry of lists that reach hundreds of
// thousands of entries, on every core at once, so they step over the raw
// tree: a node handle per step would make every core count references on
// the one shared document.
using Raw = const _xmlNode *;

bool named(Raw n, const char *name) { return rawxml::namedWithoutNamespace(n, name); }

// The parent element ("ancestor::*[1]"); an attribute's is its element.
Raw parentElement(Raw n)
{
    if (!n || n->type == XML_DOCUMENT_NODE)
        return nullptr;
    Raw parent = n->parent;
    return parent && parent->type == XML_ELEMENT_NODE ? parent : nullptr;
}

// The first element of "ancestor-or-self::*" (includeSelf) or "ancestor::*";
// the walk then follows parent elements up to the root.
Raw walkStart(Raw node, bool includeSelf)
{
    if (includeSelf && node && node->type == XML_ELEMENT_NODE)
        return node;
    return parentElement(node);
}

bool isCatalogScript(Raw n, Raw parent)
{
    return named(n, "Script") && (named(parent, "Group") || named(parent, "ScriptCatalog"));
}

bool isCatalogLayout(Raw n, Raw parent)
{
    return named(n, "Layout") && (named(parent, "Group") || named(parent, "LayoutCatalog"));
}

bool isWindowTrigger(Raw n)
{
    return named(n, "OnFirstWindowOpen") || named(n, "OnLastWindowClose") || named(n, "OnWindowOpen")
        || named(n, "OnWindowClose") || named(n, "OnFileAVPlayerChange");
}

bool isLocation(Raw n, Raw parent)
{
    if (named(n, "Object"))
        return !named(parent, "ParameterValues");
    if (named(n, "Relationship") || named(n, "Trigger") || named(n, "MenuItem"))
        return true;
    if (isCatalogScript(n, parent) || isCatalogLayout(n, parent))
        return true;
    if (isWindowTrigger(n))
        return named(parent, "WindowTriggers");
    if (named(n, "FileReference") || named(n, "OdbcDataSource"))
        return named(parent, "ExternalDataSourcesCatalog");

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
        if (named(n, pair[0]))
            return named(parent, pair[1]);
    }
    return false;
}

} // namespace

XmlNode objectLocationNode(const XmlNode &node, bool includeSelf)
{
    for (Raw n = walkStart(node.raw(), includeSelf); n; n = parentElement(n)) {
        const Raw parent = parentElement(n);
        if (named(n, "FieldList") && named(parent, "FieldAccess"))
            return {};
        if (isLocation(n, parent))
            return node.inSameDocument(const_cast<_xmlNode *>(n));
    }
    return node;
}

XmlNode owningCatalogObject(const XmlNode &node, bool includeSelf)
{
    for (Raw n = walkStart(node.raw(), includeSelf); n; n = parentElement(n)) {
        const Raw parent = parentElement(n);
        if (isCatalogScript(n, parent) || isCatalogLayout(n, parent) || named(n, "CustomMenu")
            || (named(n, "BaseTable") && named(parent, "BaseTableCatalog")))
            return node.inSameDocument(const_cast<_xmlNode *>(n));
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
