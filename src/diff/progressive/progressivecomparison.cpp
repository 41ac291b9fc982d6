/*
 * Reads the file lists of two DDR summaries and compares each modified database file's report with
 * every original report whose name matches without regard to case. Reports that cannot be used, or
 * two summaries that lead to one report, become file-level findings. runProgressiveComparison
 * makes one task per modified file and one per file without a partner, runs them through
 * Dispatch::concurrentForEach with the largest reports first, and has each task write into its own
 * slot, so the result follows summary order whatever order the tasks finish in. A ProgressiveTally
 * then folds the slots into issue lines, notes, unmatched-file findings and the per-side read
 * flags. findingsCSV writes any finding list as CSV through a column table such as
 * defaultFindingColumns.
 */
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
#include <QtCore/QSet>

#include <algorithm>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

// The area shown on every finding made by fileFinding, since those findings come from the file
// system and not from a report's content.
const QString kFileSystem = QStringLiteral("OS File System");

// Builds a finding about a whole file: no node on either side, only the file name, this fixed area
// and the message. The type defaults to MissingFile, and callers pass UnusableFile for reports
// that were refused.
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

// Gives nullopt both when the file cannot be opened and when it parses but its type is not
// Summary, so the caller cannot tell the two apart. A valid summary that lists no files gives an
// empty list, not nullopt.
std::optional<QList<ProgressiveFile>> readComparisonSummary(const QString &summaryPath, QStringList *issues)
{
    QFile file(summaryPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const XmlParseResult parsed = XmlDocument::parse(file.readAll());
    // The type is checked only once a document exists, so a parse failure and a wrong type both
    // end here.
    if (!parsed.document || xpathFirstStringValue(parsed.document->node(), "/FMPReport/@type") != u"Summary")
        return std::nullopt;
    QList<ProgressiveFile> files;
    for (const XMLFileDataPtr &record : summaryComparisonFiles(parsed.document->node(), summaryPath, issues))
        files.append({ record->fileName, record->fileLink, record->filePath });
    return files;
}

// Every original whose lower-cased name equals the modified one's forms a pair. One DiffProcessor
// gathers the findings of all pairs, so they come out in the originals' summary order. For
// example, modified "Sales" with originals "sales" at index 2 and "SALES" at index 5 gives
// matchedOriginals {2, 5}.
ProgressivePairResult processModifiedFile(const ProgressiveSnapshot &snapshot, qsizetype modifiedIndex)
{
    ProgressivePairResult result;
    const ProgressiveFile &modified = snapshot.modifiedFiles.at(modifiedIndex);
    qCDebug(lcDiff).noquote() << QStringLiteral("Starting processing of modified file: ") + modified.fileName;
    DiffProcessor processor;
    const QString modifiedName = modified.fileName.toLower();
    const QString originalFolder = summaryFolderOf(snapshot.originalSummaryPath);
    const QString modifiedFolder = summaryFolderOf(snapshot.modifiedSummaryPath);
    // Chooses which of the two messages below explains why both sides resolve to the same report.
    const bool sameSummary = isSameFile(snapshot.originalSummaryPath, snapshot.modifiedSummaryPath);
    for (qsizetype i = 0; i < snapshot.originalFiles.size(); ++i) {
        const ProgressiveFile &original = snapshot.originalFiles.at(i);
        if (original.fileName.toLower() != modifiedName)
            continue;
        qCDebug(lcDiff).noquote() << QStringLiteral("--found matching original file: ") + original.fileName;
        // Set before any report is loaded, so a pair whose report cannot be read still counts as
        // matched and neither file is later reported as having no partner.
        result.modifiedMatched = true;
        result.matchedOriginals.append(i);
        const std::optional<QString> originalPath = resolveReportPath(originalFolder, original.fileLink);
        const std::optional<QString> modifiedPath = resolveReportPath(modifiedFolder, modified.fileLink);
        // A link that does not resolve skips this check. When both paths are equal there is no
        // continue: the finding is added and the report is still compared with itself.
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
            // The jthread joins when the block ends, so both results are set before they are read
            // below. The original is read on the new thread while this thread reads the modified
            // one.
            std::jthread originalReader([&] { originalReport = loadReport(originalFolder, original); });
            modifiedReport = loadReport(modifiedFolder, modified);
        }
        // What the loader said of a report it read (in recovery mode) or
        // refused is said once per file, however many pairs read it.
        if (!originalReport.issue.isEmpty())
            result.originalLoadIssues.append({ i, originalReport.issue });
        if (!modifiedReport.issue.isEmpty() && !result.modifiedLoadIssues.contains(modifiedReport.issue))
            result.modifiedLoadIssues.append(modifiedReport.issue);
        // Combined over the pairs: one document read on a side is enough for that side to count as
        // read.
        result.originalRead = result.originalRead || originalReport.document.has_value();
        result.modifiedRead = result.modifiedRead || modifiedReport.document.has_value();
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
            // Skips the comparison. A finding has already been added for each side whose report
            // gave no document.
            continue;
        }
        processor.checkMatchingDocuments(*originalReport.document, *modifiedReport.document);
    }
    // Moved out, so the processor's list is left empty when the processor is destroyed.
    result.findings = std::move(processor.singleFileResultsArray);
    return result;
}

