/*
 * Builds one browser item per table occurrence in the report's relationship graph, with its detail
 * data filled at once. The detail data includes how many layouts and relationship sides name the
 * occurrence and, for remote occurrences, the database file their file reference links to. Both
 * counts are built once, before the loop, and are keyed by occurrence name.
 */
#include "query/querycontroller.h"

#include "model/descendantelements.h"
#include "model/xpathhelpers.h"

#include <QtCore/QHash>

namespace vantrel {

namespace {

using NameCounts = QHash<QString, int>;

// Counts nodes by their name attribute, so nodes sharing a name add to one count.
void countNames(NameCounts &counts, const XmlNodeList &nodes)
{
    for (const XmlNode &node : nodes)
        ++counts[attributeValue(node, "name")];
}

// The name of the database file behind a file reference's link.
QString databaseFileNameFromLink(QString link)
{
    // Replaces every "_fmp12.xml" in the link with ".fmp12"; for example, "file:Sales_fmp12.xml"
    // becomes "file:Sales.fmp12". An empty link stays empty.
    return link.replace(QLatin1String("_fmp12.xml"), QLatin1String(".fmp12"));
}

} // namespace

BrowserItemList QueryController::buildBrowserItemListForTableOccurrences(const XmlNode &node)
{
    const XmlNodeList tableOccurrences = xpathNodes(node, "/FMPReport/File/RelationshipGraph/TableList/Table");

    // Read once per call, so each table occurrence costs two look-ups.
    NameCounts layoutTables;
    // Layout tables and occurrences are matched by name only, so occurrences that share a name
    // also share both counts.
    countNames(layoutTables, childrenNamed(catalogLayouts(node), "Table"));
    NameCounts relationshipSides;
    countNames(relationshipSides,
        xpathNodes(node, "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/LeftTable"));
    // A relationship whose left and right side are the same occurrence counts twice for it.
    countNames(relationshipSides,
        xpathNodes(node, "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/RightTable"));

    // With no occurrences, a single placeholder item is returned.
    if (tableOccurrences.isEmpty())
        return { noFoundItemsBrowserItem() };

    const std::weak_ptr<QueryController> self = weak_from_this();
    BrowserItemList items;
    items.reserve(tableOccurrences.size());
    for (const XmlNode &table : tableOccurrences) {
        const QString name = attributeValue(table, "name");
        auto item = BrowserItem::create(name, XMLQueryType::tableOccurrence, table, self);

        const QString fileRefName = xpathFirstStringValue(table, "./FileReference/@name");
        const QString fileRefID = xpathFirstStringValue(table, "./FileReference/@id");
        // A local table occurrence has no file reference to look up.
        QString link;
        // An occurrence counts as remote only when its FileReference name is non-empty. The link
        // is looked up by both id and name, so a reference whose id does not match gives an empty
        // remote file.
        if (!fileRefName.isEmpty()) {
            link = xpathFirstStringValue(table,
                QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog/FileReference[@id=")
                    + xpathLiteral(fileRefID) + QStringLiteral(" and @name=") + xpathLiteral(fileRefName)
                    + QStringLiteral("]/@link"));
        }

        item->setDetailData({
            { QStringLiteral("COMMON_FMPID"), attributeValue(table, "id") },
            { QStringLiteral("TABLEOCCURRENCE_LayoutCount"), QString::number(layoutTables.value(name)) },
            { QStringLiteral("TABLEOCCURRENCE_BaseTable"), attributeValue(table, "baseTable") },
            { QStringLiteral("TABLEOCCURRENCE_Color"), attributeValue(table, "color") },
            { QStringLiteral("TABLEOCCURRENCE_RelationshipCount"), QString::number(relationshipSides.value(name)) },
            { QStringLiteral("TABLEOCCURRENCE_Remote"),
                fileRefName.isEmpty() ? QStringLiteral("False") : QStringLiteral("True") },
            { QStringLiteral("TABLEOCCURRENCE_RemoteFile"), databaseFileNameFromLink(link) },
        });
        // Children are built eagerly, and detailsPulled records that the item needs no further
        // detail pass.
        item->setChildren(childrenForBrowserItem(table, XMLQueryType::tableOccurrence));
        item->detailsPulled = true;
        items.append(item);
    }
    return items;
}

} // namespace vantrel
