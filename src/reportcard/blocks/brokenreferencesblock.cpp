// The Broken References block: every broken reference, and the fields,
// scripts, layouts, layout objects, custom functions, privilege sets, custom
// menus and other elements that hold at least one.
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;
using S = ReportCardAggregator::DatabaseSection;

// One catalog whose elements can hold broken references.
struct Catalog {
    // Store key for all elements of the catalog, used as a row's base.
    const char *key;
    // Store key for the catalog's elements that hold at least one broken reference, used as a
    // row's id.
    const char *contactKey;
    XMLQueryType query;
    // The section that databaseSectionForNode reports for owners in this catalog;
    // contactItemsForSection picks that section's owners.
    S section;
};

// The keys must match the id and base of the impacted rows in kRows, or those rows find no list.
const Catalog kCatalogs[] = {
    { "BR_scripts", "BR_contactScripts", K::scriptsFlat, S::script },
    { "BR_fields", "BR_contactFields", K::fieldsFlat, S::field },
    { "BR_customFunctions", "BR_contactCustomFunctions", K::customFunctions, S::customFunction },
    { "BR_layouts", "BR_contactLayouts", K::layoutsFlat, S::layout },
    { "BR_layoutObjects", "BR_contactLayoutObjects", K::layoutObjectsFlat, S::layoutObject },
    { "BR_menus", "BR_contactCustomMenus", K::customMenus, S::menu },
    { "BR_privilegeSets", "BR_contactAccessPrivileges", K::privilegeSets, S::accessPrivilege },
};

void collectBrokenReferences(const Card &card, Card::DatumCommon &datum)
{
    // The broken references themselves, gathered from every kind the query returns.
    BrowserItemList findings;
    for (const BrowserItemPtr &kind : card.resultsFor(K::brokenReferences, datum)) {
        // A kind whose first child is the nothing-found indicator has no findings, and that
        // placeholder must not be counted. A kind with no children is skipped as well.
        if (!kind->children.isEmpty() && kind->children.first()->code != K::nothingfoundindicator)
            findings += kind->children;
    }

    // Each section's owning elements, each once, in the order the findings
    // first reach them.
    QMap<S, XmlNodeList> owners;
    // Every section gets an entry first, so later lookups find an empty list instead of nothing
    // for a section with no findings.
    for (const S section : card.databaseSectionArray)
        owners.insert(section, {});
    // One set across all sections, so an owner reached by several findings is listed once in
    // total.
    QSet<XmlNode> seen;
    for (const BrowserItemPtr &finding : std::as_const(findings)) {
        // A finding without a node has no owner and is left out of owners. It still counts in
        // BR_brokenReferences.
        if (!finding->xmlNode)
            continue;
        const auto [section, owner] = Card::databaseSectionForNode(finding->xmlNode);
        if (!seen.contains(owner)) {
            seen.insert(owner);
            owners[section].append(owner);
        }
    }

    Card::KeyValueStore &store = datum.keyValueStore;
    store.insert(u"BR_brokenReferences"_s, findings);
    for (const Catalog &catalog : kCatalogs) {
        const BrowserItemList items = card.resultsFor(catalog.query, datum);
        store.insert(QString::fromLatin1(catalog.key), items);
        store.insert(
            QString::fromLatin1(catalog.contactKey), Card::contactItemsForSection(items, catalog.section, owners));
    }
    // Owners with no known section end up here. They become items only when a query controller
    // exists, and otherwise give an empty list.
    const XmlNodeList others = owners.value(S::undefined);
    store.insert(u"BR_contactOther"_s,
        card.myQueryController && !others.isEmpty() ? card.myQueryController->browserItemsForReferenceNodes(others)
                                                    : BrowserItemList());
    // Runs after every key is stored, so it covers all of them.
    Card::tagDatumItems(datum);
}

const QString kHelp = u"Code that touches broken references will either break or perform inconsistently.  They "
                      u"should be repaired or removed."_s;

// The share of a catalog's elements that hold a broken reference.
Card::RowSpec impacted(Card::RowSpec spec)
{
    spec.help = kHelp;
    // For example, title "Fields" and label "fields" give the row "Impacted Fields", the item
    // "Broken References - Fields" and the detail "of fields affected by broken references".
    return impactedShare(std::move(spec), u"Broken References - "_s, u"broken references"_s);
}

// The leading count row is followed by seven impacted rows, one per entry of kCatalogs. The last
// row counts the other owners per file rather than as a share.
const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Broken References"_s,
        .id = u"BR_brokenReferences"_s,
        .itemName = u"Broken References"_s,
        .query = K::brokenReferences,
        .help = kHelp,
        .label = u"broken references per file"_s },
    impacted({ .title = u"Fields"_s,
        .id = u"BR_contactFields"_s,
        .query = K::fieldsFlat,
        .base = u"BR_fields"_s,
        .label = u"fields"_s }),
    impacted({ .title = u"Scripts"_s,
        .id = u"BR_contactScripts"_s,
        .query = K::scriptsFlat,
        .base = u"BR_scripts"_s,
        .label = u"scripts"_s }),
    impacted({ .title = u"Layouts"_s,
        .id = u"BR_contactLayouts"_s,
        .query = K::layoutsFlat,
        .base = u"BR_layouts"_s,
        .label = u"layouts"_s }),
    impacted({ .title = u"Layout Objects"_s,
        .id = u"BR_contactLayoutObjects"_s,
        .query = K::layoutObjectsFlat,
        .base = u"BR_layoutObjects"_s,
        .label = u"layout objects"_s }),
    impacted({ .title = u"Custom Functions"_s,
        .id = u"BR_contactCustomFunctions"_s,
        .query = K::customFunctions,
        .base = u"BR_customFunctions"_s,
        .label = u"custom functions"_s }),
    impacted({ .title = u"Privilege Sets"_s,
        .id = u"BR_contactAccessPrivileges"_s,
        .query = K::privilegeSets,
        .base = u"BR_privilegeSets"_s,
        .label = u"privilege sets"_s }),
    impacted({ .title = u"Custom Menus"_s,
        .id = u"BR_contactCustomMenus"_s,
        .query = K::customMenus,
        .base = u"BR_menus"_s,
        .label = u"custom menus"_s }),
    { .figure = Figure::count,
        .indent = 1,
        .title = u"Other Impacted Elements"_s,
        .id = u"BR_contactOther"_s,
        .itemName = u"Broken References - Other"_s,
        .query = K::references,
        .help = kHelp,
        .label = u"other elements touched by broken references per file"_s },
};

} // namespace

// Each report node is processed by collectBrokenReferences, then the rows of kRows are built from
// what it stored.
ReportCardAggregator::BlockPtr ReportCardAggregator::generateBrokenReferencesBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectBrokenReferences(*this, datum);
    }).block(u"Broken References"_s, kRows);
}

} // namespace vantrel
