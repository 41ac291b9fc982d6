#pragma once

#include "query/querycontroller.h"

#include <QtCore/QString>

namespace vantrel::test {

// A DDR loaded headless into a fresh QueryController: every report of the
// summary parsed (in summary order), relationship maps built, components
// prepared. Files whose report is missing keep no document.
QueryControllerPtr loadDDRIntoController(const QString &summaryPath);

// The bundled sample DDR (examples/Sample/Summary.xml).
QString sampleSummaryPath();

// The loaded file of that name, or none.
XMLFileDataPtr loadedFile(const QueryControllerPtr &controller, const QString &fileName);

} // namespace vantrel::test
