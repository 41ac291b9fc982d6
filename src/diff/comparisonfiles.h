#pragma once

#include "model/xmlfiledata.h"

#include <QtCore/QString>

#include <optional>

namespace vantrel {

// The database files of one DDR summary with their reports loaded, for a
// comparison: the summary is read and checked, and every file it lists is
// loaded by the batch importer (in parallel; a file that cannot be read keeps
// no document). None, with the reason in `error`, when the summary cannot be
// read or is no summary. Blocks until every report is loaded.
std::optional<XMLFileDataList> loadComparisonFiles(const QString &summaryPath, QString *error = nullptr);

} // namespace vantrel
