// The list puller on its own: stale results, replaced work stopped, one
// computation per item, work kept off Qt's global pool, and an owner that
// goes away mid-pull.
#include "common/enginegate.h"
#include "common/loadedddr.h"
#include "platform/stopping.h"
#include "window/browser/listpull.h"
#include "window/signalwait.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace vantrel {
namespace {

class ListPullTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_controller = test::loadDDRIntoController(test::sampleSummaryPath()); }
    static void TearDownTestSuite() { s_controller.reset(); }

    // An all-files list of the sample: pulling it gives a few rows.
    static BrowserItemPtr list(XMLQueryType kind)
    {
        return BrowserItem::create(queryTypeName(kind), kind, XmlNode(), s_controller);
    }

    // Waits until no work of `pull` runs on a worker any more.
    static void waitForWorkers(ListPull &pull)
    {
        QSignalSpy idle(&pull, &ListPull::computingChanged);
        while (pull.isComputing()) {
            const qsizetype seen = idle.count();
            ASSERT_TRUE(test::waitForSignal(idle, int(seen) + 1));
        }
    }

    static inline QueryControllerPtr s_controller;
};

// Work that runs until its stop is asked for, as a long analysis does, and
// says where it is.
struct EndlessWork {
    std::shared_ptr<std::atomic<int>> state = std::make_shared<std::atomic<int>>(0); // 1 running, 2 stopped
    std::shared_ptr<std::atomic<bool>> onGlobalPool = std::make_shared<std::atomic<bool>>(false);

    std::function<void()> work() const
    {
        return [state = state, onGlobalPool = onGlobalPool] {
            onGlobalPool->store(QThreadPool::globalInstance()->contains(QThread::currentThread()));
            state->store(1);
            try {
                // Bounded, so that a puller that never stops fails the test
                // instead of hanging it.
                for (int i = 0; i < 20000; ++i) {
                    Stopping::check();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            } catch (const WorkStopped &) {
                state->store(2);
                throw;
            }
        };
    }
    bool waitFor(int wanted, int capMs = 10000) const
    {
        const QDeadlineTimer deadline(capMs);
        while (state->load() != wanted && !deadline.hasExpired())
            QThread::msleep(1);
        return state->load() == wanted;
    }
};

// A replaced pull stops: work that only ends when asked to gives its thread
// back once a later request of its stream takes its place, and its
// completion never runs. Qt's global pool, which painting waits on, stays
// free throughout.
TEST_F(ListPullTest, AReplacedPullStopsAndQtsPoolStaysFree)
{
    ListPull pull;
    const EndlessWork endless;
    bool firstDone = false;
    bool secondDone = false;
    pull.run(ListPull::Stream::List, endless.work(), [&] { firstDone = true; });
    ASSERT_TRUE(endless.waitFor(1));
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    EXPECT_FALSE(endless.onGlobalPool->load());
    EXPECT_TRUE(pull.isComputing());

    pull.run(ListPull::Stream::List, [] {}, [&] { secondDone = true; });
    EXPECT_TRUE(endless.waitFor(2)) << "the replaced work went on";
    waitForWorkers(pull);
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);

    // Superseding stops work too, and so does a new tree; the other streams'
    // work goes on.
    for (const bool newTree : { false, true }) {
        const EndlessWork replaced;
        const EndlessWork other;
        pull.run(ListPull::Stream::Sort, replaced.work(), [] { FAIL() << "a stopped sort completed"; });
        pull.run(ListPull::Stream::Outline, other.work(), [] {});
        ASSERT_TRUE(replaced.waitFor(1));
        ASSERT_TRUE(other.waitFor(1));
        if (newTree)
            pull.dropAll();
        else
            pull.supersede(ListPull::Stream::Sort);
        EXPECT_TRUE(replaced.waitFor(2));
        if (!newTree) {
            QThread::msleep(20);
            EXPECT_EQ(other.state->load(), 1) << "work still wanted was stopped";
            pull.supersede(ListPull::Stream::Outline);
        }
        EXPECT_TRUE(other.waitFor(2));
        waitForWorkers(pull);
    }
}

