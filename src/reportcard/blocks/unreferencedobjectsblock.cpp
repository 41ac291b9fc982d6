// Two blocks over the solution-wide analyses the basic counts ran: the
// Unreferenced Objects and the Potential Indirection Sources.
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

using namespace reportcard;

ReportCardAggregator::BlockPtr ReportCardAggregator::generateUnreferencedObjectsBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    struct Kind {
        const char *key;
        XMLQueryType query;
        const char *title; // also the item name after "Unreferenced "
        const char *label;
    };
    // In the order the combined list joins them; the rows come in another.
    static const Kind kinds[] = {
        { "UNREF_fields", K::unreferencedObjects_Fields, "Fields", "fields" },
        { "UNREF_tableOccurrences", K::unreferencedObjects_TOs, "Table Occurrences", "table occurrences" },
        { "UNREF_customFunctions", K::unreferencedObjects_CustomFunctions, "Custom Functions", "custom functions" },
        { "UNREF_valueLists", K::unreferencedObjects_ValueLists, "Value Lists", "value lists" },
        { "UNREF_layouts", K::unreferencedObjects_Layouts, "Layouts", "layouts" },
        { "UNREF_scripts", K::unreferencedObjects_Scripts, "Scripts", "scripts" },
    };
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        BrowserItemList combined;
        for (const Kind &kind : kinds) {
            const BrowserItemList found = resultsFor(kind.query, datum);
            datum.keyValueStore.insert(QString::fromLatin1(kind.key), found);
            combined += found;
        }
        datum.keyValueStore.insert(QStringLiteral("UNREF_combo"), combined);
        tagDatumItems(datum);
    });

    const QString help = QStringLiteral(
        "Unreferenced objects provide an expression for deprecated code still present in a system.  Before deleting "
        "unreferenced objects, always bear in mind it is often possible to use an object through indirection, without "
        "generating an valid, usable reference.");
    auto block = std::make_shared<Block>(QStringLiteral("Unreferenced Objects"));
    block->rows.append(frame.countRow(QStringLiteral("Unreferenced Objects"), QStringLiteral("UNREF_combo"),
        QStringLiteral("Unreferenced Objects"), K::unreferencedObjects, help,
        QStringLiteral("unreferenced objects per file")));
    for (const int index : { 0, 5, 4, 2, 3, 1 }) {
        const Kind &kind = kinds[index];
        const QString title = QString::fromLatin1(kind.title);
        block->rows.append(frame.percentRow(indentSpaces + title, QString::fromLatin1(kind.key),
            QStringLiteral("Unreferenced ") + title, kind.query, QStringLiteral("UNREF_combo"), help,
            QStringLiteral("of unreferenced objects are ") + QString::fromLatin1(kind.label)));
    }
    return block;
}

ReportCardAggregator::BlockPtr ReportCardAggregator::generateIndirectionSourcesBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        BrowserItemList sources;
        for (const BrowserItemPtr &category : resultsFor(K::indirectionSources, datum)) {
            if (category->name == u"All Indirection Sources" || category->children.isEmpty()
                || category->children.first()->code == K::nothingfoundindicator)
                continue;
            sources += category->children;
        }
        datum.keyValueStore.insert(QStringLiteral("IS_indirectionSources"), sources);
        tagDatumItems(datum);
    });

    auto block = std::make_shared<Block>(QStringLiteral("Potential Indirection Sources"));
    block->rows.append(frame.countRow(QStringLiteral("Indirection Sources"), QStringLiteral("IS_indirectionSources"),
        QStringLiteral("Indirection Sources"), K::indirectionSources,
        QStringLiteral(
            "Indirection can be an extremely powerful tool, but has 2 potential issues.  One: it can cause a "
            "maintenance issue by referencing objects (Layouts, Fields, Table Occurrences, etc) without using a "
            "validated reference.  Renaming or reordering these objects may cause the indirection to break.  Two: It "
            "is difficult programatically to identify when indirection is explicitly occurring.  Here Vantrel collects "
            "information about calculation functions, script steps, and other items that can potentially cause an "
            "indirection issue."),
        QStringLiteral("potential indirection sources per file")));
    return block;
}

} // namespace vantrel
