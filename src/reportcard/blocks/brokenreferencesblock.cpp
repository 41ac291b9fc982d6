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
using K = XMLQueryType;
using S = ReportCardAggregator::DatabaseSection;
using Card = ReportCardAggregator;
using Figure = Card::Figure;

struct Catalog {
    const char *key;
    const char *contactKey;
    XMLQueryType query;
    S section;
};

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
    BrowserItemList findings;
    for (const BrowserItemPtr &kind : card.resultsFor(K::brokenReferences, datum)) {
        if (!kind->children.isEmpty() && kind->children.first()->code != K::nothingfoundindicator)
            findings += kind->children;
    }

    // Each section's owning elements, each once, in the order the findings
    // first reach them.
    QMap<S, XmlNodeList> owners;
    for (const S section : card.databaseSectionArray)
        owners.insert(section, {});
    QSet<XmlNode> seen;
    for (const BrowserItemPtr &finding : std::as_const(findings)) {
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
    const XmlNodeList others = owners.value(S::undefined);
    store.insert(u"BR_contactOther"_s,
        card.myQueryController && !others.isEmpty() ? card.myQueryController->browserItemsForReferenceNodes(others)
                                                    : BrowserItemList());
    Card::tagDatumItems(datum);
}

const QString kHelp = u"Code that touches broken references will either break or perform inconsistently.  They "
                      u"should be repaired or removed."_s;

// The share of a catalog's elements that hold a broken reference.
Card::RowSpec impacted(
    const QString &what, const QString &key, const QString &catalogKey, XMLQueryType query, const QString &things)
{
    return { .figure = Figure::percent,
        .indent = 1,
        .title = u"Impacted "_s + what,
        .id = key,
        .itemName = u"Broken References - "_s + what,
        .query = query,
        .base = catalogKey,
        .help = kHelp,
        .label = u"of "_s + things + u" affected by broken references"_s };
}

const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"Broken References"_s,
        .id = u"BR_brokenReferences"_s,
        .itemName = u"Broken References"_s,
        .query = K::brokenReferences,
        .help = kHelp,
        .label = u"broken references per file"_s },
    impacted(u"Fields"_s, u"BR_contactFields"_s, u"BR_fields"_s, K::fieldsFlat, u"fields"_s),
    impacted(u"Scripts"_s, u"BR_contactScripts"_s, u"BR_scripts"_s, K::scriptsFlat, u"scripts"_s),
    impacted(u"Layouts"_s, u"BR_contactLayouts"_s, u"BR_layouts"_s, K::layoutsFlat, u"layouts"_s),
    impacted(u"Layout Objects"_s, u"BR_contactLayoutObjects"_s, u"BR_layoutObjects"_s, K::layoutObjectsFlat,
        u"layout objects"_s),
    impacted(u"Custom Functions"_s, u"BR_contactCustomFunctions"_s, u"BR_customFunctions"_s, K::customFunctions,
        u"custom functions"_s),
    impacted(u"Privilege Sets"_s, u"BR_contactAccessPrivileges"_s, u"BR_privilegeSets"_s, K::privilegeSets,
        u"privilege sets"_s),
    impacted(u"Custom Menus"_s, u"BR_contactCustomMenus"_s, u"BR_menus"_s, K::customMenus, u"custom menus"_s),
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

ReportCardAggregator::BlockPtr ReportCardAggregator::generateBrokenReferencesBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectBrokenReferences(*this, datum);
    }).block(u"Broken References"_s, kRows);
}

} // namespace vantrel
