/*
 * Supplies the detail pages for privileges, custom menus, value lists, relationships, table
 * occurrences, file and field or script references. Each function has the (generator, item, page)
 * shape that sidebarTextForBrowserItem calls through a route's builder. Each one ignores the
 * generator and appends the item's default page. The two SidebarGenerator members at the end
 * return the empty text, so callers get nothing to insert for a sort list or a record-access rule.
 */
#include "sidebar/pages/pages.h"
#include "sidebar/sidebargenerator.h"

// Pages of accounts and privileges, custom menus, value lists, relationships,
// table occurrences, file references and references. Until they are written
// each shows the default page of its kind.
namespace vantrel::sidebar {

// Appends rather than assigns. When a List-shaped route calls this after appendListPage, the
// default page follows the list page already in the string.
void privilegeSetPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

void privilegeRulePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

void extendedPrivilegePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

void customMenuSetPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

void customMenuPage(const SidebarGenerator &, const BrowserItem &item, QString &page) { appendDefaultPage(page, item); }

void menuItemPage(const SidebarGenerator &, const BrowserItem &item, QString &page) { appendDefaultPage(page, item); }

void valueListPage(const SidebarGenerator &, const BrowserItem &item, QString &page) { appendDefaultPage(page, item); }

void relationshipPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

void predicatePage(const SidebarGenerator &, const BrowserItem &item, QString &page) { appendDefaultPage(page, item); }

void tableOccurrencePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

void tableSpecificTableOccurrencesPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

void fileReferencePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

void referencePage(const SidebarGenerator &, const BrowserItem &item, QString &page) { appendDefaultPage(page, item); }

void fieldOrScriptReferencePage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    appendDefaultPage(page, item);
}

} // namespace vantrel::sidebar

namespace vantrel {

// Both arguments are ignored. Whatever the node is, and whether or not only field names are asked
// for, the result is the empty text.
QString SidebarGenerator::sortListText(const XmlNode &, bool) const { return {}; }

// The rule node is ignored and the result is empty, so any section built from it comes out blank.
QString SidebarGenerator::recordAccessHTML(const XmlNode &) const { return {}; }

} // namespace vantrel
