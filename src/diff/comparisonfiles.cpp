/*
 * Reads a DDR summary into the list of database files a comparison works on, loads their reports,
 * and words the issue lines and notes that both comparisons show. loadComparisonFiles blocks: it
 * validates the summary, drops repeated reports through summaryComparisonFiles, and then runs the
 * batch importer to completion. loadComparisonReports instead loads on a dispatch group and hands
 * each result back to the main thread, where the record is updated and counted. The text helpers
 * nest, each adding to the one before it, and loadIssueLines and comparedFilesIssueLines flatten
 * the per-record issue map into ordered lines.
 */
#include "diff/comparisonfiles.h"

#include "loading/fileload.h"
#include "loading/reportfile.h"
#include "loading/reportpath.h"
#include "loading/summarychecks.h"
#include "loading/xmldocumentreader.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QSet>

namespace vantrel {

XMLFileDataList summaryComparisonFiles(const XmlNode &summary, const QString &summaryPath, QStringList *issues)
{
    // Collects one line for each report that the summary lists a second time.
    QStringList repeated;
    XMLFileDataList files
        = withoutRepeatedReports(xmlFileDataListFromSummary(summary), summaryFolderOf(summaryPath), &repeated);
    // Without an issues list the summary's lines are dropped, but the files are still returned.
    if (issues) {
        issues->append(repeated);
        // The count is taken after repeats are removed, so the no-files line always follows the
        // repeat lines.
        if (databaseFileCount(files) == 0)
            issues->append(summaryListsNoFilesIssueLine(summaryPath));
    }
    return files;
}

QString unusableReportText(const char *side, const QString &fileName, const QString &reason)
{
    const QString opening = QStringLiteral("The ") + QLatin1String(side) + QStringLiteral(" report of file '")
        + issueQuote(fileName) + u'\'';
    // An empty reason means none was recorded, so the shorter "could not be read" wording is used
    // instead of quoting an empty reason.
    if (reason.isEmpty())
        return opening + QStringLiteral(" could not be read");
    return opening + QStringLiteral(" could not be used: ") + issueQuote(reason);
}

QString notComparedText(const char *side, const QString &fileName, const QString &reason)
{
    return unusableReportText(side, fileName, reason) + QStringLiteral("; the file pair was not compared.");
}

QString notComparedIssueLine(const char *side, const QString &fileName, const QString &reason)
{
    return issueQuote(fileName) + QStringLiteral(" ISSUE: ") + notComparedText(side, fileName, reason);
}

QString sameSummaryText()
{
    return QStringLiteral("The original and the modified summary are the same file, so every file is compared with "
                          "itself.  Choose the summary of another DDR for one side.");
}

QString noDifferencesText() { return QStringLiteral("No differences were found between the compared file pairs."); }

std::optional<XMLFileDataList> loadComparisonFiles(
    const QString &summaryPath, QString *error, QStringList *issues, XMLFileLoadReasons *reasons)
{
    const XMLDocumentReadResult summary = readXMLDocument(summaryPath);
    if (!summary.document || !isValidSummaryFile(summary.document->node())) {
        if (error)
            *error = QStringLiteral("The provided file is not a valid FileMaker DDR Summary.xml file.");
        return std::nullopt;
    }
    XMLFileDataList files = summaryComparisonFiles(summary.document->node(), summaryPath, issues);
    auto importer = DDRBatchImporter::create();
    importer->xmlFileDataArrayToImport = files;
    importer->fileFolderTargetPath = summaryPath;
    // runAndWait blocks until every listed file has been loaded, so the returned records already
    // hold their documents or lack them.
    importer->runAndWait();
    // The lines follow the summary's order of files, the same on every run.
    if (issues && !importer->importXMLIssueLog().isEmpty())
        issues->append(importer->importXMLIssueLog().split(QLatin1Char('\r')));
    if (reasons)
        reasons->insert(importer->loadReasons());
    return files;
}

void loadComparisonReports(const XMLFileDataList &files, const QString &summaryPath,
    std::function<void(int done, int total)> progress, std::function<void(const ComparisonLoadNotes &)> completion)
{
    auto importer = DDRBatchImporter::create();
    importer->fileFolderTargetPath = summaryPath;
    XMLFileDataList distinct;
    // Records are de-duplicated by pointer and null entries are skipped, so a record shared by
    // several pairs is loaded once and counted once in total.
    QSet<const XMLFileData *> seen;
    for (const XMLFileDataPtr &file : files) {
        if (file && !seen.contains(file.get())) {
            seen.insert(file.get());
            distinct.append(file);
        }
    }
    const int total = int(distinct.size());
    // done and notes are shared between the tasks and their main-thread hops; they are only read
    // and written inside the hops, which run on the main thread.
    auto done = std::make_shared<int>(0);
    auto notes = std::make_shared<ComparisonLoadNotes>();
    DispatchGroup group;
    for (const XMLFileDataPtr &file : std::as_const(distinct)) {
        // The task reads the record's fields, which only the main thread
        // writes, and only after this task's hop.
        group.async([importer, file, progress, done, notes, total] {
            QString reason;
            std::optional<XmlDocument> document = importer->loadXMLDocument(file, &reason);
            const QString issues = importer->fileIssues(file.get()).join(QLatin1Char('\r'));
            qint64 size = 0;
            if (document) {
                const std::optional<QString> path = importer->reportPath(*file);
                // The size is that of the report file on disk; it is zero when no path is known or
                // the load failed.
                size = path ? qint64(fileSizeAtPath(*path)) : 0;
            } else {
                qCInfo(lcImport).noquote() << QStringLiteral("Poorly formed or missing file - ") + file->fileName;
            }
            Dispatch::runOnMain(
                [file, document = std::move(document), reason, issues, size, progress, done, notes, total]() mutable {
                if (!document)
                    notes->reasons.insert(file.get(), reason);
                if (!issues.isEmpty())
                    notes->issues.insert(file.get(), issues);
                file->xmlDocument = std::move(document);
                file->byteSize = size;
                // done is counted only on the main thread, so progress sees 1, 2, … total in
                // order, and total counts distinct records.
                ++*done;
                if (progress)
                    progress(*done, total);
            });
        });
    }
    // importer is captured so that it stays alive until the group has finished; completion
    // receives the notes gathered by the hops.
    group.notify([importer, notes, completion = std::move(completion)] {
        if (completion)
            completion(*notes);
    });
}

QStringList loadIssueLines(const XMLFileDataList &records, const XMLFileLoadReasons &issues)
{
    QStringList lines;
    QSet<const XMLFileData *> said;
    for (const XMLFileDataPtr &record : records) {
        // A record that appears in several pairs contributes its lines once, at its first
        // position.
        if (!record || said.contains(record.get()))
            continue;
        said.insert(record.get());
        const QString text = issues.value(record.get());
        if (!text.isEmpty())
            lines += text.split(QLatin1Char('\r'));
    }
    return lines;
}

QStringList comparedFilesIssueLines(const QList<DiffComparisonItem> &pairs, const XMLFileLoadReasons &issues,
    const QStringList &originalSummaryIssues, const QStringList &modifiedSummaryIssues)
{
    QStringList lines;
    // Two passes, originals first: each side's summary lines open that side's section, followed by
    // the load lines of its records in pair order.
    for (const bool original : { true, false }) {
        XMLFileDataList records;
        for (const DiffComparisonItem &pair : pairs)
            records.append(original ? pair.xmlFileDataOriginal : pair.xmlFileDataModified);
        lines += original ? originalSummaryIssues : modifiedSummaryIssues;
        lines += loadIssueLines(records, issues);
    }
    return lines;
}

} // namespace vantrel
