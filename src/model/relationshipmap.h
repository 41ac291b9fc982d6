#pragma once

#include "model/xmldocument.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace vantrel {

class TableOccurrenceIndex;

// One table occurrence of the relationship graph ("Table" under TableList).
struct TableOccurrenceMapItem {
    QString toName;
    QString baseTable;
    QString fileRef;   // empty for a local table occurrence
    QString fileRefID;
};

// One relationship ("Relationship" under RelationshipList) with both sides.
struct RelationshipMapItem {
    QString leftTOName;
    bool leftCreate = false;
    bool leftDelete = false;
    bool leftSort = false;
    QString rightTOName;
    bool rightCreate = false;
    bool rightDelete = false;
    bool rightSort = false;
    qint64 predicateCount = 0;
};

// One external data source ("FileReference" under ExternalDataSourcesCatalog).
struct FileReferenceMapItem {
    QString name;
    QString link; // the referenced report's bare file name, e.g. Sales_fmp12.xml
    QString id;
    QString pathList;
};

// The digest of one file's relationship graph and external data sources.
// Lists are in document order. Built once and then only read (it is shared as
// a pointer to const), so any thread may read it without locking.
class TableOccurrenceRelationshipMap
{
public:
    QList<TableOccurrenceMapItem> tableOccurrenceMapArray;
    QList<RelationshipMapItem> relationshipMapArray;
    QList<FileReferenceMapItem> fileReferenceMapArray;
    // The same report's elements by name, for detail data; null in a map
    // made without a document.
    std::shared_ptr<const TableOccurrenceIndex> tableOccurrenceIndex;

    // The names of the file references pointing at the report whose summary
    // link is `link` (".//" + report file name), in map order, repeats kept.
    QStringList findFileReferences(const QString &link) const;
    // The names of the table occurrences of `baseTable` seen through
    // `fileRef` (empty text: the local ones), in map order.
    QStringList findTableOccurrences(const QString &baseTable, const QString &fileRef) const;
};

using TableOccurrenceRelationshipMapPtr = std::shared_ptr<const TableOccurrenceRelationshipMap>;

// A shared, empty map: what a record holds before (or instead of) a build.
TableOccurrenceRelationshipMapPtr emptyRelationshipMap();

} // namespace vantrel
