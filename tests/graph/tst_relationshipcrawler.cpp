/*
 * Tests RelationshipCrawler::crawl, which searches a file's relationship map for a route between
 * two table occurrences and caches results under cacheKey(file, start, target). Helpers build maps
 * from Join lists, place them in a crawler beside a file with no relationships, and build expected
 * successes with route(). The cases fix the search order: a direct scan at each occurrence before
 * going deeper, relationships in list order, in either direction. They also fix how predicates and
 * sorts are summed and what is cached along the way. Further cases cover the budget on dense
 * graphs, a very long chain and concurrent calls on one crawler.
 */
#include "graph/relationshipcrawler.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

#include <thread>
#include <vector>

using namespace vantrel;

namespace {

// One relationship as the tests write it: by default one predicate and neither side sorted.
struct Join {
    QString left;
    QString right;
    qint64 predicates = 1;
    bool leftSort = false;
    bool rightSort = false;
};

// Copies each Join into a RelationshipMapItem in list order, which decides which relationship the
// crawl tries first.
TableOccurrenceRelationshipMapPtr mapOf(const QList<Join> &joins)
{
    auto map = std::make_shared<TableOccurrenceRelationshipMap>();
    for (const Join &join : joins) {
        RelationshipMapItem item;
        item.leftTOName = join.left;
        item.rightTOName = join.right;
        item.predicateCount = join.predicates;
        item.leftSort = join.leftSort;
        item.rightSort = join.rightSort;
        map->relationshipMapArray.append(item);
    }
    return map;
}

XMLFileDataPtr fileWith(const QString &name, TableOccurrenceRelationshipMapPtr map)
{
    auto file = XMLFileData::create();
    file->fileName = name;
    file->tableOccurrenceRelationshipMap = std::move(map);
    return file;
}

// The wanted file is placed second, behind a file with an empty map, so crawl must find its file
// by name rather than take the first entry.
RelationshipCrawlerPtr crawlerOver(const QList<Join> &joins)
{
    auto crawler = RelationshipCrawler::create();
    crawler->xmlFileDataArray = {fileWith(QStringLiteral("Other.fmp12"), mapOf({})),
                                 fileWith(QStringLiteral("F.fmp12"), mapOf(joins))};
    return crawler;
}

QString name(const char *text)
{
    return QString::fromLatin1(text);
}

// Expected success: stepDepth is one less than the number of names, so [A, B, C] gives 2 steps.
// Predicates and sorts are the totals the case claims.
RelationshipPathResult route(QStringList names, qint64 predicates, qint64 sorts)
{
    RelationshipPathResult result;
    result.stepDepth = names.size() - 1;
    result.predicateDepth = predicates;
    result.sortCount = sorts;
    result.toNames = std::move(names);
    result.success = true;
    return result;
}

QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *text : list)
        result.append(name(text));
    return result;
}

// Flattens a result into one line for failure messages; PrintTo uses it too.
std::string describe(const RelationshipPathResult &r)
{
    return QStringLiteral("steps %1 predicates %2 sorts %3 success %4 exhausted %5 [%6]")
        .arg(r.stepDepth)
        .arg(r.predicateDepth)
        .arg(r.sortCount)
        .arg(r.success)
        .arg(r.budgetExhausted)
        .arg(r.toNames.join(QStringLiteral(", ")))
        .toStdString();
}

// A success must be a route of distinct occurrences, each step one relationship.
void expectValidRoute(const RelationshipPathResult &result, const QList<Join> &joins)
{
    // A failure carries no route to check.
    if (!result.success)
        return;
    ASSERT_EQ(result.stepDepth, result.toNames.size() - 1) << describe(result);
    // A set of the names as large as the list means no occurrence repeats.
    EXPECT_EQ(QSet<QString>(result.toNames.begin(), result.toNames.end()).size(), result.toNames.size());
    for (qsizetype i = 0; i + 1 < result.toNames.size(); ++i) {
        const QString &a = result.toNames[i];
        const QString &b = result.toNames[i + 1];
        bool joined = false;
        for (const Join &join : joins)
            joined = joined || (join.left == a && join.right == b) || (join.left == b && join.right == a);
        EXPECT_TRUE(joined) << describe(result);
    }
}

} // namespace

