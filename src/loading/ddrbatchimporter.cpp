#include "loading/ddrbatchimporter.h"

#include "graph/relationshipmapbuilder.h"
#include "loading/reportfile.h"
#include "loading/reportpath.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QMutexLocker>
#include <QtCore/QSet>

namespace vantrel {

std::shared_ptr<DDRBatchImporter> DDRBatchImporter::create()
{
    return std::make_shared<DDRBatchImporter>();
}

XMLFileDataList DDRBatchImporter::distinctFiles() const
{
    // Each task writes its record unguarded, so no record may get two tasks.
    XMLFileDataList files;
    QSet<const XMLFileData *> seen;
    for (const XMLFileDataPtr &file : xmlFileDataArrayToImport) {
        if (file && !seen.contains(file.get())) {
            seen.insert(file.get());
            files.append(file);
        }
    }
    return files;
}

void DDRBatchImporter::run(std::function<void()> completion)
{
    DispatchGroup group;
    const std::shared_ptr<DDRBatchImporter> self = shared_from_this();
    for (const XMLFileDataPtr &file : distinctFiles())
        group.async([self, file] { self->importFile(file); });
    group.notify([self, completion = std::move(completion)] {
        if (completion)
            completion();
    });
}

void DDRBatchImporter::runAndWait()
{
    const XMLFileDataList files = distinctFiles();
    Dispatch::concurrentForEach(std::size_t(files.size()), [&](std::size_t i) { importFile(files[qsizetype(i)]); });
}

QString DDRBatchImporter::importXMLIssueLog() const
{
    QMutexLocker locker(&m_issueMutex);
    return m_importXMLIssueLog;
}

void DDRBatchImporter::appendImportIssue(const QString &issue)
{
    if (issue.isEmpty())
        return;
    QMutexLocker locker(&m_issueMutex);
    if (!m_importXMLIssueLog.isEmpty())
        m_importXMLIssueLog += QLatin1Char('\r');
    // A deep copy: sharing the caller's buffer would let its release on the
    // worker thread race with a later append here.
    m_importXMLIssueLog.append(issue.constData(), issue.size());
}

std::optional<QString> DDRBatchImporter::reportPath(const XMLFileData &file) const
{
    return resolveReportPath(summaryFolderOf(fileFolderTargetPath), file.fileLink);
}

std::optional<XmlDocument> DDRBatchImporter::readXMLDocument(const QString &path)
{
    ReportReadResult read = readReportFile(path);
    appendImportIssue(read.issue);
    // A comparison takes only what loading takes: a summary or another XML
    // file linked as a report is refused, as the window's import refuses it.
    if (read.document) {
        const QString problem = reportShapeProblem(*read.document);
        if (!problem.isEmpty()) {
            appendImportIssue(reportShapeIssueLine(path, problem));
            return std::nullopt;
        }
    }
    return std::move(read.document);
}

std::optional<XmlDocument> DDRBatchImporter::loadXMLDocument(const XMLFileDataPtr &file)
{
    if (file->xmlDocument)
        return file->xmlDocument;
    const std::optional<QString> path = reportPath(*file);
    if (!path) {
        appendImportIssue(reportIssueLine(joinedReportPath(summaryFolderOf(fileFolderTargetPath), file->fileLink)));
        return std::nullopt;
    }
    return readXMLDocument(*path);
}

void DDRBatchImporter::importFile(const XMLFileDataPtr &file)
{
    std::optional<XmlDocument> document = loadXMLDocument(file);
    if (!document) {
        qCInfo(lcImport).noquote() << QStringLiteral("Poorly formed or missing file - ") + file->fileName;
        file->xmlDocument.reset();
        return;
    }
    const std::optional<QString> path = reportPath(*file);
    file->byteSize = path ? qint64(fileSizeAtPath(*path)) : 0;
    if (!file->tableOccurrenceRelationshipMap || file->tableOccurrenceRelationshipMap == emptyRelationshipMap())
        file->tableOccurrenceRelationshipMap = buildRelationshipMap(*document);
    file->xmlDocument = std::move(document);
}

} // namespace vantrel
