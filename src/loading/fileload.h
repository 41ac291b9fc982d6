#pragma once

#include "model/browseritem.h"
#include "model/xmlfiledata.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace vantrel {

class QueryController;

// The summary's grand-totals entry: a File element with neither link nor path.
bool isGrandTotalsEntry(const XMLFileData &record);
// The records that stand for database files (grand-totals entries left out).
qsizetype databaseFileCount(const XMLFileDataList &records);

// "3.0 MB": the size in mebibytes as the shortest text that reads back as
// the same 32-bit float.
QString fileSizeText(qint64 byteSize);

struct FileLoadOutcome {
    BrowserItemPtr item;
    QStringList issues;
};

// One file of an import, on a worker thread: reads and parses its report,
// builds its relationship map and makes its browser item (file, damaged file
// or grand totals). Writes only `record`; never throws.
FileLoadOutcome loadOneFile(XMLFileData &record, const QString &summaryFolder,
                            const std::weak_ptr<QueryController> &queryController);

} // namespace vantrel
