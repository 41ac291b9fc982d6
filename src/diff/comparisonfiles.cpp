#include "diff/comparisonfiles.h"

#include "loading/ddrbatchimporter.h"
#include "loading/summarychecks.h"
#include "loading/xmldocumentreader.h"

namespace vantrel {

std::optional<XMLFileDataList> loadComparisonFiles(const QString &summaryPath, QString *error)
{
    const XMLDocumentReadResult summary = readXMLDocument(summaryPath);
    if (!summary.document || !isValidSummaryFile(summary.document->node())) {
        if (error)
            *error = QStringLiteral("The provided file is not a valid FileMaker DDR Summary.xml file.");
        return std::nullopt;
    }
    XMLFileDataList files = xmlFileDataListFromSummary(summary.document->node());
    auto importer = DDRBatchImporter::create();
    importer->xmlFileDataArrayToImport = files;
    importer->fileFolderTargetPath = summaryPath;
    importer->runAndWait();
    return files;
}

} // namespace vantrel
