/*
 * Builds a QueryController from a DDR summary on disk, so tests can work on a loaded document
 * without a window.
 */
#include "common/loadedddr.h"

#include "loading/ddrbatchimporter.h"
#include "model/xmlfiledata.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vantrel::test {

QueryControllerPtr loadDDRIntoController(const QString &summaryPath)
{
    auto controller = QueryController::create();
    QFile file(summaryPath);
    // A summary that cannot be opened or parsed gives an empty controller instead of a failure, so
    // the calling test's own checks report it.
    if (!file.open(QIODevice::ReadOnly))
        return controller;
    auto parsed = XmlDocument::parse(file.readAll());
    if (!parsed.ok())
        return controller;
    XMLFileDataList files = xmlFileDataListFromSummary(parsed.document->node());
    auto importer = DDRBatchImporter::create();
    importer->xmlFileDataArrayToImport = files;
    importer->fileFolderTargetPath = QFileInfo(summaryPath).absoluteFilePath();
    // runAndWait blocks until the import has finished, and only then is the controller handed the
    // file list.
    importer->runAndWait();
    controller->setXMLFileDataArray(files);
    return controller;
}

QString sampleSummaryPath()
{
    return QString::fromUtf8(VANTREL_SOURCE_DIR) + QStringLiteral("/examples/Sample/Summary.xml");
}

XMLFileDataPtr loadedFile(const QueryControllerPtr &controller, const QString &fileName)
{
    return controller->fileDataForName(fileName);
}

} // namespace vantrel::test
