/*
 * Counts up the results of a progressive comparison and drives the version of it that runs in the
 * background. ProgressiveTally takes pair results, unpaired loads and skips, and from them gives
 * issue lines, notes, the unmatched-file findings and the counts; both runProgressiveComparison
 * and ProgressiveRun feed it. ProgressiveRun queues one task per modified file and one per file
 * without a partner on a DispatchGroup. Each task hands its result to the main thread through
 * Dispatch::runOnMain, where the tally is updated and the handlers are called, and the group's
 * notify calls finish once all tasks are done. Tasks hold only a weak pointer to the run, so
 * results that arrive after the run is gone are dropped.
 */
#include "diff/progressive/progressiverun.h"

#include "diff/comparisonfiles.h"
#include "loading/reportpath.h"
#include "platform/dispatch.h"

#include <QtCore/QObject>

namespace vantrel {

ProgressiveTally::ProgressiveTally(const ProgressiveSnapshot &snapshot)
    : m_originalMatched(snapshot.originalFiles.size(), false)
    , m_modifiedMatched(snapshot.modifiedFiles.size(), false)
    , m_originalSummaryIssues(snapshot.originalSummaryIssues)
    , m_modifiedSummaryIssues(snapshot.modifiedSummaryIssues)
{ }

void ProgressiveTally::addPair(qsizetype modifiedIndex, const ProgressivePairResult &pair)
{
    ++m_compared;
    // Indexes out of range are ignored instead of growing the flag list.
    if (modifiedIndex >= 0 && modifiedIndex < m_modifiedMatched.size())
        m_modifiedMatched[modifiedIndex] = pair.modifiedMatched;
    for (qsizetype original : pair.matchedOriginals) {
        if (original >= 0 && original < m_originalMatched.size())
            m_originalMatched[original] = true;
    }
    // If two modified files share a name, both read original 3 and bring the same line; it is kept
    // once.
    for (const auto &[original, line] : pair.originalLoadIssues) {
        QStringList &lines = m_originalLoadIssues[original];
        if (!lines.contains(line))
            lines.append(line);
    }
    // Kept by modified index, so issues() lists them in summary order whatever the arrival order.
    if (!pair.modifiedLoadIssues.isEmpty())
        m_modifiedLoadIssues.insert(modifiedIndex, pair.modifiedLoadIssues);
    if (!pair.notCompared.isEmpty())
        m_notCompared.insert(modifiedIndex, pair.notCompared);
    // Only the number of findings is kept; notes() uses it to decide on the no-differences note.
    m_findings += pair.findings.size();
    m_originalRead = m_originalRead || pair.originalRead;
    m_modifiedRead = m_modifiedRead || pair.modifiedRead;
}

void ProgressiveTally::addUnpairedLoad(bool original, qsizetype index, const ProgressiveUnpairedLoad &load)
{
    if (!load.issue.isEmpty())
        (original ? m_unpairedOriginalIssues : m_unpairedModifiedIssues).insert(index, load.issue);
    (original ? m_originalRead : m_modifiedRead) |= load.read;
}

QStringList ProgressiveTally::issues() const
{
    QMap<qsizetype, QStringList> originals = m_originalLoadIssues;
    QMap<qsizetype, QStringList> modifieds = m_modifiedLoadIssues;
    // A file without a partner is read by no pair: its own load's line takes
    // its place among the lines of its side.
    if (!cancelled()) {
        for (auto it = m_unpairedOriginalIssues.cbegin(); it != m_unpairedOriginalIssues.cend(); ++it)
            originals[it.key()].append(it.value());
        for (auto it = m_unpairedModifiedIssues.cbegin(); it != m_unpairedModifiedIssues.cend(); ++it)
            modifieds[it.key()].append(it.value());
    }
    // What reading a summary said is known before any pair runs, and is said
    // of a cancelled run too.
    QStringList lines = m_originalSummaryIssues;
    // QMap iterates in ascending key order, so the lines follow the summary's file order.
    for (const QStringList &part : std::as_const(originals))
        lines += part;
    lines += m_modifiedSummaryIssues;
    for (const QStringList &part : std::as_const(modifieds))
        lines += part;
    for (const QStringList &part : m_notCompared)
        lines += part;
    return lines;
}

qsizetype ProgressiveTally::notComparedCount() const
{
    qsizetype count = 0;
    for (const QStringList &part : m_notCompared)
        count += part.size();
    return count;
}

qsizetype ProgressiveTally::matched() const { return m_modifiedMatched.count(true); }

QStringList ProgressiveTally::notes(const ProgressiveSnapshot &snapshot) const
{
    // The same-summary note comes first and is the only note returned when it applies. An empty
    // original path never gives it.
    if (!snapshot.originalSummaryPath.isEmpty()
        && isSameFile(snapshot.originalSummaryPath, snapshot.modifiedSummaryPath))
        return { sameSummaryText() };
    // The no-differences note needs a finished run, at least one matched file, no pair findings
    // and no unmatched-file findings.
    if (!cancelled() && matched() > 0 && m_findings == 0 && closingFindings(snapshot).isEmpty())
        return { noDifferencesText() };
    return {};
}

BrokenNodeMatchList ProgressiveTally::closingFindings(const ProgressiveSnapshot &snapshot) const
{
    // After a cancel, files that were never started are not reported as unmatched.
    if (cancelled())
        return {};
    return unmatchedFileFindings(snapshot, m_originalMatched, m_modifiedMatched);
}

// With 3 findings and 2 modified files this reads "3 findings in 2 modified files."; 1 pair not
// compared then adds " 1 file pairs could not be compared.", and each note follows after a space.
QString progressiveRunStatusText(const ProgressiveRunEnd &end, qsizetype findingCount)
{
    if (end.cancelled)
        return QStringLiteral("Cancelled: %1 of %2 modified files compared; the others were not compared and are "
                              "not reported.")
            .arg(end.compared)
            .arg(end.total);
    const QString findings = findingCount == 1 ? QStringLiteral("finding") : QStringLiteral("findings");
    QString text = end.matched == 0
        ? QStringLiteral("%1 %2; no modified file has an original file of its name to be compared with.")
              .arg(findingCount)
              .arg(findings)
        : QStringLiteral("%1 %2 in %3 modified %4.")
              .arg(findingCount)
              .arg(findings)
              .arg(end.total)
              .arg(end.total == 1 ? QStringLiteral("file") : QStringLiteral("files"));
    if (end.notCompared > 0)
        text += QStringLiteral(" %1 file pairs could not be compared.").arg(end.notCompared);
    for (const QString &note : end.notes)
        text += u' ' + note;
    return text;
}

struct ProgressiveRun::Tasks {
    DispatchGroup group;
};

ProgressiveRun::ProgressiveRun(std::shared_ptr<const ProgressiveSnapshot> snapshot, QObject *context, Handlers handlers)
    : m_snapshot(std::move(snapshot))
    , m_context(context)
    , m_handlers(std::move(handlers))
    , m_tally(*m_snapshot)
    , m_tasks(std::make_unique<Tasks>())
{
    m_timer.start();
}

ProgressiveRun::~ProgressiveRun() = default;

std::shared_ptr<ProgressiveRun> ProgressiveRun::start(
    std::shared_ptr<const ProgressiveSnapshot> snapshot, QObject *context, Handlers handlers)
{
    // launch must run after a shared_ptr owns the run, because weak_from_this gives an empty
    // pointer before that.
    std::shared_ptr<ProgressiveRun> run(new ProgressiveRun(std::move(snapshot), context, std::move(handlers)));
    run->launch();
    return run;
}

void ProgressiveRun::launch()
{
    // Every task and hand-over captures only this weak pointer, so a queued task does not keep the
    // run alive.
    const std::weak_ptr<ProgressiveRun> weakRun = weak_from_this();
    for (qsizetype i = 0; i < m_snapshot->modifiedFiles.size(); ++i) {
        // The task sees only the snapshot and the flag, never the run.
        m_tasks->group.async(
            [weakRun, snapshot = m_snapshot, cancel = m_cancel, hook = m_handlers.beforeEachTask, i] {
                if (hook)
                    hook();
                // A cancelled pair task still reports back, so the tally counts it as skipped.
                if (cancel->load()) {
                    Dispatch::runOnMain([weakRun] {
                        if (const std::shared_ptr<ProgressiveRun> run = weakRun.lock())
                            run->skipArrived();
                    });
                    return;
                }
                ProgressivePairResult pair = processModifiedFile(*snapshot, i);
                // The pair is moved into the main-thread call, and the tally is updated only on
                // the main thread.
                Dispatch::runOnMain([weakRun, i, pair = std::move(pair)] {
                    if (const std::shared_ptr<ProgressiveRun> run = weakRun.lock())
                        run->pairArrived(i, pair);
                });
            });
    }
    // The reports of the files without a partner are read beside the pairs,
    // only for what their loads say.
    const ProgressiveUnpairedFiles unpaired = unpairedFiles(*m_snapshot);
    for (const auto &[original, indexes] :
        { std::pair { true, unpaired.originals }, std::pair { false, unpaired.modifieds } }) {
        for (const qsizetype i : indexes) {
            m_tasks->group.async(
                [weakRun, snapshot = m_snapshot, cancel = m_cancel, hook = m_handlers.beforeEachTask, original, i] {
                    if (hook)
                        hook();
                    // Unlike a pair task, a cancelled unpaired task hands nothing over and counts
                    // as no skip.
                    if (cancel->load())
                        return;
                    ProgressiveUnpairedLoad load = original
                        ? loadUnpairedReport(snapshot->originalSummaryPath, snapshot->originalFiles.at(i))
                        : loadUnpairedReport(snapshot->modifiedSummaryPath, snapshot->modifiedFiles.at(i));
                    Dispatch::runOnMain([weakRun, original, i, load = std::move(load)] {
                        if (const std::shared_ptr<ProgressiveRun> run = weakRun.lock())
                            run->m_tally.addUnpairedLoad(original, i, load);
                    });
                });
        }
    }
    // Queued after every hand-over of the tasks, so it sees them all.
    m_tasks->group.notify([weakRun] {
        // Does nothing if the run was destroyed before every task finished.
        if (const std::shared_ptr<ProgressiveRun> run = weakRun.lock())
            run->finish();
    });
}

// Runs on the main thread. The tally is always updated, but the handler is called only while a
// context is set.
void ProgressiveRun::pairArrived(qsizetype modifiedIndex, const ProgressivePairResult &pair)
{
    m_tally.addPair(modifiedIndex, pair);
    if (m_context && m_handlers.pairDone)
        m_handlers.pairDone(modifiedIndex, pair);
}

void ProgressiveRun::skipArrived()
{
    m_tally.addSkipped();
    if (m_context && m_handlers.skipped)
        m_handlers.skipped();
}

// Gathers the final state into one ProgressiveRunEnd for the finished handler. This is the only
// place the closing findings and issue lines of a background run are built.
void ProgressiveRun::finish()
{
    ProgressiveRunEnd end;
    end.cancelled = m_tally.cancelled();
    end.compared = m_tally.compared();
    end.total = m_snapshot->modifiedFiles.size();
    end.closingFindings = m_tally.closingFindings(*m_snapshot);
    end.issues = m_tally.issues();
    end.notes = m_tally.notes(*m_snapshot);
    end.matched = m_tally.matched();
    end.notCompared = m_tally.notComparedCount();
    if (m_context && m_handlers.finished)
        m_handlers.finished(end);
}

} // namespace vantrel
