/*
 * Runs a comparator on a worker thread and carries its progress and its result back to the main
 * thread. start() stores both callbacks and queues run() on a dispatch group. run() installs a
 * progress hook in the shared control, runs the comparator, and then posts the completion.
 * Cancelling only sets the control's flag, which the comparator can read and which each posted
 * callback checks before it delivers anything.
 */
#include "diff/diffcomparisonrun.h"

#include "platform/dispatch.h"

namespace vantrel {

std::shared_ptr<DiffComparisonRun> DiffComparisonRun::start(
    std::unique_ptr<DiffComparator> comparator, Progress onMainProgress, Completion onMainCompletion)
{
    // The constructor is private, so the object is created with new inside the class rather than
    // with make_shared.
    std::shared_ptr<DiffComparisonRun> run(new DiffComparisonRun);
    run->m_progress = std::move(onMainProgress);
    run->m_completion = std::move(onMainCompletion);
    // The comparator becomes shared so that the worker call and the posted completion can each
    // hold it.
    std::shared_ptr<DiffComparator> shared = std::move(comparator);
    DispatchGroup group;
    // The lambda holds `run`, which keeps the object alive until the work ends even if the caller
    // drops its pointer at once.
    group.async([run, shared] { run->run(shared); });
    return run;
}

void DiffComparisonRun::run(std::shared_ptr<DiffComparator> comparator)
{
    // The hook runs on the worker thread, where the captured shared pointer keeps `this` alive.
    // The call it posts may run after the run object is gone, so it holds only a weak pointer.
    std::weak_ptr<DiffComparisonRun> weakSelf = weak_from_this();
    m_control.progress = [this, weakSelf](int done, int total, const QString &stage) {
        // Only visible changes travel to the main thread.
        const int percent = total > 0 ? done * 100 / total : 0;
        // m_lastShown starts at -1, so the first report always passes. After that a report passes
        // only when its whole percent changes. For example, done 5 of 1000 and done 9 of 1000 both
        // give 0, and only the first of them is posted.
        if (percent == m_lastShown || !m_progress)
            return;
        m_lastShown = percent;
        Dispatch::runOnMain([weakSelf, done, total, stage] {
            // This runs on the main thread: nothing is delivered once the run is destroyed or
            // cancelled.
            if (auto self = weakSelf.lock(); self && !self->isCancelled() && self->m_progress)
                self->m_progress(done, total, stage);
        });
    };
    // The comparator gets the control, so during the run it can call the progress hook and read
    // the cancelled flag.
    const bool finished = comparator->runComparison(&m_control);
    // The comparator is handed over only after this thread is done with it.
    std::shared_ptr<DiffComparisonRun> self = shared_from_this();
    // The completion receives the comparator when the run is not cancelled and it either finished
    // or ended with the Failed outcome. Any other ending hands it null.
    Dispatch::runOnMain([self, comparator, finished] {
        if (self->m_completion)
            self->m_completion(
                !self->isCancelled() && (finished || comparator->runOutcome == DiffRunOutcome::Failed) ? comparator
                                                                                                      : nullptr);
    });
}

} // namespace vantrel