// Builds a set of lower-cased names for each side, then lists each side's indexes whose name is
// missing from the other side's set. Two originals that share a name are both paired, or both
// unpaired.
ProgressiveUnpairedFiles unpairedFiles(const ProgressiveSnapshot &snapshot)
{
    // Named as processModifiedFile pairs them: without regard to case.
    const auto namesOf = [](const QList<ProgressiveFile> &files) {
        QSet<QString> names;
        for (const ProgressiveFile &file : files)
            names.insert(file.fileName.toLower());
        return names;
    };
    const QSet<QString> originalNames = namesOf(snapshot.originalFiles);
    const QSet<QString> modifiedNames = namesOf(snapshot.modifiedFiles);
    ProgressiveUnpairedFiles unpaired;
    for (qsizetype i = 0; i < snapshot.originalFiles.size(); ++i) {
        if (!modifiedNames.contains(snapshot.originalFiles.at(i).fileName.toLower()))
            unpaired.originals.append(i);
    }
    for (qsizetype i = 0; i < snapshot.modifiedFiles.size(); ++i) {
        if (!originalNames.contains(snapshot.modifiedFiles.at(i).fileName.toLower()))
            unpaired.modifieds.append(i);
    }
    return unpaired;
}

ProgressiveUnpairedLoad loadUnpairedReport(const QString &summaryPath, const ProgressiveFile &file)
{
    // A file without a link is not read at all: the result has no issue and read stays false.
    if (file.fileLink.isEmpty())
        return {};
    const XMLDocumentReadResult read = loadReport(summaryFolderOf(summaryPath), file);
    return { read.issue, read.document.has_value() };
}

