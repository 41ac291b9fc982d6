#pragma once

#include "diff/diffcomparisonitem.h"
#include "loading/ddrbatchimporter.h"
#include "model/xmldocument.h"
#include "model/xmlfiledata.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace vantrel {

// The database files of one DDR summary with their reports loaded, for a
// comparison: the summary is read and checked, and every file it lists is
// loaded by the batch importer (in parallel; a file that cannot be read keeps
// no document, its issue line goes to `issues` in the summary's order of
// files and its reason to `reasons`). None, with the reason in `error`, when
// the summary cannot be read or is no summary. Blocks until every report is
// loaded.
std::optional<XMLFileDataList> loadComparisonFiles(const QString &summaryPath, QString *error = nullptr,
    QStringList *issues = nullptr, XMLFileLoadReasons *reasons = nullptr);

// The database files a read summary lists, for a comparison: each report once
// (see withoutRepeatedReports), the summary's own issue lines appended to
// `issues`: a line for each report listed a second time, then one for a
// summary that lists no database files. Every comparison says these lines
// of a side before what the loads of its reports said.
XMLFileDataList summaryComparisonFiles(const XmlNode &summary, const QString &summaryPath, QStringList *issues);

// Why a comparison left a file out: "The modified report of file 'X' could
// not be used: <reason>", the reason as the loader's issue line words it
// ("File is a DDR summary, not a report of a database file"); "... could not
// be read" when no reason is known. `side` is "original" or "modified".
QString unusableReportText(const char *side, const QString &fileName, const QString &reason);
// That text closed by "; the file pair was not compared.": what both
// comparisons say of a pair they left out.
QString notComparedText(const char *side, const QString &fileName, const QString &reason);
// "'X' ISSUE: " and the same text, the pair's issue line in both comparisons.
QString notComparedIssueLine(const char *side, const QString &fileName, const QString &reason);

// "The original and the modified summary are the same file, so every file is
// compared with itself.  Choose the summary of another DDR for one side."
QString sameSummaryText();
// "No differences were found between the compared file pairs.": what both
// comparisons say of a whole run that found nothing.
QString noDifferencesText();

// What the loads of one side said, by record: why a file kept no document,
// and the issue lines of each file that has any (a report read in recovery
// mode, or refused), joined by carriage returns.
struct ComparisonLoadNotes {
    XMLFileLoadReasons reasons;
    XMLFileLoadReasons issues;
};

// Loads the reports of a summary's records on the global pool and returns at
// once. Each parsed report is attached to its record (document and size) on
// the main thread, so a window never sees a record change under it;
// `progress(done, total)` follows each file, and `completion` runs once on
// the main thread after the last (queued at once for an empty list), with
// what the loads said.
void loadComparisonReports(const XMLFileDataList &files, const QString &summaryPath,
    std::function<void(int done, int total)> progress, std::function<void(const ComparisonLoadNotes &)> completion);

// The issue lines of the records in their order, each record once.
QStringList loadIssueLines(const XMLFileDataList &records, const XMLFileLoadReasons &issues);
// The issue lines of the records of compared pairs, originals first, each
// side in the order of the pairs, each record once; each side's summary lines
// (see summaryComparisonFiles) open that side's.
QStringList comparedFilesIssueLines(const QList<DiffComparisonItem> &pairs, const XMLFileLoadReasons &issues,
    const QStringList &originalSummaryIssues = {}, const QStringList &modifiedSummaryIssues = {});

} // namespace vantrel
