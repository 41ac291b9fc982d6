#include "loading/relationshipmap.h"

namespace vantrel {

QStringList TableOccurrenceRelationshipMap::findFileReferences(const QString &) const
{
    return {};
}

QStringList TableOccurrenceRelationshipMap::findTableOccurrences(const QString &, const QString &) const
{
    return {};
}

TableOccurrenceRelationshipMapPtr emptyRelationshipMap()
{
    static const TableOccurrenceRelationshipMapPtr empty = std::make_shared<const TableOccurrenceRelationshipMap>();
    return empty;
}

TableOccurrenceMapItem buildTableOccurrenceMapItem(const XmlNode &)
{
    return {};
}

RelationshipMapItem buildRelationshipMapItem(const XmlNode &)
{
    return {};
}

TableOccurrenceRelationshipMapPtr buildRelationshipMap(const XmlDocument &)
{
    return std::make_shared<const TableOccurrenceRelationshipMap>();
}

} // namespace vantrel
