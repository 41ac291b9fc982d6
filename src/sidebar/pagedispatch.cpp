/*
 * Chooses how the sidebar page for each XMLQueryType code is built. Two compile-time tables list
 * closed code ranges with a PageRoute: one for items that carry their DDR element, one for items
 * without. On the first lookup each table is expanded into an array indexed by code value, and
 * later lookups are plain array reads. A PageRoute records the page shape, title and label texts
 * and an optional builder, set through the small constructor functions below. A code not listed,
 * or outside the array, gets a route with default values.
 */
#include "sidebar/pagedispatch.h"

#include "model/querytypepresentation.h"
#include "model/texthelpers.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/pages/pages.h"

#include <array>

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

using Q = XMLQueryType;

// One row of a table: the codes it covers (a closed range) and their route.
struct RouteRow {
    // Inclusive bounds: every code whose value lies from first through last gets route, and a row
    // with last before first covers nothing.
    Q first;
    Q last;
    PageRoute route;
};

// Title page; the optional prefix goes into titlePrefix and stays empty by default, as for the
// many title() rows.
constexpr PageRoute title(QStringView prefix = {})
{
    PageRoute r;
    r.shape = PageShape::Title;
    r.titlePrefix = prefix;
    return r;
}

// Title page with a fixed text in fixedTitle instead of a prefix, as for the All Files Report
// Card.
constexpr PageRoute fixedTitle(QStringView text)
{
    PageRoute r;
    r.shape = PageShape::Title;
    r.fixedTitle = text;
    return r;
}

// List page with a label prefix. more, when given, becomes the builder for extra content such as
// indexedFieldsWarning or firstUsePluginInformation.
constexpr PageRoute list(QStringView label, PageBuilder more = nullptr)
{
    PageRoute r;
    r.shape = PageShape::List;
    r.labelPrefix = label;
    r.builder = more;
    return r;
}

// A list page that also sets a title. The Layout Folder row passes only a prefix, the Tables row
// only a fixed text.
constexpr PageRoute listTitled(QStringView titlePrefix, QStringView fixed, QStringView label)
{
    PageRoute r = list(label);
    r.titlePrefix = titlePrefix;
    r.fixedTitle = fixed;
    return r;
}

// A list page with labelWithName set and a label suffix. The unreferenced-object category ranges
// use it, with " :" or " (Aggregated):" as suffix.
constexpr PageRoute listNamed(QStringView prefix, QStringView suffix)
{
    PageRoute r = list(prefix);
    r.labelWithName = true;
    r.labelSuffix = suffix;
    return r;
}

// Element page: the builder writes the page content.
constexpr PageRoute element(PageBuilder builder)
{
    PageRoute r;
    r.shape = PageShape::Element;
    r.builder = builder;
    return r;
}

// A row covering a single code.
constexpr RouteRow one(Q code, PageRoute route) { return { code, code, route }; }

// A row covering every code from first to last in enum value order, so its meaning depends on the
// order of the XMLQueryType values.
constexpr RouteRow range(Q first, Q last, PageRoute route) { return { first, last, route }; }

