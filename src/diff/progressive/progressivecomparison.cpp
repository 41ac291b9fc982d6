#include "diff/progressive/progressivecomparison.h"

#include "diff/comparisonfiles.h"
#include "diff/progressive/diffprocessor.h"
#include "diff/progressive/progressiverun.h"
#include "export/csvline.h"
#include "loading/reportfile.h"
#include "loading/reportpath.h"
#include "loading/xmldocumentreader.h"
#include "model/xmlfiledata.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <algorithm>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

const QString kFileSystem = QStringLiteral("OS File System");

BrokenNodeMatchPtr fileFinding(
    const QString &fileName, const QString &message, XMLNodeMismatchType type = XMLNodeMismatchType::MissingFile)
{
    BrokenNodeMatchPtr finding = makeFinding({}, {}, type, message);
    finding->messageFile = fileName;
    finding->messageInterface = kFileSystem;
    return finding;
}

// The report of one side as loading takes it; without a document, the reason
// (the link leaves the summary's folder, the report cannot be read or parsed,
// or it is not a database file's report).
XMLDocumentReadResult loadReport(const QString &summaryFolder, const ProgressiveFile &file)
{
    return readLinkedReport(summaryFolder, file.fileName, file.fileLink);
}

} // namespace

std::optional<QList<ProgressiveFile>> readComparisonSummary(const QString &summaryPath)
{
    QFile file(summaryPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const XmlParseResult parsed = XmlDocument::parse(file.readAll());
    if (!parsed.document || xpathFirstStringValue(parsed.document->node(), "/FMPReport/@type") != u"Summary")
        return std::nullopt;
    QList<ProgressiveFile> files;
    for (const XMLFileDataPtr &record : xmlFileDataListFromSummary(parsed.document->node()))
        files.append({ record->fileName, record->fileLink, record->filePath });
    return files;
}

ProgressivePairResult processModifiedFile(const ProgressiveSnapshot &snapshot, qsizetype modifiedIndex)
{
    ProgressivePairResult result;
    const ProgressiveFile &modified = snapshot.modifiedFiles.at(modifiedIndex);
    qCDebug(lcDiff).noquote() << QStringLiteral("Starting processing of modified file: ") + modified.fileName;
    DiffProcessor processor;
    const QString modifiedName = modified.fileName.toLower();
    const QString originalFolder = summaryFolderOf(snapshot.originalSummaryPath);
    const QString modifiedFolder = summaryFolderOf(snapshot.modifiedSummaryPath);
    const bool sameSummary = isSameFile(snapshot.originalSummaryPath, snapshot.modifiedSummaryPath);
    for (qsizetype i = 0; i < snapshot.originalFiles.size(); ++i) {
        const ProgressiveFile &original = snapshot.originalFiles.at(i);
        if (original.fileName.toLower() != modifiedName)
            continue;
        qCDebug(lcDiff).noquote() << QStringLiteral("--found matching original file: ") + original.fileName;
        result.modifiedMatched = true;
        result.matchedOriginals.append(i);
        const std::optional<QString> originalPath = resolveReportPath(originalFolder, original.fileLink);
        const std::optional<QString> modifiedPath = resolveReportPath(modifiedFolder, modified.fileLink);
        if (originalPath && modifiedPath && *originalPath == *modifiedPath)
            processor.singleFileResultsArray.append(fileFinding(original.fileName,
                sameSummary ? QStringLiteral("The original and the modified summary are the same file, so file '")
                        + original.fileName
                        + QStringLiteral("' is compared with itself.  Choose the summary of another DDR for one side.")
                            : QStringLiteral("While the summary files are different, they both point to the same "
                                             "backing DDR file specific to file '")
                        + original.fileName
                        + QStringLiteral("'.  You should export your 2 DDRs to different folders to resolve.")));
        // The two reports are read at once: the largest pair is the last to finish.
        XMLDocumentReadResult originalReport;
        XMLDocumentReadResult modifiedReport;
        {
            std::jthread originalReader([&] { originalReport = loadReport(originalFolder, original); });
            modifiedReport = loadReport(modifiedFolder, modified);
        }
        // What the loader said of a report it read (in recovery mode) or
        // refused is said once per file, however many pairs read it.
        if (!originalReport.issue.isEmpty())
            result.originalLoadIssues.append({ i, originalReport.issue });
        if (!modifiedReport.issue.isEmpty() && !result.modifiedLoadIssues.contains(modifiedReport.issue))
            result.modifiedLoadIssues.append(modifiedReport.issue);
        if (!originalReport.document || !modifiedReport.document) {
            // A pair that cannot be compared is said, with the reason, not
            // skipped in silence.
            const auto leftOut = [&](const char *side, const QString &fileName, const XMLDocumentReadResult &read) {
                result.notCompared.append(notComparedIssueLine(side, fileName, read.reason));
                // Only a report that could not be opened is missing; one that
                // was refused (not a report, not XML, linked from outside the
                // summary's folder) cannot be used.
                const auto type = read.reason == reportUnreadableReason() ? XMLNodeMismatchType::MissingFile
                                                                          : XMLNodeMismatchType::UnusableFile;
                processor.singleFileResultsArray.append(
                    fileFinding(fileName, notComparedText(side, fileName, read.reason), type));
            };
            if (!originalReport.document)
                leftOut("original", original.fileName, originalReport);
            if (!modifiedReport.document)
                leftOut("modified", modified.fileName, modifiedReport);
            continue;
        }
        processor.checkMatchingDocuments(*originalReport.document, *modifiedReport.document);
    }
    result.findings = std::move(processor.singleFileResultsArray);
    return result;
}

BrokenNodeMatchList unmatchedFileFindings(
    const ProgressiveSnapshot &snapshot, const QList<bool> &originalMatched, const QList<bool> &modifiedMatched)
{
    BrokenNodeMatchList findings;
    for (qsizetype i = 0; i < snapshot.originalFiles.size(); ++i) {
        if (!originalMatched.value(i))
            findings.append(fileFinding(snapshot.originalFiles.at(i).fileName,
                QStringLiteral("Original file '") + snapshot.originalFiles.at(i).fileName
                    + QStringLiteral("' has no matching Modified file.")));
    }
    for (qsizetype i = 0; i < snapshot.modifiedFiles.size(); ++i) {
        if (!modifiedMatched.value(i))
            findings.append(fileFinding(snapshot.modifiedFiles.at(i).fileName,
                QStringLiteral("Modified file '") + snapshot.modifiedFiles.at(i).fileName
                    + QStringLiteral("' has no matching Original file.")));
    }
    return findings;
}

ProgressiveRunResult runProgressiveComparison(const ProgressiveSnapshot &snapshot, const std::atomic<bool> *cancel,
    const std::function<void(const BrokenNodeMatchList &)> &pairDone)
{
    const qsizetype count = snapshot.modifiedFiles.size();
    std::vector<std::optional<ProgressivePairResult>> slots(static_cast<std::size_t>(count));
    QMutex handOver;
    // The largest reports first, so that no large pair starts last; the
    // findings keep the summary's order.
    std::vector<std::size_t> order(static_cast<std::size_t>(count));
    std::vector<qint64> sizes(order.size(), 0);
    const QString modifiedFolder = summaryFolderOf(snapshot.modifiedSummaryPath);
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        if (const auto path = resolveReportPath(modifiedFolder, snapshot.modifiedFiles.at(qsizetype(i)).fileLink))
            sizes[i] = QFileInfo(*path).size();
    }
    std::stable_sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    Dispatch::concurrentForEach(static_cast<std::size_t>(count), [&](std::size_t k) {
        const std::size_t i = order[k];
        if (cancel && cancel->load())
            return;
        ProgressivePairResult pair = processModifiedFile(snapshot, qsizetype(i));
        if (pairDone) {
            QMutexLocker locker(&handOver);
            pairDone(pair.findings);
        }
        slots[i] = std::move(pair);
    });
    ProgressiveRunResult run;
    ProgressiveTally tally(snapshot);
    for (qsizetype i = 0; i < count; ++i) {
        const auto &slot = slots[static_cast<std::size_t>(i)];
        if (!slot) {
            tally.addSkipped();
            continue;
        }
        run.findings += slot->findings;
        run.notCompared += slot->notCompared;
        tally.addPair(i, *slot);
    }
    run.cancelled = tally.cancelled();
    run.issues = tally.issues(snapshot);
    run.notes = tally.notes(snapshot);
    run.findings += tally.closingFindings(snapshot);
    return run;
}

QList<FindingColumn> defaultFindingColumns()
{
    return {
        { QStringLiteral("File"), QStringLiteral("messageFile") },
        { QStringLiteral("Area"), QStringLiteral("messageInterface") },
        { QStringLiteral("Location"), QStringLiteral("messageLocation") },
        { QStringLiteral("Difference"), QStringLiteral("messageText") },
    };
}

QString findingsCSV(const BrokenNodeMatchList &findings, const QList<FindingColumn> &columns)
{
    auto line = [](const QStringList &fields) {
        QString text;
        appendCSVLine(text, fields);
        return text;
    };
    QStringList titles;
    for (const FindingColumn &column : columns)
        titles.append(column.title);
    QString csv = line(titles);
    for (const BrokenNodeMatchPtr &finding : findings) {
        QStringList fields;
        for (const FindingColumn &column : columns)
            fields.append(finding->valueForKey(column.key));
        csv += line(fields);
    }
    return csv;
}

} // namespace vantrel
