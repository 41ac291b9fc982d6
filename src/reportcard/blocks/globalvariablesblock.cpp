// The Global Variables block: "$$" variables, their case variants, the places
// that touch them and which fields, scripts, layouts and so on those are.
#include "query/querycontroller.h"
#include "reportcard/reportcardaggregator.h"

#include <QtCore/QSet>

namespace vantrel {

namespace {

using K = XMLQueryType;
using Section = ReportCardAggregator::DatabaseSection;

const QString kGlobals = QStringLiteral("GLOB_globalVariables");

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateGlobalVariablesBlock(const XmlNodeList &nodes)
{
    BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList globals = resultsFor(K::globalVariables, datum);
        const BrowserItemList scripts = resultsFor(K::scriptsFlat, datum);
        const BrowserItemList fields = resultsFor(K::fieldsFlat, datum);
        const BrowserItemList functions = resultsFor(K::customFunctions, datum);
        const BrowserItemList layouts = resultsFor(K::layoutsFlat, datum);
        const BrowserItemList objects = resultsFor(K::layoutObjectsFlat, datum);
        const BrowserItemList menus = resultsFor(K::customMenus, datum);
        const BrowserItemList privilegeSets = resultsFor(K::privilegeSets, datum);

        BrowserItemList contactPoints;
        QMap<Section, XmlNodeList> owners;
        QMap<Section, QSet<XmlNode>> seen;
        for (Section section : databaseSectionArray)
            owners.insert(section, {});
        BrowserItemList inconsistent;
        for (const BrowserItemPtr &global : globals) {
            if (!global->detailData.value(QStringLiteral("GLOBALVARIABLE_NameCaseVariants")).isEmpty())
                inconsistent.append(global);
            const BrowserItemList points = withoutPlaceholder(global->children);
            contactPoints += points;
            for (const BrowserItemPtr &point : points) {
                if (!point->xmlNode)
                    continue;
                const auto [section, owner] = databaseSectionForNode(point->xmlNode);
                if (!seen[section].contains(owner)) {
                    seen[section].insert(owner);
                    owners[section].append(owner);
                }
            }
        }
        KeyValueStore &store = datum.keyValueStore;
        store.insert(kGlobals, globals);
        store.insert(QStringLiteral("GLOB_globalVariablesWithInconsistentCase"), inconsistent);
        store.insert(QStringLiteral("GLOB_scripts"), scripts);
        store.insert(QStringLiteral("GLOB_fields"), fields);
        store.insert(QStringLiteral("GLOB_customFunctions"), functions);
        store.insert(QStringLiteral("GLOB_layouts"), layouts);
        store.insert(QStringLiteral("GLOB_layoutObjects"), objects);
        store.insert(QStringLiteral("GLOB_menus"), menus);
        store.insert(QStringLiteral("GLOB_privilegeSets"), privilegeSets);
        store.insert(QStringLiteral("GLOB_contactPoints"), contactPoints);
        store.insert(QStringLiteral("GLOB_contactFields"), contactItemsForSection(fields, Section::field, owners));
        store.insert(QStringLiteral("GLOB_contactScripts"), contactItemsForSection(scripts, Section::script, owners));
        store.insert(QStringLiteral("GLOB_contactCustomFunctions"),
            contactItemsForSection(functions, Section::customFunction, owners));
        store.insert(QStringLiteral("GLOB_contactLayouts"), contactItemsForSection(layouts, Section::layout, owners));
        store.insert(QStringLiteral("GLOB_contactLayoutObjects"),
            contactItemsForSection(objects, Section::layoutObject, owners));
        store.insert(QStringLiteral("GLOB_contactCustomMenus"), contactItemsForSection(menus, Section::menu, owners));
        store.insert(QStringLiteral("GLOB_contactAccessPrivileges"),
            contactItemsForSection(privilegeSets, Section::accessPrivilege, owners));
        store.insert(QStringLiteral("GLOB_contactOther"),
            myQueryController ? myQueryController->browserItemsForReferenceNodes(owners.value(Section::undefined))
                              : BrowserItemList());
        tagDatumItems(datum);
    });

