#pragma once

#include "model/browseritem.h"
#include "query/pullchildren.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <array>
#include <functional>
#include <memory>

namespace vantrel {

class QueryController;

// Pulls the children of browser items, and other long list work of the
// window, off the main thread, without ever waiting for it.
//
// Work belongs to a stream: the window's current list, the table's
// selection, the outline, the table's sort. Each stream counts its requests;
// a later request of the same stream, or `supersede`, takes the place of the
// earlier one, whose completion is then dropped when it comes back. The
// worker reads only what it was handed before it started (the items and the
// engine, held until it is done); nothing a window shows is touched there.
//
// Work runs on the engine's threads, never on Qt's global pool, which the
// windows' painting waits on. Work that no request waits for any more is
// stopped: its thread comes free within a step of its loops, and what it had
// made is dropped, attached to nothing and never shown, so its items are
// pulled afresh when chosen again (an item finished whole before the stop
// came keeps its children). Children of work that ends are attached to their
// item on the main thread, and the request's next step (show the list) runs
// only for the stream's latest request. An item is computed once at a time:
// asking for one already being computed waits for that computation, which
// then goes on for as long as any request waits for it. `dropAll` (a new
// tree) stops everything; the end of the puller stops its work and waits for
// it to end, so nothing it started outlives it.
class ListPull : public QObject
{
    Q_OBJECT
public:
    enum class Stream { List, Selection, Outline, Sort };

    explicit ListPull(QObject *parent = nullptr);
    ~ListPull() override;

    // Asks for the children of `items`, then runs `done` on the main thread
    // once all of them are attached, unless the stream has had a later
    // request by then. `onWorker` false computes here and now (while files
    // still load the engine changes on this thread), and `done` runs before
    // this returns. A report card's steps are announced by `progressed`.
    quint64 request(Stream stream, const BrowserItemList &items, const std::shared_ptr<QueryController> &controller,
        bool onWorker, std::function<void()> done);

    // Runs `work` on a worker, then `done` on the main thread unless the
    // stream has had a later request by then. `work` must only touch what it
    // holds itself.
    quint64 run(Stream stream, std::function<void()> work, std::function<void()> done);

    // Whatever the stream asked for last is no longer wanted.
    void supersede(Stream stream);
    // Every result still to come is dropped, attached to nothing.
    void dropAll();

    quint64 generation(Stream stream) const { return m_streams[index(stream)].generation; }
    // The stream's last request has not completed yet.
    bool isPending(Stream stream) const { return m_streams[index(stream)].pending; }
    // Some work runs on a worker.
    bool isComputing() const { return m_running > 0; }
    bool isComputing(const BrowserItem *item) const { return m_computing.contains(item); }

Q_SIGNALS:
    // The children of `item` were attached on the main thread: the views
    // showing the item take them in. `sortedByName`: the list came sorted by
    // name.
    void itemPulled(const BrowserItemPtr &item, bool sortedByName);
    void progressed(int done, int total);
    // Work began or ended on a worker.
    void computingChanged(bool computing);

private:
    struct Job;
    struct StreamState {
        quint64 generation = 0;
        bool pending = false;
        // The items the last request still waits for.
        QSet<const BrowserItem *> waiting;
        std::function<void()> done;
    };
    static constexpr std::size_t index(Stream stream) { return std::size_t(stream); }

    void startJob(const std::shared_ptr<Job> &job);
    void jobFinished(const Job *job);
    // Stops every running job that no stream waits for any more.
    void stopUnwantedJobs();
    void stopJob(Job &job);
    void attach(const BrowserItemPtr &item, PullResult &result, QueryController &controller);
    void itemsAttached(const QList<const BrowserItem *> &items);
    void complete(StreamState &state);
    void beginWork();
    void endWork();

    std::array<StreamState, 4> m_streams;
    // The jobs started and not yet finished, stopped ones included. They are
    // released here, on the main thread, never on a worker.
    QList<std::shared_ptr<Job>> m_jobs;
    // The items of the jobs still wanted, each with its item held.
    QHash<const BrowserItem *, BrowserItemPtr> m_computing;
    int m_running = 0;
    // Bumped by dropAll: the jobs of an older epoch attach nothing.
    quint64 m_epoch = 0;
    // Gone with the puller. What a worker posts back holds it weakly and
    // finds on the main thread whether the puller is still there; a
    // QPointer would be copied and released on the worker, which Qt does not
    // allow beside the object's end on the main thread.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace vantrel
