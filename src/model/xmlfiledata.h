#pragma once

#include "model/relationshipmap.h"
#include "model/browseritem.h"
#include "model/xmldocument.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace vantrel {

// The program's record of one database file of a DDR: where its report lies,
// the counts the summary states for it and, once loaded, its parsed report,
// size and relationship map. During a load each record is written by exactly
// one task; afterwards it is only read.
class XMLFileData
{
public:
    static std::shared_ptr<XMLFileData> create() { return std::make_shared<XMLFileData>(); }

    QString fileName;
    QString filePath; // as the summary records it; only marks the grand-totals entry
    QString fileLink; // relative to the summary's folder, normally ".//Name_fmp12.xml"
    // Absent while not loaded or when the report could not be read; an empty
    // document for the grand-totals entry.
    std::optional<XmlDocument> xmlDocument;
    // Replaced whole, never changed in place.
    TableOccurrenceRelationshipMapPtr tableOccurrenceRelationshipMap = emptyRelationshipMap();
    // The fourteen FILE_...Count values exactly as the summary spells them.
    DetailData detailData;
    qint64 byteSize = 0;
    // The 0-based position of the record's File element in its summary; tells
    // apart, deterministically, two files of one summary that share a name.
    int summaryOrdinal = 0;
};

using XMLFileDataPtr = std::shared_ptr<XMLFileData>;
using XMLFileDataList = QList<XMLFileDataPtr>;

// One record per "File" element at any depth below `summary`, in document
// order. Never fails; no File element gives an empty list.
XMLFileDataList xmlFileDataListFromSummary(const XmlNode &summary);

// The sum of the values under `key` that are whole base-10 integers (optional
// sign, digits only); other values and absent keys add nothing.
qint64 detailDataTotal(const XMLFileDataList &files, const QString &key);

} // namespace vantrel