    if (!frame.severalFiles()) {
        for (const BrowserItemPtr &global : frame.merged(kGlobals))
            global->detailData.remove(QStringLiteral("AGGREGATE_FileName"));
    } else if (myQueryController) {
        // One item per name over the whole solution, so a name used in
        // several files counts once and the shares below stay within 100 %.
        frame.mergedStore.insert(
            kGlobals, withoutPlaceholder(myQueryController->usage().buildBrowserItemListForGlobalVariables(nodes)));
        BrowserItemList inconsistent;
        for (const BrowserItemPtr &global : frame.merged(kGlobals)) {
            if (!global->detailData.value(QStringLiteral("GLOBALVARIABLE_NameCaseVariants")).isEmpty())
                inconsistent.append(global);
        }
        frame.mergedStore.insert(QStringLiteral("GLOB_globalVariablesWithInconsistentCase"), inconsistent);
    }

    const QString I = indentSpaces;
    const QString touch = QStringLiteral(
        "The more places in the code that touch global variables, the harder it can be to trace certain kinds of "
        "functionality");
    auto block = std::make_shared<Block>(QStringLiteral("Global Variables"));
    QList<Row> &rows = block->rows;
    rows.append(frame.countRow(QStringLiteral("Global Variables"), kGlobals, QStringLiteral("Global Variables"),
        K::globalVariables,
        QStringLiteral("A high number of global variables can result in a system that is difficult to debug, as "
                       "tracing contact points (reads and edits) of global variables can be difficult."),
        QStringLiteral("global variables per file")));
    rows.append(frame.percentRow(I + QStringLiteral("with Inconsistent Case"),
        QStringLiteral("GLOB_globalVariablesWithInconsistentCase"),
        QStringLiteral("Global Variable Names with Inconsistent Case"), K::globalVariables, kGlobals,
        QStringLiteral("FileMaker is not case-sensitive for variable names, so $$VNAME, $$vname, and $$vName are all "
                       "treated the same. However, inconsistency in global variable names should generally be avoided "
                       "to aid long-term support and compliance with naming conventions."),
        QStringLiteral("of global variables are referenced with inconsistent case")));
    rows.append(frame.ratioRow(QStringLiteral("Contact Points"), QStringLiteral("GLOB_contactPoints"),
        QStringLiteral("Global Variable Contact Points"), K::references, kGlobals, touch,
        QStringLiteral("contact points per global variable")));
    struct Impact {
        const char *title;
        const char *id;
        const char *itemName;
        XMLQueryType kind;
        const char *denominator;
        const char *label;
    };
    static const Impact impacts[] = {
        { "Impacted Fields", "GLOB_contactFields", "Contact Points - Fields", K::fieldsFlat, "GLOB_fields",
            "of fields affected by global variables" },
        { "Impacted Scripts", "GLOB_contactScripts", "Contact Points - Scripts", K::scriptsFlat, "GLOB_scripts",
            "of scripts affected by global variables" },
        { "Impacted Layouts", "GLOB_contactLayouts", "Contact Points - Layouts", K::layoutsFlat, "GLOB_layouts",
            "of layouts affected by global variables" },
        { "Impacted Layout Objects", "GLOB_contactLayoutObjects", "Contact Points - Layout Objects",
            K::layoutObjectsFlat, "GLOB_layoutObjects", "of layout objects affected by global variables" },
        { "Impacted Custom Functions", "GLOB_contactCustomFunctions", "Contact Points - Custom Functions",
            K::customFunctions, "GLOB_customFunctions", "of custom functions affected by global variables" },
        { "Impacted Privilege Sets", "GLOB_contactAccessPrivileges", "Contact Points - Privilege Sets",
            K::privilegeSets, "GLOB_privilegeSets", "of privilege sets affected by global variables" },
        { "Impacted Custom Menus", "GLOB_contactCustomMenus", "Contact Points - Custom Menus", K::customMenus,
            "GLOB_menus", "of custom menus affected by global variables" },
    };
    for (const Impact &impact : impacts) {
        const QString id = QString::fromUtf8(impact.id);
        const QString help = id == u"GLOB_contactLayouts" ? touch
                + QStringLiteral(".  This is basically just the layouts themselves (primarily layout triggers).  "
                                 "Everything further down the hierarchy is covered by the Layout Objects below")
                                                          : touch;
        rows.append(frame.percentRow(I + QString::fromUtf8(impact.title), id, QString::fromUtf8(impact.itemName),
            impact.kind, QString::fromUtf8(impact.denominator), help, QString::fromUtf8(impact.label)));
    }
    rows.append(frame.countRow(I + QStringLiteral("Other Impacted Elements"), QStringLiteral("GLOB_contactOther"),
        QStringLiteral("Contact Points - Other"), K::references, touch + QLatin1Char('.'),
        QStringLiteral("other elements touched by global variables per file")));
    return block;
}

} // namespace vantrel
