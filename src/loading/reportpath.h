#pragma once

#include "model/xmlfiledata.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vantrel {

// The folder that holds the summary file (its path without the last component).
QString summaryFolderOf(const QString &summaryPath);

// The summary folder and the link with every ".//" removed, joined as the
// summary states it, without any check. For issue lines only.
QString joinedReportPath(const QString &summaryFolder, const QString &link);

// The report path of a summary link: every ".//" removed, the rest taken
// relative to the summary folder and normalised. None when the result would
// not lie strictly inside that folder (an absolute link, ".." escaping it, or
// nothing left of the link), or when an existing path leads out of it through
// a symbolic link (real paths compared); such a report is treated as missing.
std::optional<QString> resolveReportPath(const QString &summaryFolder, const QString &link);

// One file reached by two paths (a link, "." or ".." in one of them): real
// paths compared, or the absolute paths when the first does not exist.
bool isSameFile(const QString &first, const QString &second);

// The records of a summary with each report once: a record whose link leads
// to the same report as an earlier record's (real paths compared) is left
// out, and an issue line naming both is added to `issues`.
XMLFileDataList withoutRepeatedReports(
    const XMLFileDataList &records, const QString &summaryFolder, QStringList *issues);

} // namespace vantrel
