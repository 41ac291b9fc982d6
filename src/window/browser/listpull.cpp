#include "window/browser/listpull.h"

#include "platform/dispatch.h"
#include "platform/stopping.h"
#include "query/querycontroller.h"

namespace vantrel {

struct ListPull::Job {
    Stream stream = Stream::List;
    quint64 generation = 0;
    quint64 epoch = 0;
    // An item pull: the items and the engine, held until the job is done.
    BrowserItemList items;
    QueryControllerPtr controller;
    QList<PullResult> results;
    // Other work.
    std::function<void()> work;
    PullProgress progress;
    std::shared_ptr<WorkerTask> task;
    // Asked to stop: whatever it made is dropped, unless it was whole.
    bool stopped = false;
    // Set by the worker when every item was computed; read once the end
    // was posted.
    bool whole = false;
};

ListPull::ListPull(QObject *parent)
    : QObject(parent)
{
}

// Nothing this puller started may outlive it: a worker still computing would
// go on reading the engine while the window and the application are taken
// down. Every job is asked to stop first, so the wait is a step of a loop,
// and work that has not begun never begins. The jobs are then released here,
// on the main thread.
ListPull::~ListPull()
{
    for (const std::shared_ptr<Job> &job : std::as_const(m_jobs))
        job->task->requestStop();
    for (const std::shared_ptr<Job> &job : std::as_const(m_jobs))
        job->task->stopAndWait();
}

quint64 ListPull::request(Stream stream, const BrowserItemList &items, const QueryControllerPtr &controller,
    bool onWorker, std::function<void()> done)
{
    StreamState &state = m_streams[index(stream)];
    ++state.generation;
    state.pending = true;
    state.waiting.clear();
    state.done = std::move(done);
    const quint64 generation = state.generation;

    auto job = std::make_shared<Job>();
    job->stream = stream;
    job->generation = generation;
    job->epoch = m_epoch;
    job->controller = controller;
    for (const BrowserItemPtr &item : items) {
        if (!item || item->detailsPulled || state.waiting.contains(item.get()))
            continue;
        state.waiting.insert(item.get());
        // Already being computed for an earlier request: that result serves.
        if (m_computing.contains(item.get()))
            continue;
        job->items.append(item);
    }
    if (!controller) {
        state.waiting.clear();
        job->items.clear();
    }
    stopUnwantedJobs();
    if (job->items.isEmpty()) {
        if (state.waiting.isEmpty())
            complete(state);
        return generation;
    }
    if (!onWorker) {
        QList<const BrowserItem *> attached;
        for (const BrowserItemPtr &item : std::as_const(job->items)) {
            PullResult result = computePull(*item, *controller);
            attach(item, result, *controller);
            attached.append(item.get());
        }
        itemsAttached(attached);
        return generation;
    }
    for (const BrowserItemPtr &item : std::as_const(job->items))
        m_computing.insert(item.get(), item);
    startJob(job);
    return generation;
}

quint64 ListPull::run(Stream stream, std::function<void()> work, std::function<void()> done)
{
    StreamState &state = m_streams[index(stream)];
    ++state.generation;
    state.pending = true;
    state.waiting.clear();
    state.done = std::move(done);
    auto job = std::make_shared<Job>();
    job->stream = stream;
    job->generation = state.generation;
    job->epoch = m_epoch;
    job->work = std::move(work);
    stopUnwantedJobs();
    startJob(job);
    return state.generation;
}

void ListPull::supersede(Stream stream)
{
    StreamState &state = m_streams[index(stream)];
    ++state.generation;
    state.pending = false;
    state.waiting.clear();
    state.done = {};
    stopUnwantedJobs();
}

void ListPull::dropAll()
{
    ++m_epoch;
    m_computing.clear();
    for (std::size_t i = 0; i < m_streams.size(); ++i)
        supersede(Stream(i));
    for (const std::shared_ptr<Job> &job : std::as_const(m_jobs))
        stopJob(*job);
}

void ListPull::stopUnwantedJobs()
{
    for (const std::shared_ptr<Job> &job : std::as_const(m_jobs)) {
        if (job->stopped)
            continue;
        const StreamState &state = m_streams[index(job->stream)];
        bool wanted = false;
        if (job->work) {
            wanted = state.pending && state.generation == job->generation;
        } else {
            for (const StreamState &other : m_streams) {
                for (const BrowserItemPtr &item : std::as_const(job->items)) {
                    if (other.waiting.contains(item.get())) {
                        wanted = true;
                        break;
                    }
                }
                if (wanted)
                    break;
            }
        }
        if (!wanted)
            stopJob(*job);
    }
}

void ListPull::stopJob(Job &job)
{
    if (job.stopped)
        return;
    job.stopped = true;
    job.task->requestStop();
    // A later request for one of its items starts a computation of its own.
    for (const BrowserItemPtr &item : std::as_const(job.items)) {
        const auto found = m_computing.constFind(item.get());
        if (found != m_computing.cend() && found.value() == item)
            m_computing.erase(found);
    }
}

void ListPull::startJob(const std::shared_ptr<Job> &job)
{
    beginWork();
    ListPull *const self = this;
    const std::weak_ptr<const bool> alive = m_alive;
    // A report card announces its steps; those of a request nobody waits for
    // any more are not news.
    job->progress = [self, alive, stream = job->stream, generation = job->generation](
                        int done, int total, const QString &) {
        Dispatch::runOnMain([self, alive, stream, generation, done, total] {
            if (!alive.expired() && self->generation(stream) == generation)
                Q_EMIT self->progressed(done, total);
        });
    };
    // The worker borrows the job: the puller holds it until the job has ended
    // and releases it on the main thread. The end is posted to the main
    // thread; with no application left to post to, the puller's destructor
    // (which waits for the job) releases it instead.
    Job *const borrowed = job.get();
    job->task = WorkerTask::start([self, alive, borrowed] {
        try {
            Stopping::check();
            if (borrowed->work) {
                borrowed->work();
            } else {
                borrowed->results.reserve(borrowed->items.size());
                for (const BrowserItemPtr &item : std::as_const(borrowed->items)) {
                    Stopping::check();
                    borrowed->results.append(computePull(*item, *borrowed->controller, borrowed->progress));
                }
            }
            borrowed->whole = true;
        } catch (const WorkStopped &) {
            // Nobody waits for it; the main thread drops it.
        }
        Dispatch::runOnMain([self, alive, borrowed] {
            if (!alive.expired() && Dispatch::isMainThread())
                self->jobFinished(borrowed);
        });
    });
    m_jobs.append(job);
}

void ListPull::jobFinished(const Job *finished)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_jobs.size(); ++i) {
        if (m_jobs.at(i).get() == finished) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return;
    const std::shared_ptr<Job> job = m_jobs.takeAt(at);
    endWork();
    if (job->epoch != m_epoch || !job->whole)
        return;
    if (job->stopped) {
        // Its stop came after the last item was done: the items nobody
        // computes meanwhile keep their children, so choosing one again
        // pulls nothing. Its requests are long gone.
        if (job->work)
            return;
        for (qsizetype i = 0; i < job->items.size(); ++i) {
            const BrowserItemPtr &item = job->items.at(i);
            if (!item->detailsPulled && !m_computing.contains(item.get()))
                attach(item, job->results[i], *job->controller);
        }
        return;
    }
    if (job->work) {
        StreamState &state = m_streams[index(job->stream)];
        if (state.pending && state.generation == job->generation)
            complete(state);
        return;
    }
    QList<const BrowserItem *> attached;
    for (qsizetype i = 0; i < job->items.size(); ++i) {
        const BrowserItemPtr &item = job->items.at(i);
        m_computing.remove(item.get());
        attach(item, job->results[i], *job->controller);
        attached.append(item.get());
    }
    itemsAttached(attached);
}

void ListPull::attach(const BrowserItemPtr &item, PullResult &result, QueryController &controller)
{
    if (result.children) {
        item->setChildren(std::move(*result.children));
        if (isResultPageKind(item->code))
            item->resultsJSONContent = std::move(result.resultsJSONContent);
    }
    item->detailText = controller.sidebarHTMLForBrowserItem(*item);
    item->detailsPulled = true;
    Q_EMIT itemPulled(item, result.sortedByName);
}

void ListPull::itemsAttached(const QList<const BrowserItem *> &items)
{
    for (StreamState &state : m_streams) {
        if (!state.pending || state.waiting.isEmpty())
            continue;
        for (const BrowserItem *item : items)
            state.waiting.remove(item);
        if (state.waiting.isEmpty())
            complete(state);
    }
}

void ListPull::complete(StreamState &state)
{
    state.pending = false;
    // `done` may make a new request of the same stream.
    const std::function<void()> done = std::exchange(state.done, {});
    if (done)
        done();
}

void ListPull::beginWork()
{
    if (m_running++ == 0)
        Q_EMIT computingChanged(true);
}

void ListPull::endWork()
{
    if (--m_running == 0)
        Q_EMIT computingChanged(false);
}

} // namespace vantrel
