#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace vantrel {

// Distinct texts of one log, each kept once and named by a small number. A
// log of a million lines repeats a few thousand targets, clients and
// operations; the lines hold the numbers. Number 0 is the empty text.
class TopCallStatsTextPool
{
public:
    TopCallStatsTextPool();

    // The number of the text (UTF-8 bytes, valid), adding it when new.
    quint32 intern(QByteArrayView utf8);
    quint32 intern(const QString &text);
    const QString &text(quint32 id) const { return m_texts[id]; }
    quint32 size() const { return quint32(m_texts.size()); }

private:
    struct Slot {
        quint32 idPlusOne = 0; // 0: free
        quint32 hash = 0; // low bits of the text's hash, checked before its bytes
    };
    void rehash(size_t slotCount);
    QByteArrayView bytes(quint32 id) const;

    std::vector<QString> m_texts;
    // Every text's UTF-8 bytes one after the other; text n ends at m_ends[n].
    std::vector<char> m_bytes;
    std::vector<size_t> m_ends;
    std::vector<size_t> m_hashes;
    // Open addressing over a power of two, at most half full.
    std::vector<Slot> m_slots;
};

class TopCallStatsLineStore;

// One accepted row of a TopCallStats.log. The provider's line list and its
// element index hold the same objects, and the import completes them in
// place. Texts live in the store's pool; the start and end times, which
// rarely repeat, as bytes in the store's time buffer.
class TopCallStatsLine
{
public:
    QString timestampString() const;
    QString startTime() const;
    QString endTime() const;
    QString operation() const;
    QString target() const;
    QString clientName() const;
    QString clientUser() const;
    QString clientMachine() const;
    QString clientIP() const;
    // Empty until the target map has given it a readable form.
    QString targetRemapped() const;
    QString fileName() const;
    // When the lines were read; nothing reads it.
    QDateTime timestamp() const;

    qint64 totalElapsed = -1;
    qint64 networkBytesIn = -1;
    qint64 networkBytesOut = -1;
    qint64 elapsedTime = -1;
    qint64 waitTime = -1;
    qint64 ioTime = -1;
    // The row's index in the cut text; the header row is 0.
    qint64 idx = -1;

    // Pool numbers of the texts above.
    quint32 timestampId = 0;
    quint32 operationId = 0;
    quint32 targetId = 0;
    quint32 clientNameId = 0;
    quint32 clientUserId = 0;
    quint32 clientMachineId = 0;
    quint32 clientIPId = 0;
    quint32 targetRemappedId = 0;
    quint32 fileNameId = 0;

    bool flagTopItem = false;

private:
    friend class TopCallStatsLineStore;
    friend class TopCallStatsProvider;
    const TopCallStatsLineStore *m_store = nullptr;
    char *m_times = nullptr; // start time then end time, in the store's time blocks
    quint32 m_startLength = 0;
    quint32 m_endLength = 0;
    // Noted while the bytes are at hand, so that only these lines' times
    // are read again when decimal commas are fixed.
    bool m_timesHaveComma = false;
};

using TopCallStatsLinePtr = TopCallStatsLine *;
using TopCallStatsLineList = QList<TopCallStatsLine *>;

// Owns the lines of one import with their texts. Lines are added while the
// log is read and never move afterwards: they live in blocks, as do their
// times, so that a million lines are never copied to grow a buffer.
class TopCallStatsLineStore
{
public:
    TopCallStatsLineStore();

    TopCallStatsTextPool texts;
    QDateTime readAt;

    // A new line with the twelve columns (valid UTF-8 bytes), the row index
    // and the pool number of its time stamp.
    TopCallStatsLine *addLine(const QByteArrayView (&columns)[12], qint64 rowIndex, quint32 timestampId);
    // Replaces every comma of the line's start and end time by a full stop;
    // true when there was one. Lines of one store may be fixed concurrently.
    bool fixDecimalCommas(TopCallStatsLine &line);
    QString timeText(const TopCallStatsLine &line, bool end) const;
    qsizetype lineCount() const { return m_lineCount; }
    // Bytes held beyond the texts themselves, for the benchmark.
    qint64 overheadBytes() const;

private:
    char *timeBytes(qsizetype size);

    static constexpr qsizetype kBlockLines = 4096;
    static constexpr qsizetype kTimeBlockBytes = 1 << 20;
    std::vector<std::unique_ptr<TopCallStatsLine[]>> m_lineBlocks;
    qsizetype m_lineCount = 0;
    std::vector<std::unique_ptr<char[]>> m_timeBlocks;
    qsizetype m_timeBlockFree = 0; // unused bytes at the end of the last regular time block
    char *m_timeCursor = nullptr;
};

// The field of a line whose distinct values are asked for.
enum class TCSUniqueValuesKey {
    operation,
    target,
    targetRemapped,
    clientName,
    timestamp,
    clientUser,
    clientMachine,
    clientIP,
};

// The pool number of the field the key names.
quint32 topCallStatsFieldId(const TopCallStatsLine &line, TCSUniqueValuesKey key);

} // namespace vantrel
