#include "graph/relationshipcrawler.h"

#include <QtCore/QMutexLocker>

#include <vector>

namespace vantrel {

namespace {

constexpr qint64 kBudgetStepsPerRelationship = 64;

} // namespace

RelationshipPathResult RelationshipPathResult::failure(const QString &from, const QString &to)
{
    RelationshipPathResult result;
    result.toNames = QStringList{from, to};
    return result;
}

// The relationship list of one map with table occurrence names interned, and
// for every occurrence the relationships touching it, in map order.
struct RelationshipCrawler::Index {
    TableOccurrenceRelationshipMapPtr map; // keeps the key of m_indexes unique
    QHash<QString, int> ids;
    QStringList names;
    std::vector<int> left;
    std::vector<int> right;
    std::vector<std::vector<int>> touching;

    int intern(const QString &name)
    {
        const auto found = ids.constFind(name);
        if (found != ids.constEnd())
            return found.value();
        const int id = int(names.size());
        ids.insert(name, id);
        names.append(name);
        touching.emplace_back();
        return id;
    }

    explicit Index(TableOccurrenceRelationshipMapPtr source)
        : map(std::move(source))
    {
        const auto &relationships = map->relationshipMapArray;
        left.reserve(relationships.size());
        right.reserve(relationships.size());
        for (qsizetype i = 0; i < relationships.size(); ++i) {
            const int l = intern(relationships[i].leftTOName);
            const int r = intern(relationships[i].rightTOName);
            left.push_back(l);
            right.push_back(r);
            touching[l].push_back(int(i));
            if (r != l)
                touching[r].push_back(int(i));
        }
    }
};

// One depth-first search of routes that never pass an occurrence twice, with
// an explicit stack so that long chains cannot exhaust a worker thread's
// stack. At each occurrence the candidates are its relationships that touch
// nothing already on the route before it; a candidate reaching the target
// wins at once (even over deeper routes under earlier candidates), otherwise
// the candidates are descended into in map order.
//
// A route passed on the way is recorded only when it is the route a crawl to
// that occurrence finds itself. Up to the first occurrence at which another
// occurrence P is a candidate's far end, a search for P walks exactly as this
// one does, and there it takes the first such candidate; so the route into P
// by that candidate from that visit is P's own answer, and every other route
// into P (deeper, under an earlier candidate, or on a later branch) is not.
// Recording those too would make an answer depend on which crawls ran first,
// and with crawls on several threads, on their timing.
struct RelationshipCrawler::Search {
    Search(RelationshipCrawler &crawler, const Index &index, const QString &fileName, const QString &target, qint64 budget)
        : crawler(crawler), index(index), fileName(fileName), target(target),
          targetId(index.ids.value(target, -1)), budget(budget)
    {
    }

    RelationshipCrawler &crawler;
    const Index &index;
    const QString &fileName;
    const QString &target;
    const int targetId;
    const qint64 budget;
    qint64 stepsTaken = 0;

    struct Frame {
        int current;
        std::vector<int> candidates;
        std::size_t next = 0;
        qint64 steps;
        qint64 predicates;
        qint64 sorts;
        qint64 visit;
    };
    std::vector<Frame> frames;
    std::vector<char> onRoute; // the route before the top frame's occurrence

    // Per occurrence, the visit (numbered in search order) and the candidate
    // at which it was first a candidate's far end: where a crawl to it ends.
    struct FirstReach {
        qint64 visit = -1;
        int relationship = -1;
    };
    std::vector<FirstReach> firstReach;
    qint64 visits = 0;

    enum class Step { Success, Failed, Descended, Exhausted };
    RelationshipPathResult found;

    QStringList routeNames(int current) const
    {
        QStringList route;
        route.reserve(qsizetype(frames.size()) + 2);
        for (const Frame &frame : frames)
            route.append(index.names[frame.current]);
        route.append(index.names[current]);
        return route;
    }

    bool reaches(int relationship) const
    {
        return index.left[relationship] == targetId || index.right[relationship] == targetId;
    }

    int farEnd(int relationship, int current) const
    {
        return index.left[relationship] == current ? index.right[relationship] : index.left[relationship];
    }

    // `ownAnswer`: the route to `current` is the one a crawl to it would find.
    Step enter(int current, qint64 steps, qint64 predicates, qint64 sorts, bool ownAnswer)
    {
        if (++stepsTaken > budget)
            return Step::Exhausted;
        const qint64 visit = visits++;
        std::vector<int> candidates;
        for (int relationship : index.touching[current]) {
            if (!onRoute[index.left[relationship]] && !onRoute[index.right[relationship]]) {
                candidates.push_back(relationship);
                FirstReach &reach = firstReach[std::size_t(farEnd(relationship, current))];
                if (reach.visit < 0)
                    reach = FirstReach{visit, relationship};
            }
        }
        if (candidates.empty())
            return Step::Failed;

        if (ownAnswer && !frames.empty() && !reaches(candidates.front())) {
            RelationshipPathResult passed;
            passed.stepDepth = steps;
            passed.predicateDepth = predicates;
            passed.sortCount = sorts;
            passed.toNames = routeNames(current);
            passed.success = true;
            crawler.storeResult(cacheKey(fileName, index.names[frames.front().current], index.names[current]), passed);
        }

        const auto &relationships = index.map->relationshipMapArray;
        for (int relationship : candidates) {
            if (!reaches(relationship))
                continue;
            const RelationshipMapItem &item = relationships[relationship];
            const bool targetSorts = (index.left[relationship] == targetId && item.leftSort)
                || (index.right[relationship] == targetId && item.rightSort);
            found.stepDepth = steps + 1;
            found.predicateDepth = predicates + item.predicateCount;
            found.sortCount = sorts + (targetSorts ? 1 : 0);
            found.toNames = routeNames(current);
            found.toNames.append(target);
            found.success = true;
            return Step::Success;
        }

        frames.push_back(Frame{current, std::move(candidates), 0, steps, predicates, sorts, visit});
        return Step::Descended;
    }

