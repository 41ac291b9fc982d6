// The Broken References block: every broken reference, and the fields,
// scripts, layouts, layout objects, custom functions, privilege sets, custom
// menus and other elements that hold at least one.
#include "query/querycontroller.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

using namespace reportcard;

ReportCardAggregator::BlockPtr ReportCardAggregator::generateBrokenReferencesBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    using S = DatabaseSection;
    struct Catalog {
        const char *key;
        const char *contactKey;
        XMLQueryType query;
        DatabaseSection section;
    };
    static const Catalog catalogs[] = {
        { "BR_scripts", "BR_contactScripts", K::scriptsFlat, S::script },
        { "BR_fields", "BR_contactFields", K::fieldsFlat, S::field },
        { "BR_customFunctions", "BR_contactCustomFunctions", K::customFunctions, S::customFunction },
        { "BR_layouts", "BR_contactLayouts", K::layoutsFlat, S::layout },
        { "BR_layoutObjects", "BR_contactLayoutObjects", K::layoutObjectsFlat, S::layoutObject },
        { "BR_menus", "BR_contactCustomMenus", K::customMenus, S::menu },
        { "BR_privilegeSets", "BR_contactAccessPrivileges", K::privilegeSets, S::accessPrivilege },
    };
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        BrowserItemList findings;
        for (const BrowserItemPtr &kind : resultsFor(K::brokenReferences, datum)) {
            if (!kind->children.isEmpty() && kind->children.first()->code != K::nothingfoundindicator)
                findings += kind->children;
        }

        // Each section's owning elements, each once, in the order the
        // findings first reach them.
        QMap<DatabaseSection, XmlNodeList> owners;
        for (const DatabaseSection section : databaseSectionArray)
            owners.insert(section, {});
        QSet<XmlNode> seen;
        for (const BrowserItemPtr &finding : std::as_const(findings)) {
            if (!finding->xmlNode)
                continue;
            const auto [section, owner] = databaseSectionForNode(finding->xmlNode);
            if (!seen.contains(owner)) {
                seen.insert(owner);
                owners[section].append(owner);
            }
        }

        KeyValueStore &store = datum.keyValueStore;
        store.insert(QStringLiteral("BR_brokenReferences"), findings);
        for (const Catalog &catalog : catalogs) {
            const BrowserItemList items = resultsFor(catalog.query, datum);
            store.insert(QString::fromLatin1(catalog.key), items);
            store.insert(
                QString::fromLatin1(catalog.contactKey), contactItemsForSection(items, catalog.section, owners));
        }
        const XmlNodeList others = owners.value(S::undefined);
        store.insert(QStringLiteral("BR_contactOther"),
            myQueryController && !others.isEmpty() ? myQueryController->browserItemsForReferenceNodes(others)
                                                   : BrowserItemList());
        tagDatumItems(datum);
    });

    struct ContactRow {
        const char *title;
        const char *key;
        const char *denominatorKey;
        const char *itemName;
        XMLQueryType query;
        const char *label;
    };
    static const ContactRow rows[] = {
        { "Impacted Fields", "BR_contactFields", "BR_fields", "Broken References - Fields", K::fieldsFlat,
            "of fields affected by broken references" },
        { "Impacted Scripts", "BR_contactScripts", "BR_scripts", "Broken References - Scripts", K::scriptsFlat,
            "of scripts affected by broken references" },
        { "Impacted Layouts", "BR_contactLayouts", "BR_layouts", "Broken References - Layouts", K::layoutsFlat,
            "of layouts affected by broken references" },
        { "Impacted Layout Objects", "BR_contactLayoutObjects", "BR_layoutObjects",
            "Broken References - Layout Objects", K::layoutObjectsFlat,
            "of layout objects affected by broken references" },
        { "Impacted Custom Functions", "BR_contactCustomFunctions", "BR_customFunctions",
            "Broken References - Custom Functions", K::customFunctions,
            "of custom functions affected by broken references" },
        { "Impacted Privilege Sets", "BR_contactAccessPrivileges", "BR_privilegeSets",
            "Broken References - Privilege Sets", K::privilegeSets, "of privilege sets affected by broken references" },
        { "Impacted Custom Menus", "BR_contactCustomMenus", "BR_menus", "Broken References - Custom Menus",
            K::customMenus, "of custom menus affected by broken references" },
    };

    const QString help = QStringLiteral(
        "Code that touches broken references will either break or perform inconsistently.  They should be repaired "
        "or removed.");
    auto block = std::make_shared<Block>(QStringLiteral("Broken References"));
    block->rows.append(frame.countRow(QStringLiteral("Broken References"), QStringLiteral("BR_brokenReferences"),
        QStringLiteral("Broken References"), K::brokenReferences, help, QStringLiteral("broken references per file")));
    for (const ContactRow &row : rows) {
        block->rows.append(frame.percentRow(indentSpaces + QString::fromLatin1(row.title), QString::fromLatin1(row.key),
            QString::fromLatin1(row.itemName), row.query, QString::fromLatin1(row.denominatorKey), help,
            QString::fromLatin1(row.label)));
    }
    block->rows.append(frame.countRow(indentSpaces + QStringLiteral("Other Impacted Elements"),
        QStringLiteral("BR_contactOther"), QStringLiteral("Broken References - Other"), K::references, help,
        QStringLiteral("other elements touched by broken references per file")));
    return block;
}

} // namespace vantrel