// QList::value gives false for an index past the end, so a flag list shorter than the file list
// reports the extra files as unmatched.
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
    // One slot per modified file. A slot still empty after the run means its task returned early
    // on cancel.
    std::vector<std::optional<ProgressivePairResult>> slots(static_cast<std::size_t>(count));
    // A task per modified file, then one per file without a partner, whose
    // report is read only for what its load says.
    struct Task {
        bool pair;
        bool original;
        qsizetype index;
        // The report's size in bytes, or 0 when the link does not resolve. It is used only to
        // order the tasks.
        qint64 size = 0;
    };
    std::vector<Task> tasks;
    const QString originalFolder = summaryFolderOf(snapshot.originalSummaryPath);
    const QString modifiedFolder = summaryFolderOf(snapshot.modifiedSummaryPath);
    const auto sizeOf = [](const QString &folder, const ProgressiveFile &file) {
        const auto path = resolveReportPath(folder, file.fileLink);
        return path ? QFileInfo(*path).size() : qint64(0);
    };
    for (qsizetype i = 0; i < count; ++i)
        tasks.push_back({ true, false, i, sizeOf(modifiedFolder, snapshot.modifiedFiles.at(i)) });
    const ProgressiveUnpairedFiles unpaired = unpairedFiles(snapshot);
    for (qsizetype i : unpaired.originals)
        tasks.push_back({ false, true, i, sizeOf(originalFolder, snapshot.originalFiles.at(i)) });
    for (qsizetype i : unpaired.modifieds)
        tasks.push_back({ false, false, i, sizeOf(modifiedFolder, snapshot.modifiedFiles.at(i)) });
    // Indexed by task index, not by file index. The slots of pair tasks stay empty.
    std::vector<std::optional<ProgressiveUnpairedLoad>> unpairedSlots(tasks.size());
    // Makes pairDone calls one at a time, even though pairs finish on several threads.
    QMutex handOver;
    // The largest reports first, so that no large one starts last; the
    // findings keep the summary's order.
    std::vector<std::size_t> order(tasks.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // The sort is stable, so tasks of equal size (for example, unresolved links at 0) keep their
    // creation order, with pairs first. Sizes [10, 40, 0, 40] give the order [1, 3, 0, 2].
    std::stable_sort(
        order.begin(), order.end(), [&tasks](std::size_t a, std::size_t b) { return tasks[a].size > tasks[b].size; });
    Dispatch::concurrentForEach(tasks.size(), [&](std::size_t k) {
        const std::size_t t = order[k];
        const Task &task = tasks[t];
        // Checked only as a task starts; a task that is already running finishes and hands over
        // its result.
        if (cancel && cancel->load())
            return;
        if (!task.pair) {
            unpairedSlots[t] = task.original
                ? loadUnpairedReport(snapshot.originalSummaryPath, snapshot.originalFiles.at(task.index))
                : loadUnpairedReport(snapshot.modifiedSummaryPath, snapshot.modifiedFiles.at(task.index));
            return;
        }
        ProgressivePairResult pair = processModifiedFile(snapshot, task.index);
        if (pairDone) {
            QMutexLocker locker(&handOver);
            pairDone(pair.findings);
        }
        // Each task writes only the element of its own file, so the order of the final results
        // does not depend on which task finishes first.
        slots[static_cast<std::size_t>(task.index)] = std::move(pair);
    });
    ProgressiveRunResult run;
    ProgressiveTally tally(snapshot);
    // Folded in the modified summary's order, which gives the same finding order on every run.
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
    // Unpaired loads are added after every pair, in task order. Their issue lines are placed by
    // index inside the tally.
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        if (unpairedSlots[t])
            tally.addUnpairedLoad(tasks[t].original, tasks[t].index, *unpairedSlots[t]);
    }
    run.cancelled = tally.cancelled();
    run.issues = tally.issues();
    run.notes = tally.notes(snapshot);
    // The unmatched-file findings come after every pair's findings.
    run.findings += tally.closingFindings(snapshot);
    run.originalReportRead = tally.reportRead(true);
    run.modifiedReportRead = tally.reportRead(false);
    return run;
}

// Each key is what BrokenNodeMatch::valueForKey is asked for to fill that column.
QList<FindingColumn> defaultFindingColumns()
{
    return {
        { QStringLiteral("File"), QStringLiteral("messageFile") },
        { QStringLiteral("Area"), QStringLiteral("messageInterface") },
        { QStringLiteral("Location"), QStringLiteral("messageLocation") },
        { QStringLiteral("Difference"), QStringLiteral("messageText") },
    };
}

// Fields are looked up through valueForKey in column order. An empty finding list gives the header
// line alone; two columns and three findings give four lines.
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
