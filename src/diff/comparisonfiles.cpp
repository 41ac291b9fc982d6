#include "diff/comparisonfiles.h"

#include "loading/ddrbatchimporter.h"
#include "loading/reportfile.h"
#include "loading/reportpath.h"
#include "loading/summarychecks.h"
#include "loading/xmldocumentreader.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QSet>

namespace vantrel {

std::optional<XMLFileDataList> loadComparisonFiles(const QString &summaryPath, QString *error, QStringList *issues)
{
    const XMLDocumentReadResult summary = readXMLDocument(summaryPath);
    if (!summary.document || !isValidSummaryFile(summary.document->node())) {
        if (error)
            *error = QStringLiteral("The provided file is not a valid FileMaker DDR Summary.xml file.");
        return std::nullopt;
    }
    QStringList repeated;
    XMLFileDataList files
        = withoutRepeatedReports(xmlFileDataListFromSummary(summary.document->node()), summaryFolderOf(summaryPath), &repeated);
    if (issues)
        issues->append(repeated);
    auto importer = DDRBatchImporter::create();
    importer->xmlFileDataArrayToImport = files;
    importer->fileFolderTargetPath = summaryPath;
    importer->runAndWait();
    if (issues && !importer->importXMLIssueLog().isEmpty()) {
        // The reports load in parallel: sorted, the lines come out the same
        // on every run.
        QStringList lines = importer->importXMLIssueLog().split(QLatin1Char('\r'));
        lines.sort();
        issues->append(lines);
    }
    return files;
}

void loadComparisonReports(const XMLFileDataList &files, const QString &summaryPath,
    std::function<void(int done, int total)> progress, std::function<void()> completion)
{
    auto importer = DDRBatchImporter::create();
    importer->fileFolderTargetPath = summaryPath;
    XMLFileDataList distinct;
    QSet<const XMLFileData *> seen;
    for (const XMLFileDataPtr &file : files) {
        if (file && !seen.contains(file.get())) {
            seen.insert(file.get());
            distinct.append(file);
        }
    }
    const int total = int(distinct.size());
    auto done = std::make_shared<int>(0);
    DispatchGroup group;
    for (const XMLFileDataPtr &file : std::as_const(distinct)) {
        // The task reads the record's fields, which only the main thread
        // writes, and only after this task's hop.
        group.async([importer, file, progress, done, total] {
            std::optional<XmlDocument> document = importer->loadXMLDocument(file);
            qint64 size = 0;
            if (document) {
                const std::optional<QString> path = importer->reportPath(*file);
                size = path ? qint64(fileSizeAtPath(*path)) : 0;
            } else {
                qCInfo(lcImport).noquote() << QStringLiteral("Poorly formed or missing file - ") + file->fileName;
            }
            Dispatch::runOnMain([file, document = std::move(document), size, progress, done, total]() mutable {
                file->xmlDocument = std::move(document);
                file->byteSize = size;
                ++*done;
                if (progress)
                    progress(*done, total);
            });
        });
    }
    group.notify([importer, completion = std::move(completion)] {
        if (completion)
            completion();
    });
}

} // namespace vantrel
