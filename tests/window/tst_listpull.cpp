// The list puller on its own: stale results, one computation per item, the
// items keeping their children, and an owner that goes away mid-pull.
#include "common/loadedddr.h"
#include "poolgate.h"
#include "signalwait.h"
#include "window/browser/listpull.h"

#include <gtest/gtest.h>

#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>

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

// A later request of a stream takes the place of the earlier one: the
// earlier request's completion never runs, but the item it asked for keeps
// the children computed for it, so choosing it again pulls nothing.
TEST_F(ListPullTest, AStaleRequestIsDroppedAndItsItemKeepsItsChildren)
{
    ListPull pull;
    QList<const BrowserItem *> attached;
    QObject::connect(&pull, &ListPull::itemPulled, [&](const BrowserItemPtr &item, bool) { attached.append(item.get()); });
    const BrowserItemPtr tables = list(XMLQueryType::tables_AGGREGATE);
    const BrowserItemPtr scripts = list(XMLQueryType::scripts_AGGREGATE);
    bool tablesShown = false;
    bool scriptsShown = false;
    {
        test::PoolGate gate;
        const quint64 first = pull.request(ListPull::Stream::List, { tables }, s_controller, true, [&] { tablesShown = true; });
        const quint64 second = pull.request(ListPull::Stream::List, { scripts }, s_controller, true, [&] { scriptsShown = true; });
        EXPECT_LT(first, second);
        EXPECT_EQ(pull.generation(ListPull::Stream::List), second);
        // Nothing is computed on this thread: both wait for a worker.
        EXPECT_TRUE(pull.isPending(ListPull::Stream::List));
        EXPECT_TRUE(pull.isComputing(tables.get()));
        EXPECT_FALSE(tables->detailsPulled);
    }
    waitForWorkers(pull);
    EXPECT_FALSE(tablesShown);
    EXPECT_TRUE(scriptsShown);
    EXPECT_FALSE(pull.isPending(ListPull::Stream::List));
    EXPECT_EQ(attached.size(), 2);
    for (const BrowserItemPtr &item : { tables, scripts }) {
        EXPECT_TRUE(item->detailsPulled) << item->name.toStdString();
        EXPECT_FALSE(item->children.isEmpty()) << item->name.toStdString();
        EXPECT_FALSE(item->detailText.isEmpty()) << item->name.toStdString();
    }
}

// Asking again for an item that is being computed waits for that computation;
// other streams are not superseded by it.
TEST_F(ListPullTest, AnItemIsComputedOnceAtATime)
{
    ListPull pull;
    int pulls = 0;
    QObject::connect(&pull, &ListPull::itemPulled, [&] { ++pulls; });
    const BrowserItemPtr layouts = list(XMLQueryType::layouts_AGGREGATE);
    int listShown = 0;
    int outlineShown = 0;
    {
        test::PoolGate gate;
        pull.request(ListPull::Stream::Outline, { layouts }, s_controller, true, [&] { ++outlineShown; });
        pull.request(ListPull::Stream::List, { layouts }, s_controller, true, [&] { ++listShown; });
        EXPECT_TRUE(pull.isPending(ListPull::Stream::Outline));
    }
    waitForWorkers(pull);
    EXPECT_EQ(pulls, 1);
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(outlineShown, 1);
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
        test::PoolGate gate;
        pull.request(ListPull::Stream::List, { fields }, s_controller, true, [&] { shown = true; });
        pull.run(ListPull::Stream::Sort, [&ran] { ran = true; }, [&sorted] { sorted = true; });
        pull.dropAll();
        EXPECT_FALSE(pull.isPending(ListPull::Stream::List));
        EXPECT_FALSE(pull.isPending(ListPull::Stream::Sort));
    }
    waitForWorkers(pull);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(sorted);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(fields->detailsPulled);
    EXPECT_TRUE(fields->children.isEmpty());

    // Superseding drops the completion only.
    {
        test::PoolGate gate;
        pull.request(ListPull::Stream::List, { fields }, s_controller, true, [&] { shown = true; });
        pull.supersede(ListPull::Stream::List);
    }
    waitForWorkers(pull);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(fields->detailsPulled);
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

// The owner may go while a worker computes: the worker holds its item and
// engine, and its result reaches nobody.
TEST_F(ListPullTest, TheOwnerMayGoWhileAWorkerComputes)
{
    const BrowserItemPtr tables = list(XMLQueryType::tables_AGGREGATE);
    {
        test::PoolGate gate;
        auto *pull = new ListPull;
        pull->request(ListPull::Stream::List, { tables }, s_controller, true, [] { FAIL() << "shown after its owner went"; });
        delete pull;
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tables->detailsPulled);
}

} // namespace
} // namespace vantrel
