#pragma once

#include "diff/progressive/brokennodematch.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <utility>

namespace vantrel {

// One database file of a chosen summary, as the progressive comparison keeps
// it: the File element's name, link and path (empty when missing).
struct ProgressiveFile {
    QString fileName;
    QString fileLink;
    QString filePath;
};

// What a run reads, taken whole at its start so that choosing another
// summary during a run changes nothing of it. The summary lines of a side are
// what reading its summary said (see readComparisonSummary); the run says
// them first among the side's lines.
struct ProgressiveSnapshot {
    QString originalSummaryPath;
    QString modifiedSummaryPath;
    QList<ProgressiveFile> originalFiles;
    QList<ProgressiveFile> modifiedFiles;
    QStringList originalSummaryIssues;
    QStringList modifiedSummaryIssues;
};

// Reads a summary for a comparison: its database files in document order,
// each report once, or none when the file cannot be read or is not a DDR
// summary ("/FMPReport/@type" = "Summary"). The summary's own issue lines (a
// report listed a second time, a summary that lists no database files) go to
// `issues`, in the section comparison's words (see summaryComparisonFiles).
std::optional<QList<ProgressiveFile>> readComparisonSummary(
    const QString &summaryPath, QStringList *issues = nullptr);

// The outcome of one modified file: its findings in report order, and which
// files found a partner.
struct ProgressivePairResult {
    BrokenNodeMatchList findings;
    bool modifiedMatched = false;
    QList<qsizetype> matchedOriginals;
    // The issue line of each pair left out because a report could not be
    // used (see notComparedIssueLine).
    QStringList notCompared;
    // The loader's issue lines of the reports read for these pairs: a report
    // read in recovery mode, or refused. The originals' with their index in
    // their summary.
    QList<std::pair<qsizetype, QString>> originalLoadIssues;
    QStringList modifiedLoadIssues;
    // Whether an original report of these pairs, and the modified one, gave
    // a document.
    bool originalRead = false;
    bool modifiedRead = false;
};

// Compares one modified file with every original file of the same name
// (compared without regard to case), each pair by its own catalog walk. A
// report that cannot be used gives a finding that says why, as do two
// summaries that lead to one report file.
ProgressivePairResult processModifiedFile(const ProgressiveSnapshot &snapshot, qsizetype modifiedIndex);

// The files of each side that no file of the other side has the name of (see
// processModifiedFile), by their index in their summary, in summary order.
struct ProgressiveUnpairedFiles {
    QList<qsizetype> originals;
    QList<qsizetype> modifieds;
};
ProgressiveUnpairedFiles unpairedFiles(const ProgressiveSnapshot &snapshot);

// The load of a file without a partner, whose report is read only to learn
// what loading says of it, never compared: the loader's issue line (a report
// read in recovery mode, refused, or not there) and whether it gave a
// document. A file without a link (the summary's grand totals) is not read.
struct ProgressiveUnpairedLoad {
    QString issue;
    bool read = false;
};
ProgressiveUnpairedLoad loadUnpairedReport(const QString &summaryPath, const ProgressiveFile &file);

// The findings for files without a partner: originals first, then modified
// files, each in summary order.
BrokenNodeMatchList unmatchedFileFindings(
    const ProgressiveSnapshot &snapshot, const QList<bool> &originalMatched, const QList<bool> &modifiedMatched);

// Compares every modified file in parallel, and reads the reports of the
// files without a partner beside them (see loadUnpairedReport). `pairDone`
// (optional) is called once per modified file as it finishes, one call at a
// time, with its findings; the result holds every finding in the modified
// summary's file order (the same on every run), then the unmatched-file
// findings. A cancel request keeps files not yet started from starting;
// those files are then neither compared nor reported as unmatched, and
// `cancelled` says so.
struct ProgressiveRunResult {
    BrokenNodeMatchList findings;
    bool cancelled = false;
    // The issue lines of the file pairs that could not be compared, in the
    // order of the findings: the comparison is not whole.
    QStringList notCompared;
    // Every issue line of the run, as the section comparison orders its own:
    // the original summary's lines and the loader's lines of the original
    // reports in summary order, then the same of the modified side, then the
    // pairs not compared.
    QStringList issues;
    // What leaves the run whole but is said: the same summary on both sides.
    QStringList notes;
    // Whether any report of each side gave a document: a side of which none
    // did leaves nothing to compare, which the section comparison fails on.
    bool originalReportRead = false;
    bool modifiedReportRead = false;
};
ProgressiveRunResult runProgressiveComparison(const ProgressiveSnapshot &snapshot,
    const std::atomic<bool> *cancel = nullptr, const std::function<void(const BrokenNodeMatchList &)> &pairDone = {});

// The results table's columns, in order: title and finding key.
struct FindingColumn {
    QString title;
    QString key;
};
QList<FindingColumn> defaultFindingColumns();

// The findings as CSV: a header line of the column titles, then a line per
// finding; every field quoted, inner quotes doubled, carriage returns turned
// into vertical tabs; each line ends with a carriage return alone.
QString findingsCSV(const BrokenNodeMatchList &findings, const QList<FindingColumn> &columns);

} // namespace vantrel