// Items that carry their DDR element.
constexpr RouteRow kNodeTable[] = {
    // Title pages.
    one(Q::report, title(u"Database Design Report: ")),
    one(Q::fileTrigger, title(u"Window Trigger: ")),
    one(Q::file, title(u"CURRENT FILE: ")),
    one(Q::account, title(u"Account: ")),
    one(Q::inboundAuthorization, title(u"Inbound Authorization: ")),
    one(Q::outboundAuthorization, title(u"Outbound Authorization: ")),
    one(Q::reportCard, element(reportCardTitlePage)),
    one(Q::brokenReference, title()),
    one(Q::layouts, title()),
    one(Q::layoutTableOccurrence, title()),
    one(Q::scripts, title()),
    one(Q::brokenReferences, title()),
    one(Q::freeformTextSearch, title()),
    one(Q::unreferencedObjects, title()),
    one(Q::topCallStatsLog, title()),
    one(Q::topCallStatsLog_Grey, title()),
    range(Q::calculations, Q::indirectionSources_AGGREGATE, title()),
    one(Q::predicate_SubReferences, title()),
    one(Q::predicate_Hierarchy, title()),
    // Grey pages.
    one(Q::tables_Grey, title()),
    one(Q::layouts_Grey, title()),
    one(Q::themes_Grey, title()),
    one(Q::scripts_Grey, title()),
    one(Q::stepsFlat_Grey, title()),
    one(Q::customFunctions_Grey, title()),
    one(Q::accounts_Grey, title()),
    one(Q::privilegeSets_Grey, title()),
    one(Q::extendedPrivileges_Grey, title()),
    one(Q::customMenuSets_Grey, title()),
    one(Q::customMenus_Grey, title()),
    one(Q::valueLists_Grey, title()),
    one(Q::relationships_Grey, title()),
    one(Q::tableOccurrences_Grey, title()),
    one(Q::serializedFields_Grey, title()),
    one(Q::fileReferences_Grey, title()),
    one(Q::authorizedFileAccess_Grey, title()),
    one(Q::scriptsFlat_Grey, title()),
    one(Q::customMenuItems_Grey, title()),
    // List pages.
    one(Q::tables, listTitled({}, u"Tables", u"Tables:")),
    one(Q::predicates, listTitled({}, u"Relationship Predicates", u"Predicates:")),
    one(Q::layoutGroup, listTitled(u"Layout Folder: ", {}, u"Layouts / Folders:")),
    one(Q::scriptGroup, listTitled(u"Script Folder: ", {}, u"Scripts / Folders:")),
    range(Q::unreferencedObjects_Fields, Q::unreferencedObjects_TOs, listNamed(u"Unreferenced ", u":")),
    one(Q::layoutObjects, list(u"Layout Objects:")),
    one(Q::layoutObjectsFlat, list(u"Layout Objects:")),
    one(Q::layoutFieldReferences, list(u"Field References:")),
    one(Q::layoutScriptReferences, list(u"Script References:")),
    one(Q::layoutTableOccurrences, list(u"Table Occurrences:")),
    one(Q::tableOccurrences, list(u"Table Occurrences:")),
    one(Q::layoutTriggers, list(u"Triggers:")),
    one(Q::themes, list(u"Themes:")),
    one(Q::steps, list(u"Steps in Script:")),
    one(Q::stepsFlat, list(u"Script Steps:")),
    one(Q::standardSteps, list(u"FileMaker Standard Script Steps:")),
    one(Q::standardStep, list(u"Appearances:")),
    one(Q::standardFunction, list(u"Appearances:")),
    one(Q::pluginFunction, list(u"Appearances:")),
    one(Q::globalVariable, list(u"Appearances:")),
    one(Q::callsScripts, list(u"Scripts Called:")),
    one(Q::calledByScripts, list(u"Scripts which call this one:")),
    one(Q::customFunctions, list(u"Custom Functions:")),
    one(Q::standardFunctions, list(u"FileMaker Standard Calculation Functions:")),
    one(Q::pluginFunctions, list(u"Plugin Functions called:")),
    one(Q::pluginScriptSteps, list(u"Plugin Script Steps called:")),
    one(Q::callsFunctions, list(u"Custom Functions Called:")),
    one(Q::calledByFunctions, list(u"Custom Functions which call this one:")),
    one(Q::familyFunctions, list(u"Functions in Family:")),
    one(Q::accounts, list(u"Accounts:")),
    one(Q::privilegeSets, list(u"Privilege Sets:")),
    one(Q::tableRules, list(u"Database tables:")),
    one(Q::layoutRules, list(u"Layouts:")),
    one(Q::layoutsFlat, list(u"Layouts:")),
    one(Q::scriptRules, list(u"Scripts:")),
    one(Q::scriptsFlat, list(u"Scripts:")),
    one(Q::valueListRules, list(u"Value Lists:")),
    one(Q::valueLists, list(u"Value Lists:")),
    one(Q::extendedPrivileges, list(u"Extended Privileges:")),
    one(Q::privilegeSetExtendedPrivileges, list(u"Extended Privileges:")),
    one(Q::customMenuSets, list(u"Custom Menu Sets:")),
    one(Q::customMenus, list(u"Custom Menus:")),
    one(Q::menuItems, list(u"Menu Items:")),
    one(Q::relationships, list(u"Relationships:")),
    one(Q::tableOccurrenceRelationships, list(u"Relationships:")),
    one(Q::serializedFields, list(u"Serialized Fields:")),
    one(Q::fileReferences, list(u"File References:")),
    one(Q::authorizedFileAccess, list(u"Authorized Connections:")),
    one(Q::externalReferencesOUT, list(u"References from this file to others:")),
    one(Q::externalReferencesIN, list(u"References from other files to this one:")),
    one(Q::references, list(u"References:")),
    one(Q::referencesDefault, list(u"References:")),
    one(Q::fieldReferences, list(u"Fields Referenced:")),
    range(Q::tableFields_OnLayouts, Q::tableFields_AllReferences, list(u"Reference Count:")),
    one(Q::fieldsFlat, list(u"Fields:")),
    one(Q::globalVariables, list(u"Global Variables:")),
    one(Q::layoutObject_SubReferences, list(u"Referenced Elements:")),
    one(Q::step_SubReferences, list(u"Referenced Elements:")),
    one(Q::relationship_SubReferences, list(u"Referenced Elements:")),
    one(Q::tableFields_SubReferences, list(u"Referenced Elements:")),
    one(Q::layoutObject_Hierarchy, list(u"Objects in Hierarchy:")),
    one(Q::step_Hierarchy, list(u"Scripts/Folders in Hierarchy:")),
    one(Q::customMenuItems, list(u"Custom Menu Items:")),
    one(Q::script_SubReferences, list(u"Elements Referenced:")),
    // Element pages.
    one(Q::table, element(tablePage)),
    one(Q::tableFields, element(tableFieldsPage)),
    range(Q::tableFieldText, Q::tableFieldContainer, element(fieldPage)),
    range(Q::tableFieldTextSHADOW, Q::tableFieldSHADOW, element(fieldPage)),
    one(Q::indexedFields, list(u"Indexed Fields:", indexedFieldsWarning)),
    one(Q::layout, element(layoutPage)),
    one(Q::layoutSeparator, element(layoutPage)),
    range(Q::layoutObject, Q::layoutObjectWebViewer, element(layoutObjectPage)),
    one(Q::layoutObjectFlat, element(layoutObjectPage)),
    one(Q::layoutTrigger, element(triggerPage)),
    one(Q::layoutObjectTrigger, element(triggerPage)),
    range(Q::theme, Q::themeCustomStyle, element(themePage)),
    one(Q::script, element(scriptPage)),
    one(Q::scriptSeparator, element(scriptPage)),
    one(Q::scriptCallChainVisual, element(scriptPage)),
    one(Q::step, element(stepPage)),
    one(Q::customFunction, element(customFunctionPage)),
    one(Q::pluginScriptStep, list(u"Appearances:", firstUsePluginInformation)),
    one(Q::privilegeSet, element(privilegeSetPage)),
    range(Q::tableRule, Q::valueListRule, element(privilegeRulePage)),
    one(Q::extendedPrivilege, element(extendedPrivilegePage)),
    one(Q::customMenuSet, element(customMenuSetPage)),
    one(Q::customMenu, element(customMenuPage)),
    one(Q::menuItem, element(menuItemPage)),
    range(Q::valueList, Q::valueListRemote, element(valueListPage)),
    one(Q::relationship, element(relationshipPage)),
    one(Q::predicate, element(predicatePage)),
    one(Q::tableOccurrence, element(tableOccurrencePage)),
    one(Q::tableSpecificTableOccurrences, element(tableSpecificTableOccurrencesPage)),
    one(Q::fileReference, element(fileReferencePage)),
    one(Q::reference, element(referencePage)),
    one(Q::fieldReference, element(fieldOrScriptReferencePage)),
    one(Q::scriptReference, element(fieldOrScriptReferencePage)),
};

