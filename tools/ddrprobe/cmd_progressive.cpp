#include "probe.h"

#include "diff/progressive/progressivecomparison.h"
#include "export/atomicwrite.h"
#include "headlessimport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

// progressive ORIGINAL_SUMMARY MODIFIED_SUMMARY [--csv OUT]: compares the two
// DDRs file by file and catalog by catalog; prints every finding as JSON, and
// with --csv writes them as the window's CSV export would. The issues (what
// reading a summary said: a report listed a second time, a summary that lists
// no database file; what the loader said of a report read or refused; each
// pair that could not be compared) and the notes are listed and go to
// standard error too, as the section comparison's are; a side that lists
// nothing or of which no report could be read, or a pair left out, makes the
// exit status 1, as there.
int progressiveCommand(const QStringList &args)
{
    if (args.size() != 2 && !(args.size() == 4 && args.at(2) == u"--csv"))
        return fail(QStringLiteral("usage: progressive ORIGINAL_SUMMARY MODIFIED_SUMMARY [--csv OUT]"));
    ProgressiveSnapshot snapshot;
    snapshot.originalSummaryPath = args.at(0);
    snapshot.modifiedSummaryPath = args.at(1);
    const auto originals = readComparisonSummary(args.at(0), &snapshot.originalSummaryIssues);
    if (!originals)
        return fail(QStringLiteral("not a DDR summary: ") + args.at(0));
    const auto modifieds = readComparisonSummary(args.at(1), &snapshot.modifiedSummaryIssues);
    if (!modifieds)
        return fail(QStringLiteral("not a DDR summary: ") + args.at(1));
    snapshot.originalFiles = *originals;
    snapshot.modifiedFiles = *modifieds;

    const ProgressiveRunResult run = runProgressiveComparison(snapshot);
    // A report read in recovery mode, or listed a second time, is said but
    // the run is whole unless no report of a side could be read (a side that
    // lists nothing among them), or a pair was left out.
    const bool whole = run.notCompared.isEmpty() && run.originalReportRead && run.modifiedReportRead;
    QStringList issues = run.issues;
    issues += run.notes;
    printIssueLines(issues);
    if (args.size() == 4) {
        const QString csv = findingsCSV(run.findings, defaultFindingColumns());
        if (const std::optional<FileWriteError> error = writeFileAtomically(args.at(3), csv.toUtf8()))
            return fail(QStringLiteral("could not write ") + args.at(3) + QStringLiteral(": ") + error->description);
    }
    QJsonArray findings;
    for (const BrokenNodeMatchPtr &finding : run.findings) {
        findings.append(QJsonObject {
            { QStringLiteral("type"), xmlNodeMismatchTypeName(finding->mismatchType()) },
            { QStringLiteral("file"), finding->messageFile },
            { QStringLiteral("interface"), finding->messageInterface },
            { QStringLiteral("location"), finding->messageLocation },
            { QStringLiteral("text"), finding->messageText },
        });
    }
    printJson(QJsonObject { { QStringLiteral("count"), findings.size() }, { QStringLiteral("findings"), findings },
        { QStringLiteral("issues"), QJsonArray::fromStringList(issues) } });
    return whole ? 0 : 1;
}

const CommandRegistration registration("progressive",
    "ORIGINAL_SUMMARY MODIFIED_SUMMARY [--csv OUT]   compare two DDRs file by file, catalog by catalog",
    progressiveCommand);

} // namespace

} // namespace vantrel::probe