// A real pull of a slow list, replaced while it computes, stops and leaves
// its item unpulled; the engine's answer for it afterwards is whole.
TEST_F(ListPullTest, AReplacedSlowListLeavesItsItemUnpulled)
{
    ListPull pull;
    const BrowserItemPtr card = list(XMLQueryType::reportCard_AGGREGATE);
    const BrowserItemPtr tables = list(XMLQueryType::tables_AGGREGATE);
    bool cardShown = false;
    pull.request(ListPull::Stream::List, { card }, s_controller, true, [&] { cardShown = true; });
    pull.request(ListPull::Stream::List, { tables }, s_controller, true, [] {});
    waitForWorkers(pull);
    EXPECT_FALSE(cardShown);
    EXPECT_TRUE(tables->detailsPulled);
    // The sample is small: the card may have been done before its stop came,
    // and then it keeps what it computed. Either way it is whole or absent.
    if (card->detailsPulled)
        EXPECT_FALSE(card->resultsJSONContent.isEmpty());
    else
        EXPECT_TRUE(card->children.isEmpty());

    bool shownAgain = false;
    pull.request(ListPull::Stream::List, { card }, s_controller, true, [&] { shownAgain = true; });
    waitForWorkers(pull);
    EXPECT_TRUE(shownAgain);
    EXPECT_TRUE(card->detailsPulled);
    EXPECT_FALSE(card->resultsJSONContent.isEmpty());
}

// A later request of a stream takes the place of the earlier one: work not
// yet begun for the earlier request never begins, and its completion never
// runs.
TEST_F(ListPullTest, AStaleRequestIsDropped)
{
    ListPull pull;
    QList<const BrowserItem *> attached;
    QObject::connect(&pull, &ListPull::itemPulled, [&](const BrowserItemPtr &item, bool) { attached.append(item.get()); });
    const BrowserItemPtr tables = list(XMLQueryType::tables_AGGREGATE);
    const BrowserItemPtr scripts = list(XMLQueryType::scripts_AGGREGATE);
    bool tablesShown = false;
    bool scriptsShown = false;
    {
        test::EngineGate gate;
        const quint64 first = pull.request(ListPull::Stream::List, { tables }, s_controller, true, [&] { tablesShown = true; });
        const quint64 second = pull.request(ListPull::Stream::List, { scripts }, s_controller, true, [&] { scriptsShown = true; });
        EXPECT_LT(first, second);
        EXPECT_EQ(pull.generation(ListPull::Stream::List), second);
        // Nothing is computed on this thread: both wait for a worker.
        EXPECT_TRUE(pull.isPending(ListPull::Stream::List));
        EXPECT_FALSE(pull.isComputing(tables.get()));
        EXPECT_TRUE(pull.isComputing(scripts.get()));
        EXPECT_FALSE(tables->detailsPulled);
    }
    waitForWorkers(pull);
    EXPECT_FALSE(tablesShown);
    EXPECT_TRUE(scriptsShown);
    EXPECT_FALSE(pull.isPending(ListPull::Stream::List));
    EXPECT_EQ(attached, QList<const BrowserItem *> { scripts.get() });
    EXPECT_FALSE(tables->detailsPulled);
    EXPECT_TRUE(tables->children.isEmpty());
    EXPECT_TRUE(scripts->detailsPulled);
    EXPECT_FALSE(scripts->children.isEmpty());
    EXPECT_FALSE(scripts->detailText.isEmpty());
}

// Asking again for an item that is being computed waits for that computation;
// other streams are not superseded by it, and the computation goes on while
// any stream still waits for it.
TEST_F(ListPullTest, AnItemIsComputedOnceAtATime)
{
    ListPull pull;
    int pulls = 0;
    QObject::connect(&pull, &ListPull::itemPulled, [&] { ++pulls; });
    const BrowserItemPtr layouts = list(XMLQueryType::layouts_AGGREGATE);
    int listShown = 0;
    int outlineShown = 0;
    {
        test::EngineGate gate;
        pull.request(ListPull::Stream::Outline, { layouts }, s_controller, true, [&] { ++outlineShown; });
        pull.request(ListPull::Stream::List, { layouts }, s_controller, true, [&] { ++listShown; });
        EXPECT_TRUE(pull.isPending(ListPull::Stream::Outline));
        // The outline no longer waits; the list still does.
        pull.supersede(ListPull::Stream::Outline);
        EXPECT_TRUE(pull.isComputing(layouts.get()));
    }
    waitForWorkers(pull);
    EXPECT_EQ(pulls, 1);
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(outlineShown, 0);
    EXPECT_TRUE(layouts->detailsPulled);
}

