#pragma once

#include "model/xmlfiledata.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace vantrel {

// The database files of one DDR summary with their reports loaded, for a
// comparison: the summary is read and checked, and every file it lists is
// loaded by the batch importer (in parallel; a file that cannot be read keeps
// no document, and the reason goes to `issues`). None, with the reason in
// `error`, when the summary cannot be read or is no summary. Blocks until
// every report is loaded.
std::optional<XMLFileDataList> loadComparisonFiles(
    const QString &summaryPath, QString *error = nullptr, QStringList *issues = nullptr);

// Loads the reports of a summary's records on the global pool and returns at
// once. Each parsed report is attached to its record (document and size) on
// the main thread, so a window never sees a record change under it;
// `progress(done, total)` follows each file, and `completion` runs once on
// the main thread after the last (queued at once for an empty list). A file
// that cannot be read keeps no document.
void loadComparisonReports(const XMLFileDataList &files, const QString &summaryPath,
    std::function<void(int done, int total)> progress, std::function<void()> completion);

} // namespace vantrel
