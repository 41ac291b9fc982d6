#include "topcallstats/topcallstatsprovider.h"

#include "model/textcompare.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "topcallstats/targetelementindex.h"
#include "topcallstats/topcallstatsparse.h"

#include <algorithm>
#include <atomic>

namespace vantrel {

namespace {

// Lines are handed to the workers in stripes: taking them one by one from a
// shared counter would cost more than the work on each.
template<typename Fn>
void forEachLineConcurrently(const TopCallStatsLineList &lines, Fn fn)
{
    constexpr qsizetype kStripe = 8192;
    const qsizetype stripes = (lines.size() + kStripe - 1) / kStripe;
    Dispatch::concurrentForEach(size_t(stripes), [&](size_t k) {
        const qsizetype begin = qsizetype(k) * kStripe;
        const qsizetype end = std::min(lines.size(), begin + kStripe);
        for (qsizetype i = begin; i < end; ++i)
            fn(*lines.at(i));
    });
}

// For each pool number that `field` of some line names, one such line (any);
// null for the numbers no line names. The lines are marked by all workers at
// once, so that the work per distinct value can follow one after the other.
template<typename Field>
std::unique_ptr<std::atomic<const TopCallStatsLine *>[]> lineOfEachValue(
    const TopCallStatsLineList &lines, size_t poolSize, Field field)
{
    std::unique_ptr<std::atomic<const TopCallStatsLine *>[]> lineOf(
        new std::atomic<const TopCallStatsLine *>[poolSize]());
    forEachLineConcurrently(lines, [&](const TopCallStatsLine &line) {
        lineOf[field(line)].store(&line, std::memory_order_relaxed);
    });
    return lineOf;
}

} // namespace

TopCallStatsProvider::TopCallStatsProvider(const LoadedFiles &files)
    : m_files(files)
{ }
TopCallStatsProvider::~TopCallStatsProvider() = default;

void TopCallStatsProvider::importTopCallStatsLog(const QString &path)
{
    qCInfo(lcTopCallStats) << "Starting TopCallStats.log import";
    QString error;
    std::optional<TopCallStatsLog> log = readTopCallStatsLog(path, &error);
    if (!log) {
        // Said once, by the issue line.
        qCInfo(lcTopCallStats).noquote() << error;
        importIssues = { topCallStatsUnreadableIssue(path, error) };
        return;
    }
    setLog(std::move(*log));
    qCInfo(lcTopCallStats) << "TopCallStats.log import complete - Starting Parse";
    parseClientNames();
    qCInfo(lcTopCallStats) << "TopCallStats.log client parse complete ";
    buildTargetMap();
    qCInfo(lcTopCallStats) << "TopCallStats.log target map complete ";
    parseBaseLines();
    qCInfo(lcTopCallStats) << "TopCallStats.log base parse complete ";
}

void TopCallStatsProvider::setLog(TopCallStatsLog log)
{
    // The element index points into the lines it was built from.
    elementMapForLines.clear();
    m_store = std::move(log.store);
    topCallStatsLines = std::move(log.lines);
    importIssues = std::move(log.issues);
}

const TopCallStatsTextPool &TopCallStatsProvider::texts() const
{
    static const TopCallStatsTextPool empty;
    return m_store ? m_store->texts : empty;
}

void TopCallStatsProvider::parseClientNames()
{
    if (!m_store)
        return;
    TopCallStatsTextPool &pool = m_store->texts;
    // Each distinct client is split once; the lines share the result.
    struct Parts {
        quint32 user = 0;
        quint32 machine = 0;
        quint32 ip = 0;
    };
    const TopCallStatsLineList &lines = topCallStatsLines;
    const size_t clientCount = pool.size();
    const auto clientLines
        = lineOfEachValue(lines, clientCount, [](const TopCallStatsLine &line) { return line.clientNameId; });
    std::vector<Parts> byClient(clientCount);
    for (quint32 id = 0; id < quint32(clientCount); ++id) {
        if (!clientLines[id].load(std::memory_order_relaxed))
            continue;
        const ExplodedClientName exploded = explodeClientName(pool.text(id));
        byClient[id] = Parts { pool.intern(exploded.user), pool.intern(exploded.machine), pool.intern(exploded.ip) };
    }
    forEachLineConcurrently(lines, [&](TopCallStatsLine &line) {
        const Parts &parts = byClient[line.clientNameId];
        line.clientUserId = parts.user;
        line.clientMachineId = parts.machine;
        line.clientIPId = parts.ip;
    });
}

void TopCallStatsProvider::parseBaseLines()
{
    if (!m_store)
        return;
    TopCallStatsTextPool &pool = m_store->texts;
    // File name and readable form per distinct target, then per line a look-up.
    const size_t targetCount = pool.size();
    const TopCallStatsLineList &lines = topCallStatsLines;
    const auto targetLines
        = lineOfEachValue(lines, targetCount, [](const TopCallStatsLine &line) { return line.targetId; });
    std::vector<quint32> fileNames(targetCount, 0);
    std::vector<qint32> remapped(targetCount, -1);
    for (quint32 target = 0; target < quint32(targetCount); ++target) {
        const TopCallStatsLine *line = targetLines[target].load(std::memory_order_relaxed);
        if (!line)
            continue;
        const QString text = pool.text(target); // a copy: interning may move the pool
        if (text.isEmpty()) {
            fileNames[target] = pool.intern(QStringLiteral("[UNDEFINED]"));
        } else {
            const qsizetype separator = text.indexOf(QLatin1String("::"));
            fileNames[target] = pool.intern((separator < 0 ? text : text.left(separator)) + QLatin1String(".fmp12"));
        }
        if (const TargetMapLine *mapLine = targetMapLineFor(*line))
            remapped[target] = qint32(pool.intern(mapLine->targetRemapped));
    }

    std::atomic<bool> anyCommas = false;
    TopCallStatsLineStore &store = *m_store;
    forEachLineConcurrently(lines, [&](TopCallStatsLine &line) {
        line.fileNameId = fileNames[line.targetId];
        if (remapped[line.targetId] >= 0)
            line.targetRemappedId = quint32(remapped[line.targetId]);
        // Each line is judged on its own: a log can change locale midway.
        if (store.fixDecimalCommas(line))
            anyCommas.store(true, std::memory_order_relaxed);
    });
    if (anyCommas)
        qCDebug(lcTopCallStats) << "TCS - Start Time / End Time require reformatting to US decimal style";
}

QStringList TopCallStatsProvider::uniqueValuesForKey(TCSUniqueValuesKey key) const
{
    QStringList values;
    for (const quint32 id : uniqueValueIdsForKey(key))
        values.append(texts().text(id));
    return values;
}

std::vector<quint32> TopCallStatsProvider::uniqueValueIdsForKey(TCSUniqueValuesKey key) const
{
    std::vector<quint32> ids;
    if (!m_store)
        return ids;
    const TopCallStatsTextPool &pool = m_store->texts;
    std::vector<bool> seen(pool.size(), false);
    for (const TopCallStatsLinePtr line : topCallStatsLines) {
        const quint32 id = topCallStatsFieldId(*line, key);
        if (!seen[id]) {
            seen[id] = true;
            ids.push_back(id);
        }
    }
    if (key == TCSUniqueValuesKey::timestamp) {
        // Plain text order by Unicode scalar values, which UTF-16 code unit
        // order is not beyond the surrogates.
        std::vector<std::pair<QList<uint>, quint32>> keyed;
        keyed.reserve(ids.size());
        for (const quint32 id : ids)
            keyed.emplace_back(pool.text(id).toUcs4(), id);
        std::sort(keyed.begin(), keyed.end());
        for (size_t i = 0; i < keyed.size(); ++i)
            ids[i] = keyed[i].second;
    } else {
        QList<quint32> list(ids.begin(), ids.end());
        stableSortByLocalizedName(list, [&pool](quint32 id) { return pool.text(id); });
        ids.assign(list.begin(), list.end());
    }
    return ids;
}

TopCallStatsLine *TopCallStatsProvider::lineForIndex(qint64 index) const
{
    // Lines are in row order, so their indexes ascend.
    const auto found = std::lower_bound(topCallStatsLines.cbegin(), topCallStatsLines.cend(), index,
        [](const TopCallStatsLine *line, qint64 value) { return line->idx < value; });
    if (found == topCallStatsLines.cend() || (*found)->idx != index)
        return nullptr;
    return *found;
}

qint64 TopCallStatsProvider::overheadBytes() const
{
    qint64 bytes = m_store ? m_store->overheadBytes() : 0;
    bytes += topCallStatsLines.capacity() * qint64(sizeof(TopCallStatsLine *));
    bytes += qint64(m_targetMapByTargetId.capacity() * sizeof(qint32));
    for (auto it = elementMapForLines.cbegin(); it != elementMapForLines.cend(); ++it)
        bytes += it.value().capacity() * qint64(sizeof(TopCallStatsLine *)) + 64;
    return bytes;
}

} // namespace vantrel