// Items without an element.
constexpr RouteRow kNoNodeTable[] = {
    one(Q::aggregates, PageRoute { PageShape::Summary, {}, {}, {}, false, {}, summaryPage }),
    one(Q::files, PageRoute { PageShape::Summary, {}, {}, {}, false, {}, summaryPage }),
    one(Q::file_DAMAGED, element(damagedFilePage)),
    one(Q::layouts_AGGREGATE, title()),
    one(Q::scripts_AGGREGATE, title()),
    one(Q::brokenReferences_AGGREGATE, title()),
    one(Q::freeformTextSearch_AGGREGATE, title()),
    one(Q::brokenReference_AGGREGATE, title()),
    one(Q::nothingfoundindicator, title()),
    one(Q::comment, title()),
    one(Q::unreferencedObjects_AGGREGATE, title()),
    range(Q::topCallStatsLog, Q::indirectionSources_AGGREGATE, title()),
    one(Q::reportCard_AGGREGATE, fixedTitle(u"All Files Report Card")),
    one(Q::tables_AGGREGATE, list(u"Tables (Aggregated):")),
    one(Q::fieldsFlat_AGGREGATE, list(u"Fields (Aggregated):")),
    one(Q::serializedFields_AGGREGATE, list(u"Serialized Fields (Aggregated):")),
    one(Q::indexedFields_AGGREGATE, list(u"Indexed Fields (Aggregated):", indexedFieldsWarning)),
    one(Q::layoutsFlat_AGGREGATE, list(u"Layouts (Aggregated):")),
    one(Q::layoutObjectsFlat_AGGREGATE, list(u"Layout Objects (Aggregated):")),
    one(Q::scriptsFlat_AGGREGATE, list(u"Scripts (Aggregated):")),
    one(Q::stepsFlat_AGGREGATE, list(u"Script Steps (Aggregated):")),
    one(Q::standardSteps_AGGREGATE, list(u"FileMaker Standard Script Steps (Aggregated):")),
    one(Q::standardFunctions_AGGREGATE, list(u"FileMaker Standard Calculation Functions (Aggregated):")),
    one(Q::pluginFunctions_AGGREGATE, list(u"Plugin Functions (Aggregated):")),
    one(Q::customFunctions_AGGREGATE, list(u"Custom Functions (Aggregated):")),
    one(Q::relationships_AGGREGATE, list(u"Relationships (Aggregated):")),
    one(Q::tableOccurrences_AGGREGATE, list(u"Table Occurrences (Aggregated):")),
    one(Q::fileReferences_AGGREGATE, list(u"File References (Aggregated):")),
    one(Q::accounts_AGGREGATE, list(u"Accounts (Aggregated):")),
    one(Q::privilegeSets_AGGREGATE, list(u"Privilege Sets (Aggregated):")),
    one(Q::extendedPrivileges_AGGREGATE, list(u"Extended Privileges (Aggregated):")),
    one(Q::customMenuSets_AGGREGATE, list(u"Custom Menu Sets (Aggregated):")),
    one(Q::customMenus_AGGREGATE, list(u"Custom Menus (Aggregated):")),
    one(Q::valueLists_AGGREGATE, list(u"Value Lists (Aggregated):")),
    one(Q::authorizedFileAccess_AGGREGATE, list(u"Authorized Connections (Aggregated):")),
    one(Q::themes_AGGREGATE, list(u"Themes (Aggregated):")),
    one(Q::externalReferencesOUT_AGGREGATE, list(u"References from this file to others (Aggregated):")),
    one(Q::externalReferencesIN_AGGREGATE, list(u"References from other files to this one (Aggregated):")),
    range(Q::standardFunction_AGGREGATE, Q::pluginFunction_AGGREGATE, list(u"Appearances:")),
    one(Q::standardStep, list(u"Appearances:")),
    one(Q::standardFunction, list(u"Appearances:")),
    one(Q::globalVariable_AGGREGATE, list(u"Appearances:")),
    one(Q::pluginScriptSteps_AGGREGATE, list(u"Plugin Script Steps (Aggregated):")),
    one(Q::pluginScriptStep_AGGREGATE, list(u"Appearances:", firstUsePluginInformation)),
    one(Q::globalVariables_AGGREGATE, list(u"Global Variables (Aggregated):")),
    one(Q::customMenuItems_AGGREGATE, list(u"Custom Menu Items (Aggregated):")),
    range(Q::unreferencedObjects_Fields_AGGREGATE, Q::unreferencedObjects_TOs_AGGREGATE,
        listNamed(u"Unreferenced ", u" (Aggregated):")),
    one(Q::predicates_AGGREGATE, list(u"Relationship Predicates (Aggregated):")),
};

