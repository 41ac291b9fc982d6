/*
 * Builds a lookup map from a parsed DDR report's relationship graph and external data source
 * catalog, and answers name queries over it. buildRelationshipMap reads three XPath node lists in
 * document order: table occurrences, relationships and file references. It appends one item per
 * node to the matching array, then attaches a TableOccurrenceIndex built from the same document.
 * The two find methods are linear scans that return every match in array order.
 * emptyRelationshipMap hands out one shared, immutable empty map.
 */
#include "loading/relationshipmap.h"

#include "loading/tableoccurrenceindex.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"

namespace vantrel {

// Returns the name of every catalog entry whose link, with ".//" put in front, equals `link`
// exactly. Duplicates are kept, so two entries with link "Sales.xml" both match ".//Sales.xml" and
// give two names.
QStringList TableOccurrenceRelationshipMap::findFileReferences(const QString &link) const
{
    QStringList names;
    // Returning here on an empty catalog skips the trace line as well as the scan.
    if (fileReferenceMapArray.isEmpty())
        return names;
    qCDebug(lcImport).noquote() << QStringLiteral("     Looking for FileReferences -> ") + link + QStringLiteral(" in ")
                                       + QString::number(fileReferenceMapArray.size()) + QStringLiteral(" item array");
    // A file reference names the bare report file; the summary link carries ".//".
    for (const FileReferenceMapItem &item : fileReferenceMapArray) {
        qCDebug(lcImport).noquote() << QStringLiteral("      ") + item.link;
        // The comparison is case-sensitive. A `link` without the leading ".//" never matches.
        if (QStringLiteral(".//") + item.link == link)
            names.append(item.name);
    }
    return names;
}

// Both the base table and the file reference name must be equal, so an occurrence of the same base
// table in another file is not returned.
QStringList TableOccurrenceRelationshipMap::findTableOccurrences(const QString &baseTable, const QString &fileRef) const
{
    qCDebug(lcImport).noquote() << QStringLiteral("     Looking for TOs -> ") + baseTable + QStringLiteral(" in ")
                                       + QString::number(tableOccurrenceMapArray.size()) + QStringLiteral(" item array");
    QStringList names;
    for (const TableOccurrenceMapItem &item : tableOccurrenceMapArray) {
        if (item.baseTable == baseTable && item.fileRef == fileRef)
            names.append(item.toName);
    }
    return names;
}

TableOccurrenceRelationshipMapPtr emptyRelationshipMap()
{
    // A function-local static is initialised once, in a thread-safe way, so every caller gets the
    // same pointer. It points to const, so no caller can fill it.
    static const TableOccurrenceRelationshipMapPtr empty = std::make_shared<const TableOccurrenceRelationshipMap>();
    return empty;
}

// The lookups compare only baseTable and fileRef. The FileReference values come from the first
// such child of the Table element.
TableOccurrenceMapItem buildTableOccurrenceMapItem(const XmlNode &table)
{
    TableOccurrenceMapItem item;
    item.toName = attributeValue(table, "name");
    item.baseTable = attributeValue(table, "baseTable");
    item.fileRef = xpathFirstStringValue(table, "./FileReference/@name");
    item.fileRefID = xpathFirstStringValue(table, "./FileReference/@id");
    return item;
}

namespace {

// One side of a relationship: its occurrence name and three flags.
struct SideFlags {
    QString name;
    bool create = false;
    bool remove = false;
    bool sort = false;
};

// When the side element is missing, the name stays empty and all flags stay false. Each flag is
// true only for the exact text "True", so "true" reads as false.
SideFlags readSide(const XmlNode &relationship, const char *sideExpression)
{
    SideFlags side;
    const XmlNode node = xpathFirstNode(relationship, sideExpression);
    if (node.isNull())
        return side;
    const QString trueText = QStringLiteral("True");
    side.name = attributeValue(node, "name");
    side.create = attributeValue(node, "cascadeCreate") == trueText;
    side.remove = attributeValue(node, "cascadeDelete") == trueText;
    // The sort flag comes from a SortList child's value attribute, not from an attribute of the
    // side element itself.
    side.sort = xpathFirstStringValue(node, "./SortList/@value") == trueText;
    return side;
}

} // namespace

RelationshipMapItem buildRelationshipMapItem(const XmlNode &relationship)
{
    RelationshipMapItem item;
    const SideFlags left = readSide(relationship, "./LeftTable");
    item.leftTOName = left.name;
    item.leftCreate = left.create;
    item.leftDelete = left.remove;
    item.leftSort = left.sort;
    const SideFlags right = readSide(relationship, "./RightTable");
    item.rightTOName = right.name;
    item.rightCreate = right.create;
    item.rightDelete = right.remove;
    item.rightSort = right.sort;
    // This counts the JoinPredicate elements, so a relationship without any gives 0.
    item.predicateCount = xpathNodes(relationship, "./JoinPredicateList/JoinPredicate").size();
    return item;
}

TableOccurrenceRelationshipMapPtr buildRelationshipMap(const XmlDocument &document)
{
    auto map = std::make_shared<TableOccurrenceRelationshipMap>();
    // A null document gives a fresh empty map, not the shared one from emptyRelationshipMap.
    if (document.isNull())
        return map;
    const XmlNode root = document.node();
    for (const XmlNode &table : xpathNodes(root, "/FMPReport/File/RelationshipGraph/TableList/Table"))
        map->tableOccurrenceMapArray.append(buildTableOccurrenceMapItem(table));
    for (const XmlNode &relationship : xpathNodes(root, "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship"))
        map->relationshipMapArray.append(buildRelationshipMapItem(relationship));
    for (const XmlNode &reference : xpathNodes(root, "/FMPReport/File/ExternalDataSourcesCatalog/FileReference")) {
        FileReferenceMapItem item;
        item.name = attributeValue(reference, "name");
        item.link = attributeValue(reference, "link");
        item.id = attributeValue(reference, "id");
        item.pathList = attributeValue(reference, "pathList");
        map->fileReferenceMapArray.append(std::move(item));
    }
    // The index is built from the whole document on its own, not from the arrays filled above.
    map->tableOccurrenceIndex = TableOccurrenceIndex::build(document);
    return map;
}

} // namespace vantrel
