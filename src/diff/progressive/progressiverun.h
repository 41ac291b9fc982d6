#pragma once

#include "diff/progressive/progressivecomparison.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <atomic>
#include <functional>
#include <memory>


namespace vantrel {

// What a run has been told so far: which files found a partner, how many
// modified files were compared and how many a cancel kept from starting. The
// pairs may come in any order.
class ProgressiveTally
{
public:
    explicit ProgressiveTally(const ProgressiveSnapshot &snapshot);

    void addPair(qsizetype modifiedIndex, const ProgressivePairResult &pair);
    void addSkipped() { ++m_skipped; }
    // The load of the report of a file without a partner, an original or a
    // modified one (see loadUnpairedReport).
    void addUnpairedLoad(bool original, qsizetype index, const ProgressiveUnpairedLoad &load);

    qsizetype compared() const { return m_compared; }
    qsizetype skipped() const { return m_skipped; }
    // A run that left files out was cancelled.
    bool cancelled() const { return m_skipped > 0; }
    // The issue lines of the pairs told so far (see
    // ProgressiveRunResult::issues), the same whatever order they came in,
    // each side's summary lines first among its own. Unless the run was
    // cancelled, what the loads of the files without a partner said is among
    // them too, each in its file's place, as the section comparison's load
    // says it.
    QStringList issues() const;
    // Whether any report of the side read so far gave a document.
    bool reportRead(bool original) const { return original ? m_originalRead : m_modifiedRead; }
    qsizetype notComparedCount() const;
    // The modified files that found a partner.
    qsizetype matched() const;
    // What the run says that leaves it whole: the same summary on both sides
    // (every file compared with itself), or, for a whole run, that it found
    // nothing.
    QStringList notes(const ProgressiveSnapshot &snapshot) const;
    // The findings that close the run: the files without a partner. None for
    // a cancelled run, where a file that never ran has no partner to speak of.
    BrokenNodeMatchList closingFindings(const ProgressiveSnapshot &snapshot) const;

private:
    QList<bool> m_originalMatched;
    QList<bool> m_modifiedMatched;
    QMap<qsizetype, QStringList> m_originalLoadIssues;
    QMap<qsizetype, QStringList> m_modifiedLoadIssues;
    QMap<qsizetype, QStringList> m_notCompared;
    QMap<qsizetype, QString> m_unpairedOriginalIssues;
    QMap<qsizetype, QString> m_unpairedModifiedIssues;
    QStringList m_originalSummaryIssues;
    QStringList m_modifiedSummaryIssues;
    bool m_originalRead = false;
    bool m_modifiedRead = false;
    qsizetype m_findings = 0;
    qsizetype m_compared = 0;
    qsizetype m_skipped = 0;
};

// How a run ended, for the window's status line.
struct ProgressiveRunEnd {
    bool cancelled = false;
    qsizetype compared = 0;
    // The modified files of the run.
    qsizetype total = 0;
    // The closing findings (see ProgressiveTally).
    BrokenNodeMatchList closingFindings;
    // The run's issue lines and notes (see ProgressiveRunResult), and how
    // many pairs were left out.
    QStringList issues;
    QStringList notes;
    qsizetype notCompared = 0;
    // The modified files that found a partner.
    qsizetype matched = 0;
};

// "N findings in M modified files." (singular for one), or that no modified
// file found a partner; then the pairs not compared and the notes. For a
// cancelled run, how many files were compared and that the others are not
// reported.
QString progressiveRunStatusText(const ProgressiveRunEnd &end, qsizetype findingCount);

// One asynchronous run of the progressive comparison: every modified file is
// compared in a task of its own on the global pool, and start() returns at
// once. On the main thread, and only while `context` lives: `pairDone` once
// for each file compared, as it finishes; `skipped` once for each file a
// cancel kept from starting; then `finished` once after all of them.
class ProgressiveRun : public std::enable_shared_from_this<ProgressiveRun>
{
public:
    struct Handlers {
        std::function<void(qsizetype modifiedIndex, const ProgressivePairResult &pair)> pairDone;
        std::function<void()> skipped;
        std::function<void(const ProgressiveRunEnd &end)> finished;
        // Runs on the worker before each task looks at the cancel flag; tests
        // hold the tasks with it.
        std::function<void()> beforeEachTask;
    };

    static std::shared_ptr<ProgressiveRun> start(
        std::shared_ptr<const ProgressiveSnapshot> snapshot, QObject *context, Handlers handlers);
    ~ProgressiveRun();

    // Files not yet started are left out of the run.
    void cancel() { m_cancel->store(true); }
    const ProgressiveSnapshot &snapshot() const { return *m_snapshot; }
    const ProgressiveTally &tally() const { return m_tally; }
    // Milliseconds since the start.
    qint64 elapsed() const { return m_timer.elapsed(); }

private:
    struct Tasks;

    ProgressiveRun(std::shared_ptr<const ProgressiveSnapshot> snapshot, QObject *context, Handlers handlers);
    void launch();
    void pairArrived(qsizetype modifiedIndex, const ProgressivePairResult &pair);
    void skipArrived();
    void finish();

    std::shared_ptr<const ProgressiveSnapshot> m_snapshot;
    QPointer<QObject> m_context;
    Handlers m_handlers;
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    ProgressiveTally m_tally;
    QElapsedTimer m_timer;
    std::unique_ptr<Tasks> m_tasks;
};

} // namespace vantrel
