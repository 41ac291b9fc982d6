#include "window/browser/listpull.h"

#include "platform/dispatch.h"
#include "query/querycontroller.h"

#include <QtCore/QPointer>
#include <QtCore/QThreadPool>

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
};

ListPull::ListPull(QObject *parent)
    : QObject(parent)
{
}

// A worker still running keeps what it holds and finds nobody to hand its
// result to.
ListPull::~ListPull() = default;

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
}

void ListPull::dropAll()
{
    ++m_epoch;
    m_computing.clear();
    for (std::size_t i = 0; i < m_streams.size(); ++i)
        supersede(Stream(i));
}

void ListPull::startJob(const std::shared_ptr<Job> &job)
{
    beginWork();
    const QPointer<ListPull> self(this);
    // A report card announces its steps; those of a request nobody waits for
    // any more are not news.
    PullProgress progress = [self, stream = job->stream, generation = job->generation](
                                int done, int total, const QString &) {
        Dispatch::runOnMain([self, stream, generation, done, total] {
            if (self && self->generation(stream) == generation)
                Q_EMIT self->progressed(done, total);
        });
    };
    QThreadPool::globalInstance()->start([self, job, progress]() mutable {
        if (job->work) {
            job->work();
        } else {
            job->results.reserve(job->items.size());
            for (const BrowserItemPtr &item : std::as_const(job->items))
                job->results.append(computePull(*item, *job->controller, progress));
        }
        // The job goes to the main thread whole, so whatever it holds is
        // released there, never here.
        Dispatch::runOnMain([self, job = std::move(job)] {
            if (self)
                self->jobFinished(job);
        });
    });
}

void ListPull::jobFinished(const std::shared_ptr<Job> &job)
{
    endWork();
    if (job->epoch != m_epoch)
        return;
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