using RouteArray = std::array<PageRoute, kXMLQueryTypeCount>;

template <size_t N> RouteArray expand(const RouteRow (&rows)[N])
{
    // Value-initialized, so codes that no row names keep a default route.
    RouteArray routes {};
    // Rows are written in table order, so when two rows cover the same code the later one wins.
    // Every code a row covers must be below kXMLQueryTypeCount, because std::array indexing is
    // unchecked.
    for (const RouteRow &row : rows) {
        // For range(Q::valueList, Q::valueListRemote, ...) the same route is written to each code
        // from valueList through valueListRemote.
        for (int code = queryTypeValue(row.first); code <= queryTypeValue(row.last); ++code)
            routes[size_t(code)] = row.route;
    }
    return routes;
}

// A value below 0, or at or past kXMLQueryTypeCount, returns a shared default route instead of
// indexing the array.
const PageRoute &routeIn(const RouteArray &routes, XMLQueryType code)
{
    // One default route shared by all out-of-range lookups; static storage lets the returned
    // reference outlive the call.
    static const PageRoute fallback;
    const int value = queryTypeValue(code);
    if (value < 0 || value >= kXMLQueryTypeCount)
        return fallback;
    return routes[size_t(value)];
}

} // namespace

// The array is expanded once, on the first call; C++ initializes a function-local static only
// once, even with concurrent first calls.
const PageRoute &nodePageRoute(XMLQueryType code)
{
    static const RouteArray routes = expand(kNodeTable);
    return routeIn(routes, code);
}

