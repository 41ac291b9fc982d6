/*
 * Turns a parsed report into its relationship map: one item per Table of the relationship graph,
 * one per Relationship and one per FileReference of the external data source catalog, each read
 * from attributes by XPath, plus the name index built from the same document. buildRelationshipMap
 * drives the item builders, and readSide reads the left and the right table of a relationship
 * alike, so both sides fill matching fields. Missing nodes or attributes give empty names and
 * false flags, never an error.
 */
#include "graph/relationshipmapbuilder.h"

#include "graph/tableoccurrenceindex.h"
#include "model/xpathhelpers.h"

namespace vantrel {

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

struct SideFlags {
    QString name;
    bool create = false;
    bool remove = false;
    bool sort = false;
};

// With no such side element the defaults come back (empty name, every flag false), so a
// relationship lacking a side still yields an item. A flag is set only by the exact text "True";
// "true" or "1" leave it false.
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
    // The number of JoinPredicate children, e.g. a relationship that joins on two field pairs
    // gives 2.
    item.predicateCount = xpathNodes(relationship, "./JoinPredicateList/JoinPredicate").size();
    return item;
}

TableOccurrenceRelationshipMapPtr buildRelationshipMap(const XmlDocument &document)
{
    auto map = std::make_shared<TableOccurrenceRelationshipMap>();
    // A null document returns before any list is filled or the index is built, so callers get a
    // map pointer in every case.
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
    // The index reads the same document by name once more, so later lookups can use hash tables
    // instead of rerunning XPath queries.
    map->tableOccurrenceIndex = TableOccurrenceIndex::build(document);
    return map;
}

} // namespace vantrel
