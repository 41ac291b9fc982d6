#pragma once

#include "diff/diffcomparator.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace vantrel {

// Runs one section comparison on a worker thread, which alone uses the
// comparator and its database while the run lasts. Progress and the
// finished comparator reach the main thread (a failed one too, with what
// failed in its runFailure); a cancelled run hands over nothing. Dropping the run object does not stop the work; cancel() does.
class DiffComparisonRun : public std::enable_shared_from_this<DiffComparisonRun>
{
public:
    using Progress = std::function<void(int done, int total, const QString &stage)>;
    // The comparator when the run finished or failed (see its runOutcome),
    // null when it was cancelled.
    using Completion = std::function<void(std::shared_ptr<DiffComparator>)>;

    static std::shared_ptr<DiffComparisonRun> start(
        std::unique_ptr<DiffComparator> comparator, Progress onMainProgress, Completion onMainCompletion);

    void cancel() { m_control.cancelled = true; }
    bool isCancelled() const { return m_control.cancelled; }

private:
    DiffComparisonRun() = default;
    void run(std::shared_ptr<DiffComparator> comparator);

    DiffRunControl m_control;
    Progress m_progress;
    Completion m_completion;
    int m_lastShown = -1;
};

} // namespace vantrel