// A new tree drops every result outright, and a request can be given up.
TEST_F(ListPullTest, DroppedWorkAttachesNothing)
{
    ListPull pull;
    const BrowserItemPtr fields = list(XMLQueryType::tables_AGGREGATE);
    bool shown = false;
    bool ran = false;
    bool sorted = false;
    {
        test::EngineGate gate;
        pull.request(ListPull::Stream::List, { fields }, s_controller, true, [&] { shown = true; });
        pull.run(ListPull::Stream::Sort, [&ran] { ran = true; }, [&sorted] { sorted = true; });
        pull.dropAll();
        EXPECT_FALSE(pull.isPending(ListPull::Stream::List));
        EXPECT_FALSE(pull.isPending(ListPull::Stream::Sort));
    }
    waitForWorkers(pull);
    // Stopped before it began: it never begins.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(sorted);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(fields->detailsPulled);
    EXPECT_TRUE(fields->children.isEmpty());

    // Superseding stops it too.
    {
        test::EngineGate gate;
        pull.request(ListPull::Stream::List, { fields }, s_controller, true, [&] { shown = true; });
        pull.supersede(ListPull::Stream::List);
        EXPECT_FALSE(pull.isComputing(fields.get()));
    }
    waitForWorkers(pull);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(fields->detailsPulled);
}

// While files load a pull stays on this thread and is done on return; an
// item already pulled, or no engine, completes at once with nothing computed.
TEST_F(ListPullTest, PullsHereAndNowWhenAsked)
{
    ListPull pull;
    const BrowserItemPtr scripts = list(XMLQueryType::scripts_AGGREGATE);
    bool shown = false;
    pull.request(ListPull::Stream::List, { scripts }, s_controller, false, [&] { shown = true; });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(pull.isComputing());
    EXPECT_TRUE(scripts->detailsPulled);

    int pulls = 0;
    QObject::connect(&pull, &ListPull::itemPulled, [&] { ++pulls; });
    for (const QueryControllerPtr &controller : { s_controller, QueryControllerPtr() }) {
        shown = false;
        pull.request(ListPull::Stream::Selection, { scripts }, controller, true, [&] { shown = true; });
        EXPECT_TRUE(shown);
        EXPECT_FALSE(pull.isPending(ListPull::Stream::Selection));
    }
    const BrowserItemPtr tables = list(XMLQueryType::tables_AGGREGATE);
    shown = false;
    pull.request(ListPull::Stream::Selection, { tables }, QueryControllerPtr(), true, [&] { shown = true; });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(tables->detailsPulled);
    EXPECT_EQ(pulls, 0);
}

// The owner may go while a worker computes: its going stops the work and
// waits for it, so nothing it started outlives it, and work that had not
// begun never begins. The result reaches nobody.
TEST_F(ListPullTest, TheOwnerMayGoWhileAWorkerComputes)
{
    const BrowserItemPtr tables = list(XMLQueryType::tables_AGGREGATE);
    {
        test::EngineGate gate;
        auto *pull = new ListPull;
        pull->request(ListPull::Stream::List, { tables }, s_controller, true, [] { FAIL() << "shown after its owner went"; });
        delete pull;
    }
    const EndlessWork running;
    {
        auto *pull = new ListPull;
        pull->run(ListPull::Stream::Sort, running.work(), [] { FAIL() << "completed after its owner went"; });
        ASSERT_TRUE(running.waitFor(1));
        delete pull;
        // Ended by the time its owner is gone.
        EXPECT_EQ(running.state->load(), 2);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(tables->detailsPulled);
}

} // namespace
} // namespace vantrel
