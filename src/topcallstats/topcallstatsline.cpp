/*
 * Holds the lines of one import and their texts in memory that never moves. TopCallStatsTextPool
 * interns each distinct UTF-8 text once and hands out a number, with 0 always the empty text.
 * TopCallStatsLineStore fills lines in fixed blocks of 4096, copies each line's start and end time
 * into a byte arena, and interns its operation, target and client name. Each line keeps a pointer
 * to its store so that its text accessors can resolve the numbers it holds.
 */
#include "topcallstats/topcallstatsline.h"

#include <cstring>

namespace vantrel {

TopCallStatsTextPool::TopCallStatsTextPool()
{
    // A power-of-two size lets hash & mask pick a slot; interning the empty view first makes it
    // number 0, matching every line's default ids.
    rehash(1024);
    intern(QByteArrayView());
}

quint32 TopCallStatsTextPool::intern(QByteArrayView utf8)
{
    const size_t hash = qHash(utf8);
    const size_t mask = m_slots.size() - 1;
    size_t slot = hash & mask;
    // Linear probing; a free slot always exists because the table is kept at most half full.
    for (; m_slots[slot].idPlusOne != 0; slot = (slot + 1) & mask) {
        const Slot &candidate = m_slots[slot];
        // The stored low 32 hash bits are compared first, so most mismatches skip the byte
        // comparison.
        if (candidate.hash == quint32(hash) && bytes(candidate.idPlusOne - 1) == utf8)
            return candidate.idPlusOne - 1;
    }
    const quint32 id = quint32(m_texts.size());
    m_texts.push_back(QString::fromUtf8(utf8));
    m_bytes.insert(m_bytes.end(), utf8.begin(), utf8.end());
    m_ends.push_back(m_bytes.size());
    m_hashes.push_back(hash);
    // Rehashing places the new text as well, since its hash is already in m_hashes; for example,
    // the 513th text in 1024 slots gives 1026 > 1024, so the table grows to 2048.
    if (m_texts.size() * 2 > m_slots.size())
        rehash(m_slots.size() * 2);
    else
        m_slots[slot] = Slot { id + 1, quint32(hash) };
    return id;
}

QByteArrayView TopCallStatsTextPool::bytes(quint32 id) const
{
    // Text n starts where text n-1 ended; with ends {0,5,9}, id 2 spans bytes 5 to 9.
    const size_t begin = id == 0 ? 0 : m_ends[id - 1];
    return QByteArrayView(m_bytes.data() + begin, qsizetype(m_ends[id] - begin));
}

// Converting to UTF-8 makes a QString and its bytes share one number.
quint32 TopCallStatsTextPool::intern(const QString &text) { return intern(QByteArrayView(text.toUtf8())); }

void TopCallStatsTextPool::rehash(size_t slotCount)
{
    // Only the slots are rebuilt, from each id's full hash under the new mask; ids, texts and
    // bytes stay as they are.
    m_slots.assign(slotCount, Slot());
    const size_t mask = slotCount - 1;
    for (quint32 id = 0; id < quint32(m_hashes.size()); ++id) {
        size_t slot = m_hashes[id] & mask;
        while (m_slots[slot].idPlusOne != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = Slot { id + 1, quint32(m_hashes[id]) };
    }
}

TopCallStatsLineStore::TopCallStatsLineStore()
    : readAt(QDateTime::currentDateTime())
{ }

char *TopCallStatsLineStore::timeBytes(qsizetype size)
{
    // A long time text (only a damaged log has one) gets a block of its own.
    if (size > kTimeBlockBytes / 16) {
        m_timeBlocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
        return m_timeBlocks.back().get();
    }
    // The unused tail of the current block is abandoned; a size of 0 returns the cursor as it is,
    // which may still be null.
    if (size > m_timeBlockFree) {
        m_timeBlocks.push_back(std::make_unique_for_overwrite<char[]>(size_t(kTimeBlockBytes)));
        m_timeCursor = m_timeBlocks.back().get();
        m_timeBlockFree = kTimeBlockBytes;
    }
    char *bytes = m_timeCursor;
    m_timeCursor += size;
    m_timeBlockFree -= size;
    return bytes;
}

TopCallStatsLine *TopCallStatsLineStore::addLine(
    const QByteArrayView (&columns)[12], qint64 rowIndex, quint32 timestampId)
{
    // True for the first line and every 4096th after it, so existing blocks never move and
    // returned pointers stay valid for the store's lifetime.
    if (m_lineCount % kBlockLines == 0)
        m_lineBlocks.push_back(std::make_unique<TopCallStatsLine[]>(size_t(kBlockLines)));
    TopCallStatsLine &line = m_lineBlocks.back()[size_t(m_lineCount % kBlockLines)];
    ++m_lineCount;
    line.m_store = this;
    line.idx = rowIndex;
    line.timestampId = timestampId;
    // Columns 1 and 2 are written back to back; the two lengths split them again.
    line.m_startLength = quint32(columns[1].size());
    line.m_endLength = quint32(columns[2].size());
    line.m_times = timeBytes(columns[1].size() + columns[2].size());
    // Empty columns may have no bytes at all to copy from.
    if (!columns[1].isEmpty())
        std::memcpy(line.m_times, columns[1].data(), size_t(columns[1].size()));
    if (!columns[2].isEmpty())
        std::memcpy(line.m_times + columns[1].size(), columns[2].data(), size_t(columns[2].size()));
    line.m_timesHaveComma = columns[1].contains(',') || columns[2].contains(',');
    line.operationId = texts.intern(columns[4]);
    line.targetId = texts.intern(columns[5]);
    // Only operation, target and client name are interned here; user, machine, IP, remapped target
    // and file name stay 0 (empty) until set on the line.
    line.clientNameId = texts.intern(columns[11]);
    return &line;
}

bool TopCallStatsLineStore::fixDecimalCommas(TopCallStatsLine &line)
{
    if (!line.m_timesHaveComma)
        return false;
    // Clearing the flag first means a second call returns false without scanning; for example,
    // "1,5"/"2,0" becomes "1.5"/"2.0" and returns true.
    line.m_timesHaveComma = false;
    char *begin = line.m_times;
    char *end = begin + line.m_startLength + line.m_endLength;
    bool fixed = false;
    for (char *c = begin; c != end; ++c) {
        if (*c == ',') {
            *c = '.';
            fixed = true;
        }
    }
    return fixed;
}

QString TopCallStatsLineStore::timeText(const TopCallStatsLine &line, bool end) const
{
    // The end time begins right after the start time's bytes.
    const char *at = line.m_times + (end ? line.m_startLength : 0);
    return QString::fromUtf8(at, end ? line.m_endLength : line.m_startLength);
}

qint64 TopCallStatsLineStore::overheadBytes() const
{
    // Whole blocks are counted, including the unfilled slots of the last one; 5000 lines make 2
    // blocks, that is 8192 line objects.
    return qint64(m_lineBlocks.size()) * kBlockLines * qint64(sizeof(TopCallStatsLine)) + m_timeBlockFree;
}

// These accessors need m_store, which only addLine sets.
QString TopCallStatsLine::timestampString() const { return m_store->texts.text(timestampId); }
QString TopCallStatsLine::startTime() const { return m_store->timeText(*this, false); }
QString TopCallStatsLine::endTime() const { return m_store->timeText(*this, true); }
QString TopCallStatsLine::operation() const { return m_store->texts.text(operationId); }
QString TopCallStatsLine::target() const { return m_store->texts.text(targetId); }
QString TopCallStatsLine::clientName() const { return m_store->texts.text(clientNameId); }
QString TopCallStatsLine::clientUser() const { return m_store->texts.text(clientUserId); }
QString TopCallStatsLine::clientMachine() const { return m_store->texts.text(clientMachineId); }
QString TopCallStatsLine::clientIP() const { return m_store->texts.text(clientIPId); }
QString TopCallStatsLine::targetRemapped() const { return m_store->texts.text(targetRemappedId); }
QString TopCallStatsLine::fileName() const { return m_store->texts.text(fileNameId); }
// The store's read time, the same for every line, not the row's own time stamp.
QDateTime TopCallStatsLine::timestamp() const { return m_store->readAt; }

quint32 topCallStatsFieldId(const TopCallStatsLine &line, TCSUniqueValuesKey key)
{
    switch (key) {
    case TCSUniqueValuesKey::operation:
        return line.operationId;
    case TCSUniqueValuesKey::target:
        return line.targetId;
    case TCSUniqueValuesKey::targetRemapped:
        return line.targetRemappedId;
    case TCSUniqueValuesKey::clientName:
        return line.clientNameId;
    case TCSUniqueValuesKey::timestamp:
        return line.timestampId;
    case TCSUniqueValuesKey::clientUser:
        return line.clientUserId;
    case TCSUniqueValuesKey::clientMachine:
        return line.clientMachineId;
    case TCSUniqueValuesKey::clientIP:
        return line.clientIPId;
    }
    // Reached only for a value outside the enumeration.
    return line.operationId;
}

} // namespace vantrel
