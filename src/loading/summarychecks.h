#pragma once

#include "model/browseritem.h"
#include "model/xmldocument.h"
#include "model/xmlfiledata.h"

#include <QtCore/QString>

namespace vantrel {

// True when "/FMPReport/@type" is exactly "Summary".
bool isValidSummaryFile(const XmlNode &summary);
// True for the newer grammar's root, a FMDynamicTemplate with a version.
bool isXMLv2File(const XmlNode &summary);
// True when the major number of the version text ("11.0v3") reads as an
// integer below 12; a version that does not read warns of nothing.
bool isVersionBefore12(const QString &version);

// "<summary file name> ISSUE: The summary lists no database files: <path>"
QString summaryListsNoFilesIssueLine(const QString &summaryPath);

// The SUMMARY_ facts of the root item.
DetailData summaryDetailData(const XmlNode &summary);
// For each key of the first database file's counts, the total over every
// database file; the grand-totals entry is not added in again.
DetailData grandTotalsDetailData(const XMLFileDataList &records);

} // namespace vantrel