// Same as nodePageRoute, over the table for items without an element.
const PageRoute &noNodePageRoute(XMLQueryType code)
{
    static const RouteArray routes = expand(kNoNodeTable);
    return routeIn(routes, code);
}

// The title is escaped inside sectionHeaderTableH1.
void appendTitlePage(QString &page, const QString &title) { page += sectionHeaderTableH1(title); }

// The count shown is item.childCount(), placed under the label in the row below the title.
void appendListPage(QString &page, const QString &title, const QString &label, const BrowserItem &item)
{
    page += headerWithCountTable(title, label, item.childCount());
}

// Never returns empty text: an unnamed code with, say, value 42 becomes "XMLQueryType(42)".
QString boundedKindName(XMLQueryType code)
{
    const QString name = queryTypeName(code);
    if (!name.isEmpty())
        return name;
    return u"XMLQueryType("_s + QString::number(queryTypeValue(code)) + u")"_s;
}

// Writes the item name as the title, then an issue-styled note that names the item's code.
void appendDefaultPage(QString &page, const BrowserItem &item)
{
    appendTitlePage(page, item.name);
    page += htmlSpanIssue(u"( Currently using default output.  See SidebarGenerator "_s
        + arrowGlyph(DisplayArrows::BasicRight) + u" sidebarTextForBrowserItem() for item code '"_s
        + boundedKindName(item.code) + u"' )"_s);
}

} // namespace vantrel::sidebar
