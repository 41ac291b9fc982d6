/*
 * Looks up entries in a file's relationship map by exact text match and provides a shared empty
 * map. Both lookups scan the whole list in map order and log their progress to the import
 * category. The empty map is a single instance that every caller shares.
 */
#include "model/relationshipmap.h"

#include "platform/logging.h"

namespace vantrel {

QStringList TableOccurrenceRelationshipMap::findFileReferences(const QString &link) const
{
    QStringList names;
    // Returns early on an empty list, before logging anything.
    if (fileReferenceMapArray.isEmpty())
        return names;
    qCDebug(lcImport).noquote() << QStringLiteral("     Looking for FileReferences -> ") + link + QStringLiteral(" in ")
            + QString::number(fileReferenceMapArray.size()) + QStringLiteral(" item array");
    // A file reference names the bare report file; the summary link carries ".//".
    for (const FileReferenceMapItem &item : fileReferenceMapArray) {
        qCDebug(lcImport).noquote() << QStringLiteral("      ") + item.link;
        // Matching is exact and case-sensitive after prefixing. For example, the item link
        // Sales_fmp12.xml matches the link .//Sales_fmp12.xml but not .//sales_fmp12.xml.
        if (QStringLiteral(".//") + item.link == link)
            names.append(item.name);
    }
    return names;
}

QStringList TableOccurrenceRelationshipMap::findTableOccurrences(const QString &baseTable, const QString &fileRef) const
{
    qCDebug(lcImport).noquote() << QStringLiteral("     Looking for TOs -> ") + baseTable + QStringLiteral(" in ")
            + QString::number(tableOccurrenceMapArray.size()) + QStringLiteral(" item array");
    QStringList names;
    for (const TableOccurrenceMapItem &item : tableOccurrenceMapArray) {
        // Both fields must match exactly. An empty fileRef matches only items whose fileRef is
        // also empty, which are the local table occurrences.
        if (item.baseTable == baseTable && item.fileRef == fileRef)
            names.append(item.toName);
    }
    return names;
}

TableOccurrenceRelationshipMapPtr emptyRelationshipMap()
{
    // A function-local static is built once, with thread-safe initialization, so every call
    // returns the same pointer to one shared map.
    static const TableOccurrenceRelationshipMapPtr empty = std::make_shared<const TableOccurrenceRelationshipMap>();
    return empty;
}

} // namespace vantrel
