/*
 * Loads the report of each distinct record on worker tasks and gathers the issues met: run and
 * runAndWait both hand each record from distinctFiles to importFile, which loads the document
 * through loadXMLDocument, stores the report's size and builds a relationship map when the record
 * has none. Issue lines and failure reasons go into hash tables under m_issueMutex, because tasks
 * add them at the same time. The records themselves are written without a lock, so each may get
 * only one task. importXMLIssueLog puts the lines back in record order.
 */
#include "loading/ddrbatchimporter.h"

#include "graph/relationshipmapbuilder.h"
#include "loading/reportfile.h"
#include "loading/reportpath.h"
#include "loading/xmldocumentreader.h"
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
    // Identity is the record's pointer, so two separate records with equal contents are both
    // loaded; null entries are dropped.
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
    // Each task and the notify block hold a shared pointer, so the importer outlives the caller's
    // reference until the completion has run.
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
    // Returns only after every index has run, which is why the lambda may capture the local list
    // by reference.
    Dispatch::concurrentForEach(std::size_t(files.size()), [&](std::size_t i) { importFile(files[qsizetype(i)]); });
}

QString DDRBatchImporter::importXMLIssueLog() const
{
    QStringList lines;
    {
        QMutexLocker locker(&m_issueMutex);
        // Lines follow the record list, not the order issues arrived in, so the log is the same
        // however the tasks finished; a record listed twice adds its lines once.
        for (const XMLFileDataPtr &file : distinctFiles())
            lines += m_fileIssues.value(file.get());
        lines += m_otherIssues;
    }
    return lines.join(QLatin1Char('\r'));
}

void DDRBatchImporter::appendFileIssue(const XMLFileData *file, const QString &issue)
{
    // Empty lines are dropped, so callers may pass a read's issue without checking it.
    if (issue.isEmpty())
        return;
    // A deep copy: sharing the caller's buffer would let its release on the
    // worker thread race with a later read here.
    const QString copy(issue.constData(), issue.size());
    QMutexLocker locker(&m_issueMutex);
    if (file)
        m_fileIssues[file].append(copy);
    else
        m_otherIssues.append(copy);
}

XMLFileLoadReasons DDRBatchImporter::loadReasons() const
{
    QMutexLocker locker(&m_issueMutex);
    return m_reasons;
}

QStringList DDRBatchImporter::fileIssues(const XMLFileData *file) const
{
    QMutexLocker locker(&m_issueMutex);
    return m_fileIssues.value(file);
}

void DDRBatchImporter::appendImportIssue(const QString &issue)
{
    appendFileIssue(nullptr, issue);
}

std::optional<QString> DDRBatchImporter::reportPath(const XMLFileData &file) const
{
    return resolveReportPath(summaryFolderOf(fileFolderTargetPath), file.fileLink);
}

std::optional<XmlDocument> DDRBatchImporter::loadXMLDocument(const XMLFileDataPtr &file, QString *reason)
{
    // An existing document is returned without touching disk or filing an issue, and `reason` is
    // left as it was.
    if (file->xmlDocument)
        return file->xmlDocument;
    // A comparison takes only what loading takes: a summary or another XML
    // file linked as a report is refused, as the window's import refuses it.
    XMLDocumentReadResult read = readLinkedReport(summaryFolderOf(fileFolderTargetPath), file->fileName, file->fileLink);
    appendFileIssue(file.get(), read.issue);
    if (reason)
        *reason = read.reason;
    return std::move(read.document);
}

void DDRBatchImporter::importFile(const XMLFileDataPtr &file)
{
    QString reason;
    std::optional<XmlDocument> document = loadXMLDocument(file, &reason);
    if (!document) {
        qCInfo(lcImport).noquote() << QStringLiteral("Poorly formed or missing file - ") + file->fileName;
        // A failed load leaves the record without a document; the reason is stored under the lock
        // because other tasks write m_reasons at the same time.
        file->xmlDocument.reset();
        QMutexLocker locker(&m_issueMutex);
        m_reasons.insert(file.get(), reason);
        return;
    }
    const std::optional<QString> path = reportPath(*file);
    // The size is 0 when the record's report path cannot be resolved.
    file->byteSize = path ? qint64(fileSizeAtPath(*path)) : 0;
    // A map already built is kept; only a missing one or the shared empty map is replaced.
    if (!file->tableOccurrenceRelationshipMap || file->tableOccurrenceRelationshipMap == emptyRelationshipMap())
        file->tableOccurrenceRelationshipMap = buildRelationshipMap(*document);
    file->xmlDocument = std::move(document);
}

} // namespace vantrel
