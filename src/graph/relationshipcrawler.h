#pragma once

#include "model/relationshipmap.h"
#include "model/xmlfiledata.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace vantrel {

// A route between two table occurrences and what it costs.
struct RelationshipPathResult {
    static constexpr qint64 failureDepth = -999;

    qint64 stepDepth = failureDepth;      // relationships on the route
    qint64 predicateDepth = failureDepth; // sum of their join predicates
    qint64 sortCount = 0;                 // relationships that sort the occurrence they lead into
    QStringList toNames;                  // start ... target; on failure just [start, target]
    bool success = false;
    // A failure because the search used up its work budget (a dense, cyclic
    // graph), not because no route exists.
    bool budgetExhausted = false;

    static RelationshipPathResult failure(const QString &from, const QString &to);
    friend bool operator==(const RelationshipPathResult &, const RelationshipPathResult &) = default;
};

// Finds by which chain of relationships one table occurrence of a file
// reaches another, depth first over the file's relationship map, and caches
// every answer (and the routes to occurrences passed on the way) by file,
// start and target (cacheKey).
//
// crawl() may run on several threads at once; the search runs on the
// caller's thread and only the cache is shared, under a mutex.
class RelationshipCrawler
{
public:
    RelationshipCrawler();
    ~RelationshipCrawler();
    static std::shared_ptr<RelationshipCrawler> create();

    // The files whose maps can be crawled. Assign it before crawling and never
    // while a crawl of this crawler runs.
    XMLFileDataList xmlFileDataArray;

    RelationshipPathResult crawl(const QString &fileName, const QString &start, const QString &target);

    static QString cacheKey(const QString &fileName, const QString &start, const QString &target);
    std::optional<RelationshipPathResult> cachedResult(const QString &key) const;
    qsizetype cacheSize() const;

    // The most route steps one crawl may take on a map before giving up: a
    // multiple of the number of relationships, so a graph without cycles (whose
    // search takes at most one step per relationship) is never cut short.
    static qint64 searchBudget(const TableOccurrenceRelationshipMap &map);

    RelationshipCrawler(const RelationshipCrawler &) = delete;
    RelationshipCrawler &operator=(const RelationshipCrawler &) = delete;

private:
    struct Index;
    struct Search;

    std::shared_ptr<const Index> indexFor(const TableOccurrenceRelationshipMapPtr &map);
    void storeResult(const QString &key, const RelationshipPathResult &result);

    mutable QMutex m_mutex;
    QHash<QString, RelationshipPathResult> m_resultCache;
    // Adjacency per map, each entry pinning its map so the key stays unique.
    QHash<const TableOccurrenceRelationshipMap *, std::shared_ptr<const Index>> m_indexes;
};

using RelationshipCrawlerPtr = std::shared_ptr<RelationshipCrawler>;

} // namespace vantrel