namespace vantrel {
// Declared in vantrel so gtest finds it by argument-dependent lookup and prints results readably
// in failed comparisons.
void PrintTo(const RelationshipPathResult &result, std::ostream *out)
{
    *out << describe(result);
}
} // namespace vantrel

TEST(RelationshipCrawler, Routes)
{
    // Worked sums for the walk-against-direction case: A reaches B through B-A, where B is the
    // left side and is sorted, giving 2 predicates and 1 sort. C is then reached through C-B,
    // where C is the left side and unsorted, giving 4 predicates and no sort, for totals of 6 and
    // 1. In the deeper-route case, the search from A enters B, then C, and finds C-D before it
    // ever tries A-E.
    const struct {
        const char *title;
        QList<Join> joins;
        const char *start;
        const char *target;
        RelationshipPathResult expected;
    } cases[] = {
        {"direct join with three predicates, target side sorts",
         {{name("A"), name("B"), 3, false, true}}, "A", "B", route(names({"A", "B"}), 3, 1)},
        {"first of two direct joins decides",
         {{name("B"), name("A"), 1, false, true}, {name("A"), name("B"), 2, false, true}}, "A", "B",
         route(names({"A", "B"}), 1, 0)},
        {"direct scan at B wins over the deeper route through D",
         {{name("A"), name("B")}, {name("B"), name("D")}, {name("D"), name("C")}, {name("B"), name("C")}}, "A", "C",
         route(names({"A", "B", "C"}), 2, 0)},
        {"deeper route under an earlier candidate wins over a shorter later one",
         {{name("A"), name("B")}, {name("B"), name("C")}, {name("C"), name("D")}, {name("A"), name("E")}, {name("E"), name("D")}},
         "A", "D", route(names({"A", "B", "C", "D"}), 3, 0)},
        {"relationships are walked against their direction; sorts count at the side entered",
         {{name("B"), name("A"), 2, true, false}, {name("C"), name("B"), 4, false, true}}, "A", "C",
         route(names({"A", "B", "C"}), 6, 1)},
        {"a self-join leads nowhere",
         {{name("A"), name("B")}, {name("B"), name("B")}, {name("B"), name("C")}}, "A", "C",
         route(names({"A", "B", "C"}), 2, 0)},
        {"no route between two components",
         {{name("A"), name("B")}, {name("B"), name("B")}, {name("C"), name("D")}}, "A", "D",
         RelationshipPathResult::failure(name("A"), name("D"))},
        {"start without relationships",
         {{name("A"), name("B")}}, "X", "B", RelationshipPathResult::failure(name("X"), name("B"))},
        {"target without relationships",
         {{name("A"), name("B")}}, "A", "X", RelationshipPathResult::failure(name("A"), name("X"))},
        {"names are case-sensitive",
         {{name("A"), name("b")}}, "A", "B", RelationshipPathResult::failure(name("A"), name("B"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        auto crawler = crawlerOver(c.joins);
        const RelationshipPathResult result = crawler->crawl(QStringLiteral("F.fmp12"), name(c.start), name(c.target));
        EXPECT_EQ(result, c.expected) << describe(result);
        EXPECT_FALSE(result.budgetExhausted);
        // The cache must hold exactly the returned result under the same key, failures included.
        EXPECT_EQ(crawler->cachedResult(RelationshipCrawler::cacheKey(QStringLiteral("F.fmp12"), name(c.start), name(c.target))),
                  c.expected);
    }
}

TEST(RelationshipCrawler, RecordsRoutesPassedOnTheWayAndAnswersFromThem)
{
    // A to C: there is no direct A-C, so the crawl enters B, where the direct scan finds B-C, and
    // D is never entered. Passing B also records A to B, so there are two entries in all.
    auto crawler = crawlerOver({{name("A"), name("B")}, {name("B"), name("D")}, {name("D"), name("C")}, {name("B"), name("C")}});
    const QString file = QStringLiteral("F.fmp12");
    EXPECT_EQ(crawler->crawl(file, name("A"), name("C")).toNames, names({"A", "B", "C"}));
    const auto recorded = crawler->cachedResult(RelationshipCrawler::cacheKey(QStringLiteral("F.fmp12"), name("A"), name("B")));
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(*recorded, route(names({"A", "B"}), 1, 0));
    EXPECT_EQ(crawler->cacheSize(), 2);

    // With the map gone, only the cache can still answer.
    crawler->xmlFileDataArray = {fileWith(file, mapOf({}))};
    // The replacement file keeps the same name, so cached keys still match.
    EXPECT_EQ(crawler->crawl(file, name("A"), name("B")), route(names({"A", "B"}), 1, 0));
    EXPECT_EQ(crawler->crawl(file, name("A"), name("C")).toNames, names({"A", "B", "C"}));
    // B to C was never crawled, so without a map it fails.
    EXPECT_FALSE(crawler->crawl(file, name("B"), name("C")).success);
}

TEST(RelationshipCrawler, RecordsOnlyRoutesThatAreTheirOwnCrawlsAnswer)
{
    // Searching A to X enters B first by the deeper [A, C, D, B] (C-D comes
    // before C-B), then by [A, C, B]; a crawl of A to B itself stops at C with
    // C-B. Only that route may answer A to B, whatever was crawled before.
    const QList<Join> joins{{name("A"), name("C")}, {name("C"), name("D")}, {name("D"), name("B"), 1, false, true},
                            {name("C"), name("B"), 2}, {name("B"), name("E")}, {name("E"), name("X")}};
    const QString file = QStringLiteral("F.fmp12");
    // A fresh crawler gives the reference answer: at C the direct scan finds C-B with 2
    // predicates, 3 in all, and the sorted B side of D-B is never counted.
    const RelationshipPathResult own = crawlerOver(joins)->crawl(file, name("A"), name("B"));
    ASSERT_EQ(own, route(names({"A", "C", "B"}), 3, 0));

    auto crawler = crawlerOver(joins);
    // This crawl passes B first by [A, C, D, B]. A to D is recorded with its own route, yet the
    // later A to B must still equal the reference rather than the deeper route the search passed.
    EXPECT_EQ(crawler->crawl(file, name("A"), name("X")).toNames, names({"A", "C", "D", "B", "E", "X"}));
    EXPECT_EQ(crawler->cachedResult(RelationshipCrawler::cacheKey(QStringLiteral("F.fmp12"), name("A"), name("D"))), route(names({"A", "C", "D"}), 2, 0));
    EXPECT_EQ(crawler->crawl(file, name("A"), name("B")), own);
}

TEST(RelationshipCrawler, NamesHoldingTheKeyJoinerKeepTheirOwnAnswers)
{
    // Vehicles to Vehicles__Vehicles enters the sorted side; the way back
    // does not. Occurrence names often hold "__".
    const QList<Join> joins{{name("Vehicles"), name("Vehicles__Vehicles"), 1, false, true}};
    const QString file = QStringLiteral("F.fmp12");
    auto crawler = crawlerOver(joins);
    EXPECT_EQ(crawler->crawl(file, name("Vehicles__Vehicles"), name("Vehicles")),
        route(names({"Vehicles__Vehicles", "Vehicles"}), 1, 0));
    EXPECT_EQ(crawler->crawl(file, name("Vehicles"), name("Vehicles__Vehicles")),
        route(names({"Vehicles", "Vehicles__Vehicles"}), 1, 1));
    EXPECT_EQ(crawler->cacheSize(), 2);
}

TEST(RelationshipCrawler, DirectJoinRecordsNothingButItsOwnResult)
{
    auto crawler = crawlerOver({{name("A"), name("B"), 3, false, true}});
    crawler->crawl(QStringLiteral("F.fmp12"), name("A"), name("B"));
    // A direct join records only the asked pair, with no entries for routes passed on the way.
    EXPECT_EQ(crawler->cacheSize(), 1);
}

TEST(RelationshipCrawler, StartEqualToTargetAndUnknownFiles)
{
    auto crawler = crawlerOver({{name("A"), name("B")}});
    // A start equal to the target succeeds with a one-name route and zero totals, even in an
    // unknown file, and is not cached.
    EXPECT_EQ(crawler->crawl(QStringLiteral("F.fmp12"), name("A"), name("A")), route(names({"A"}), 0, 0));
    EXPECT_EQ(crawler->crawl(QStringLiteral("Nowhere.fmp12"), name("Q"), name("Q")), route(names({"Q"}), 0, 0));
    EXPECT_EQ(crawler->cacheSize(), 0);

    // An unknown file fails with the failure() shape: -999 as stepDepth and predicateDepth and
    // zero sorts. This failure is cached like a success.
    const RelationshipPathResult missing = crawler->crawl(QStringLiteral("Nowhere.fmp12"), name("A"), name("B"));
    EXPECT_EQ(missing, RelationshipPathResult::failure(name("A"), name("B")));
    EXPECT_EQ(missing.stepDepth, -999);
    EXPECT_EQ(missing.predicateDepth, -999);
    EXPECT_EQ(missing.sortCount, 0);
    EXPECT_EQ(crawler->cachedResult(RelationshipCrawler::cacheKey(QStringLiteral("Nowhere.fmp12"), name("A"), name("B"))), missing);

    // A file name matches exactly, and a record whose map was never built has no routes.
    EXPECT_FALSE(crawler->crawl(QStringLiteral("f.fmp12"), name("A"), name("B")).success);
    EXPECT_FALSE(crawler->crawl(QStringLiteral("Other.fmp12"), name("A"), name("B")).success);

    // A crawler with no files at all still answers with a failure and caches it as its one entry.
    auto empty = RelationshipCrawler::create();
    EXPECT_EQ(empty->crawl(QStringLiteral("F.fmp12"), name("A"), name("B")), RelationshipPathResult::failure(name("A"), name("B")));
    EXPECT_EQ(empty->cacheSize(), 1);
}

TEST(RelationshipCrawler, DenseCyclicGraphEndsAtTheBudget)
{
    // Fourteen occurrences all joined to each other have billions of simple
    // routes; with the target out of reach every one of them would be tried.
    QList<Join> joins;
    // 14 occurrences give 14 * 13 / 2 = 91 relationships. Y-Z sits apart, so Z is unreachable from
    // T0 and every simple route would be a candidate.
    const int n = 14;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            joins.append({QStringLiteral("T%1").arg(i), QStringLiteral("T%1").arg(j)});
    joins.append({name("Y"), name("Z")});
    auto crawler = crawlerOver(joins);
    const RelationshipPathResult result = crawler->crawl(QStringLiteral("F.fmp12"), name("T0"), name("Z"));
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.budgetExhausted);
    // An exhausted search is a failure naming just start and target, with budgetExhausted set, and
    // it is cached like any other failure.
    EXPECT_EQ(result.toNames, names({"T0", "Z"}));
    EXPECT_EQ(result.stepDepth, -999);
    EXPECT_EQ(crawler->cachedResult(RelationshipCrawler::cacheKey(QStringLiteral("F.fmp12"), name("T0"), name("Z"))), result);

    // Reachable targets in the same graph are still found (by a fresh crawler:
    // the exhausted search above recorded long routes on its way).
    const RelationshipPathResult near = crawlerOver(joins)->crawl(QStringLiteral("F.fmp12"), name("T0"), name("T13"));
    EXPECT_EQ(near, route(names({"T0", "T13"}), 1, 0));
}

TEST(RelationshipCrawler, LongChainIsWalkedToItsEnd)
{
    QList<Join> joins;
    // Each link has 2 predicates, and its right side is sorted when i is even, that is for i = 0,
    // 2, ..., 1498: 750 = length / 2 sorts. Walking T0 to T1500 enters every right side, giving
    // 1500 steps, 3000 predicates and 750 sorts.
    const int length = 1500;
    for (int i = 0; i < length; ++i)
        joins.append({QStringLiteral("T%1").arg(i), QStringLiteral("T%1").arg(i + 1), 2, false, i % 2 == 0});
    auto crawler = crawlerOver(joins);
    const RelationshipPathResult result =
        crawler->crawl(QStringLiteral("F.fmp12"), name("T0"), QStringLiteral("T%1").arg(length));
    ASSERT_TRUE(result.success) << describe(result);
    EXPECT_EQ(result.stepDepth, length);
    EXPECT_EQ(result.predicateDepth, 2 * length);
    EXPECT_EQ(result.sortCount, length / 2);
    EXPECT_EQ(result.toNames.size(), length + 1);
}

TEST(RelationshipCrawler, ConcurrentCrawlsOfOneCrawler)
{
    // A tree, where every route is unique, and a grid, where many routes
    // lead to each occurrence: either way every answer must be the one a
    // crawler that is asked nothing else gives.
    QList<Join> tree;
    // Joins T((i-1)/3) to Ti, so T0 has children T1, T2 and T3, and so on. Predicates and both
    // sort flags vary with i so that totals differ between routes.
    const int nodes = 120;
    for (int i = 1; i < nodes; ++i)
        tree.append({QStringLiteral("T%1").arg((i - 1) / 3), QStringLiteral("T%1").arg(i), 1 + i % 3, i % 2 == 0, i % 5 == 0});
    // A 6 by 6 grid joined to right and lower neighbours, giving many routes between most pairs.
    QList<Join> grid;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            const QString here = QStringLiteral("G%1_%2").arg(r).arg(c);
            if (c + 1 < 6)
                grid.append({here, QStringLiteral("G%1_%2").arg(r).arg(c + 1)});
            if (r + 1 < 6)
                grid.append({here, QStringLiteral("G%1_%2").arg(r + 1).arg(c)});
        }

    auto shared = RelationshipCrawler::create();
    shared->xmlFileDataArray = {fileWith(QStringLiteral("Tree.fmp12"), mapOf(tree)),
                                fileWith(QStringLiteral("Grid.fmp12"), mapOf(grid))};

    struct Pair {
        QString file;
        QString start;
        QString target;
    };
    std::vector<Pair> pairs;
    // Every seventh start against every fifth target gives 18 by 24 = 432 tree pairs. The grid
    // loop adds 8 by 6 = 48 pairs, 480 in all, and some pairs start at their own target.
    for (int a = 0; a < nodes; a += 7)
        for (int b = 0; b < nodes; b += 5)
            pairs.push_back({QStringLiteral("Tree.fmp12"), QStringLiteral("T%1").arg(a), QStringLiteral("T%1").arg(b)});
    for (int a = 0; a < 36; a += 5)
        for (int b = 0; b < 36; b += 7)
            pairs.push_back({QStringLiteral("Grid.fmp12"), QStringLiteral("G%1_%2").arg(a / 6).arg(a % 6),
                             QStringLiteral("G%1_%2").arg(b / 6).arg(b % 6)});

    const int threads = 8;
    // Each thread writes only its own row, so the results need no locking.
    std::vector<std::vector<RelationshipPathResult>> results(threads, std::vector<RelationshipPathResult>(pairs.size()));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // Each thread walks the pairs from a different offset, so lookups and stores interleave.
            for (std::size_t k = 0; k < pairs.size(); ++k) {
                // Thread t starts at pair t * size / threads, 60 * t for 480 pairs, and wraps
                // around.
                const std::size_t i = (k + std::size_t(t) * pairs.size() / threads) % pairs.size();
                results[t][i] = shared->crawl(pairs[i].file, pairs[i].start, pairs[i].target);
            }
        });
    for (auto &worker : workers)
        worker.join();

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // A new crawler per pair, over the same files, gives an answer no earlier crawl or other
        // thread's cache entry can influence.
        auto alone = RelationshipCrawler::create();
        alone->xmlFileDataArray = shared->xmlFileDataArray;
        const RelationshipPathResult expected = alone->crawl(pairs[i].file, pairs[i].start, pairs[i].target);
        // Both graphs are connected, so every pair must succeed.
        EXPECT_TRUE(expected.success) << describe(expected);
        expectValidRoute(expected, pairs[i].file == QStringLiteral("Tree.fmp12") ? tree : grid);
        for (int t = 0; t < threads; ++t)
            EXPECT_EQ(results[t][i], expected) << describe(results[t][i]) << " vs " << describe(expected);
    }
}