    RelationshipPathResult run(int start, const QString &startName)
    {
        onRoute.assign(std::size_t(index.names.size()), 0);
        firstReach.assign(std::size_t(index.names.size()), FirstReach{});
        Step step = enter(start, 0, 0, 0, false);
        const auto &relationships = index.map->relationshipMapArray;
        while (step != Step::Success && step != Step::Exhausted && !frames.empty()) {
            Frame &frame = frames.back();
            if (frame.next == frame.candidates.size()) {
                frames.pop_back();
                if (!frames.empty())
                    onRoute[frames.back().current] = 0;
                step = Step::Failed;
                continue;
            }
            const int relationship = frame.candidates[frame.next++];
            const RelationshipMapItem &item = relationships[relationship];
            const int next = farEnd(relationship, frame.current);
            const bool ownAnswer = firstReach[std::size_t(next)].visit == frame.visit
                && firstReach[std::size_t(next)].relationship == relationship;
            const bool nextSorts = (index.left[relationship] == next && item.leftSort)
                || (index.right[relationship] == next && item.rightSort);
            const qint64 steps = frame.steps + 1;
            const qint64 predicates = frame.predicates + item.predicateCount;
            const qint64 sorts = frame.sorts + (nextSorts ? 1 : 0);
            const int current = frame.current;
            onRoute[current] = 1;
            // `frame` may dangle from here: enter() can grow the stack.
            step = enter(next, steps, predicates, sorts, ownAnswer);
            if (step == Step::Failed)
                onRoute[current] = 0;
        }
        if (step == Step::Success)
            return found;
        RelationshipPathResult failure = RelationshipPathResult::failure(startName, target);
        failure.budgetExhausted = step == Step::Exhausted;
        return failure;
    }
};

RelationshipCrawler::RelationshipCrawler() = default;
RelationshipCrawler::~RelationshipCrawler() = default;

std::shared_ptr<RelationshipCrawler> RelationshipCrawler::create()
{
    return std::make_shared<RelationshipCrawler>();
}

// Joined by a character no XML text holds: with a joiner that names may
// contain ("__" is common in occurrence names), Vehicles to Vehicles__Vehicles
// and Vehicles__Vehicles to Vehicles would share one entry, and either answer
// would serve both.
QString RelationshipCrawler::cacheKey(const QString &fileName, const QString &start, const QString &target)
{
    return fileName + QChar(0) + start + QChar(0) + target;
}

qint64 RelationshipCrawler::searchBudget(const TableOccurrenceRelationshipMap &map)
{
    return kBudgetStepsPerRelationship * (qint64(map.relationshipMapArray.size()) + 1);
}

std::optional<RelationshipPathResult> RelationshipCrawler::cachedResult(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    const auto found = m_resultCache.constFind(key);
    if (found == m_resultCache.constEnd())
        return std::nullopt;
    return found.value();
}

qsizetype RelationshipCrawler::cacheSize() const
{
    QMutexLocker locker(&m_mutex);
    return m_resultCache.size();
}

void RelationshipCrawler::storeResult(const QString &key, const RelationshipPathResult &result)
{
    QMutexLocker locker(&m_mutex);
    m_resultCache.insert(key, result);
}

std::shared_ptr<const RelationshipCrawler::Index> RelationshipCrawler::indexFor(const TableOccurrenceRelationshipMapPtr &map)
{
    {
        QMutexLocker locker(&m_mutex);
        const auto found = m_indexes.constFind(map.get());
        if (found != m_indexes.constEnd())
            return found.value();
    }
    auto built = std::make_shared<const Index>(map);
    QMutexLocker locker(&m_mutex);
    // Another crawl may have built the same index meanwhile; keep the first.
    const auto inserted = m_indexes.insert(map.get(), m_indexes.value(map.get(), built));
    return inserted.value();
}

RelationshipPathResult RelationshipCrawler::crawl(const QString &fileName, const QString &start, const QString &target)
{
    if (start == target) {
        RelationshipPathResult same;
        same.stepDepth = 0;
        same.predicateDepth = 0;
        same.sortCount = 0;
        same.toNames = QStringList{start};
        same.success = true;
        return same;
    }

    const QString key = cacheKey(fileName, start, target);
    if (std::optional<RelationshipPathResult> cached = cachedResult(key))
        return *cached;

    XMLFileDataPtr file;
    for (const XMLFileDataPtr &candidate : std::as_const(xmlFileDataArray)) {
        if (candidate && candidate->fileName == fileName) {
            file = candidate;
            break;
        }
    }

    RelationshipPathResult result = RelationshipPathResult::failure(start, target);
    if (file) {
        const TableOccurrenceRelationshipMapPtr map =
            file->tableOccurrenceRelationshipMap ? file->tableOccurrenceRelationshipMap : emptyRelationshipMap();
        const std::shared_ptr<const Index> index = indexFor(map);
        const int startId = index->ids.value(start, -1);
        if (startId >= 0) {
            Search search(*this, *index, fileName, target, searchBudget(*map));
            result = search.run(startId, start);
        }
    }
    storeResult(key, result);
    return result;
}

} // namespace vantrel
