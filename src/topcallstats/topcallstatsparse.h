#pragma once

#include "topcallstats/topcallstatsline.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace vantrel {

// Turns the rows of a log, in order, into lines. Row 0 is the header and must
// have exactly twelve tab-separated fields; every later row with twelve
// fields becomes a line, flagged as its sampling period's top item when its
// time stamp differs from the line before it. A non-empty row that is not a
// line (other field count, not UTF-8) becomes an issue and is skipped; past
// a few such lines the rest are only counted.
class TopCallStatsRowParser
{
public:
    explicit TopCallStatsRowParser(TopCallStatsLineStore &store);

    // One row of the cut text; physicalLine is its 1-based line in the file
    // (a CR LF pair ends one line), for the issue texts.
    void addRow(QByteArrayView row, qint64 physicalLine);
    // False once the header has been refused: later rows are ignored.
    bool accepting() const { return !m_refused; }
    // The rows given from now on are known to be plain ASCII, which is UTF-8:
    // they are not checked again.
    void setRowsPlainAscii(bool plain) { m_rowsPlainAscii = plain; }
    // Call after the last row; logs the rejection of an empty log.
    TopCallStatsLineList finish();
    const QStringList &issues() const { return m_issues; }
    // After finish(): why the whole log was refused or gave no line, or
    // empty text; the reason of its one issue line.
    QString refusal() const;

private:
    TopCallStatsLineStore &m_store;
    TopCallStatsLineList m_lines;
    QStringList m_issues;
    qint64 m_skippedRows = 0;
    qsizetype m_acceptedLines = 0;
    qint64 m_rowIndex = 0;
    int m_headerFields = 0;
    bool m_headerNotText = false;
    bool m_anyText = false;
    quint32 m_previousTimestamp = 0;
    QByteArray m_previousTimestampBytes;
    bool m_refused = false;
    bool m_rowsPlainAscii = false;
};

// Cuts text into rows at every carriage return and every line feed, each on
// its own (so CR LF leaves an empty row between), and parses them.
TopCallStatsLineList parseTopCallStatsRows(
    const QStringList &rows, TopCallStatsLineStore &store, QStringList *issues = nullptr);
QStringList cutTopCallStatsRows(const QString &text);

// A whole log read from disk in pieces: the file is never held whole.
struct TopCallStatsLog {
    std::shared_ptr<TopCallStatsLineStore> store;
    TopCallStatsLineList lines;
    QStringList issues;
};
// The log at path, or no value (and the reason) when it cannot be read. The
// file is read chunkBytes at a time. A log in UTF-16 with a byte-order mark is
// decoded first. A log that is refused whole (empty, not text, a header that
// is not twelve columns, UTF-16 that does not decode) or that holds no call
// gives no line and one issue line naming the log and the reason.
std::optional<TopCallStatsLog> readTopCallStatsLog(const QString &path, QString *error, qint64 chunkBytes = 4 << 20);
// The issue line of a log that cannot be read at all.
QString topCallStatsUnreadableIssue(const QString &path, const QString &error);

// A log integer column: optional sign and ASCII digits, within 64 bits;
// anything else reads as -1.
qint64 topCallStatsInteger(QByteArrayView field);

bool isValidUtf8(QByteArrayView bytes);
// No byte above 0x7F.
bool isPlainAscii(QByteArrayView bytes);

struct ExplodedClientName {
    QString user;
    QString machine;
    QString ip;
};

// Splits "user (machine) [address]"; the last bracketed parts win.
ExplodedClientName explodeClientName(const QString &clientName);

} // namespace vantrel
