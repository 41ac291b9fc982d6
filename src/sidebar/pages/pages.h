#pragma once

#include "sidebar/pagedispatch.h"

// The element pages, one builder per family page. Each appends its pieces to
// the page text; the dispatcher appends the footer afterwards.
namespace vantrel::sidebar {

// Tables and fields.
void tablePage(const SidebarGenerator &, const BrowserItem &, QString &);
void tableFieldsPage(const SidebarGenerator &, const BrowserItem &, QString &);
void fieldPage(const SidebarGenerator &, const BrowserItem &, QString &);
// After the indexed-fields list page (one file or all files).
void indexedFieldsWarning(const SidebarGenerator &, const BrowserItem &, QString &);

// Layouts and triggers.
void layoutPage(const SidebarGenerator &, const BrowserItem &, QString &);
void triggerPage(const SidebarGenerator &, const BrowserItem &, QString &);
void layoutObjectPage(const SidebarGenerator &, const BrowserItem &, QString &);

// Scripts and steps.
void scriptPage(const SidebarGenerator &, const BrowserItem &, QString &);
void stepPage(const SidebarGenerator &, const BrowserItem &, QString &);

// Themes.
void themePage(const SidebarGenerator &, const BrowserItem &, QString &);

// Functions and plug-ins.
void customFunctionPage(const SidebarGenerator &, const BrowserItem &, QString &);
// After an "Appearances:" list page: the plug-in of the first use.
void firstUsePluginInformation(const SidebarGenerator &, const BrowserItem &, QString &);

// Items without an element, and the titles that read the DDR.
void summaryPage(const SidebarGenerator &, const BrowserItem &, QString &);
void damagedFilePage(const SidebarGenerator &, const BrowserItem &, QString &);
void reportCardTitlePage(const SidebarGenerator &, const BrowserItem &, QString &);

// Security, custom menus, value lists, relationships, table occurrences,
// file references and references (securityandrelationpages.cpp).
void privilegeSetPage(const SidebarGenerator &, const BrowserItem &, QString &);
void privilegeRulePage(const SidebarGenerator &, const BrowserItem &, QString &);
void extendedPrivilegePage(const SidebarGenerator &, const BrowserItem &, QString &);
void customMenuSetPage(const SidebarGenerator &, const BrowserItem &, QString &);
void customMenuPage(const SidebarGenerator &, const BrowserItem &, QString &);
void menuItemPage(const SidebarGenerator &, const BrowserItem &, QString &);
void valueListPage(const SidebarGenerator &, const BrowserItem &, QString &);
void relationshipPage(const SidebarGenerator &, const BrowserItem &, QString &);
void predicatePage(const SidebarGenerator &, const BrowserItem &, QString &);
void tableOccurrencePage(const SidebarGenerator &, const BrowserItem &, QString &);
void tableSpecificTableOccurrencesPage(const SidebarGenerator &, const BrowserItem &, QString &);
void fileReferencePage(const SidebarGenerator &, const BrowserItem &, QString &);
void referencePage(const SidebarGenerator &, const BrowserItem &, QString &);
void fieldOrScriptReferencePage(const SidebarGenerator &, const BrowserItem &, QString &);

} // namespace vantrel::sidebar
