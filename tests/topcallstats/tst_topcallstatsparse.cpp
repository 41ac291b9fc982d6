/*
 * Tests the TopCallStats log import. readTopCallStatsLog reads a file in reads of a given size.
 * cutTopCallStatsRows and parseTopCallStatsRows turn text into lines held in a
 * TopCallStatsLineStore. TopCallStatsProvider imports a log and fills in file names, client parts
 * and sorted unique values. Helpers build a 12-column tab-separated header and rows, write them to
 * a temporary file and collect each parsed line's idx. The tests compare those indexes, top-item
 * flags, issue strings, decoded text and parsed fields.
 */
#include "topcallstats/topcallstatsparse.h"
#include "topcallstats/topcallstatsprovider.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>

using namespace vantrel;

namespace {

// Twelve tab-separated column names. A first line with another count is refused: the three-column
// case in ARefusedLogSaysWhyInOneIssueLine reports "3 found".
const QString kHeader = QStringLiteral(
    "Timestamp\tStart Time\tEnd Time\tTotal Elapsed\tOperation\tTarget\tNetwork Bytes In\tNetwork Bytes Out\t"
    "Elapsed Time\tWait Time\tI/O Time\tClient name");

// Builds one 12-field row in the header's column order, so that tests can vary only the columns
// they check. The defaults mix decimal separators on purpose: startTime "1.5" has a full stop
// while endTime "2,5" has a comma, which the provider test relies on.
QString row(const QString &timestamp, const QString &target = QStringLiteral("Sales::table(130)"),
    const QString &client = QStringLiteral("Anna (Laptop) [10.0.0.5]"),
    const QString &startTime = QStringLiteral("1.5"), const QString &totalElapsed = QStringLiteral("120"),
    const QString &endTime = QStringLiteral("2,5"))
{
    // Operation is always "Query", and the byte, elapsed, wait and I/O columns are fixed numbers,
    // so every row has exactly 12 fields.
    return QStringList { timestamp, startTime, endTime, totalElapsed, QStringLiteral("Query"), target,
        QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("110"), QStringLiteral("0"), QStringLiteral("5"),
        client }
        .join(QLatin1Char('\t'));
}

// A log written to a temporary file and read back through the import's reader.
struct LogFile {
    QTemporaryDir dir;
    // path is initialised from dir, so dir must stay declared first; members are built in
    // declaration order.
    QString path = dir.filePath(QStringLiteral("TopCallStats.log"));

    void write(const QByteArray &bytes)
    {
        QFile file(path);
        // An ASSERT in a void helper returns from the helper only, so the test goes on and fails
        // later at its own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The default of 4 << 20 (4194304 bytes) is larger than any file written here, so the whole
    // file comes in one read.
    TopCallStatsLog read(qint64 chunkBytes = 4 << 20)
    {
        QString error;
        std::optional<TopCallStatsLog> log = readTopCallStatsLog(path, &error, chunkBytes);
        // On failure the reader's error text is printed with the test failure.
        EXPECT_TRUE(log.has_value()) << error.toStdString();
        // An empty log is returned on failure so that callers' checks fail instead of
        // dereferencing an empty optional.
        return log ? std::move(*log) : TopCallStatsLog();
    }
};

// The header is index 0 and every cut row counts, even when skipped or empty. With LF endings the
// three data rows are 1, 2, 3; with CR LF an empty row follows each, giving 2, 4, 6.
QList<qint64> indexes(const TopCallStatsLineList &lines)
{
    QList<qint64> list;
    for (const TopCallStatsLine *line : lines)
        list.append(line->idx);
    return list;
}

} // namespace

// Every line end the server or an editor may leave: rows are cut at each CR
// and each LF on its own, so CR LF leaves an empty row between that counts in
// the index but is no issue. Read in chunks of every small size, so that rows
// and CR LF pairs straddle the reads.
TEST(TopCallStatsParse, LineEndingsGiveTheSameLinesInAnyChunking)
{
    const struct {
        const char *name;
        const char *end;
        QList<qint64> idx;
    } cases[] = {
        { "LF", "\n", { 1, 2, 3 } },
        { "CR", "\r", { 1, 2, 3 } },
        { "CRLF", "\r\n", { 2, 4, 6 } },
    };
    // Each ending case builds the same header and three rows, joined and also ended with that
    // ending, so the last row is terminated too.
    for (const auto &c : cases) {
        const QString end = QString::fromLatin1(c.end);
        const QString text
            = QStringList { kHeader, row(QStringLiteral("A")), row(QStringLiteral("A")), row(QStringLiteral("B")) }
                  .join(end)
            + end;
        LogFile file;
        file.write(text.toUtf8());
        // Reads of 1 and 2 bytes put a boundary between a CR and its LF. Reads of 7 and 13 cut
        // rows at varying points. The 4 MiB read takes the whole file at once.
        for (qint64 chunk : { qint64(1), qint64(2), qint64(7), qint64(13), qint64(4) << 20 }) {
            const TopCallStatsLog log = file.read(chunk);
            EXPECT_EQ(indexes(log.lines), c.idx) << c.name << " chunk " << chunk;
            EXPECT_TRUE(log.issues.isEmpty()) << c.name << " chunk " << chunk;
            // ASSERT rather than EXPECT, so at(2) below is never called on a shorter list.
            ASSERT_EQ(log.lines.size(), 3);
            EXPECT_EQ(log.lines.at(2)->timestampString(), QStringLiteral("B"));
            EXPECT_EQ(log.lines.at(2)->clientName(), QStringLiteral("Anna (Laptop) [10.0.0.5]"));
            // The first row of each timestamp run is the top item: A is true, the second A is
            // false, and B is true again.
            EXPECT_EQ((QList<bool> {
                          log.lines.at(0)->flagTopItem, log.lines.at(1)->flagTopItem, log.lines.at(2)->flagTopItem }),
                (QList<bool> { true, false, true }));
        }
        // The same rows given as text, as cutTopCallStatsRows cuts them.
        TopCallStatsLineStore store;
        // Parsing the same text from memory must give the same indexes as reading the file.
        EXPECT_EQ(indexes(parseTopCallStatsRows(cutTopCallStatsRows(text), store)), c.idx) << c.name;
    }
}

// Malformed lines are reported with their line in the file and skipped; the
// rest of the log loads, and the skipped rows still count in the index. In
// small reads the rows before the bad ones come in plain ASCII reads, which
// are not checked row by row, and the bad and the accented rows span reads.
TEST(TopCallStatsParse, MalformedLinesBecomeIssuesAndTheRestLoads)
{
    QByteArray bytes = (kHeader + QStringLiteral("\r\n") + row(QStringLiteral("A")) + QStringLiteral("\r\n")
        + QStringLiteral("short\trow\r\n") + row(QStringLiteral("A")) + QStringLiteral("\tX\r\n"))
                           .toUtf8();
    bytes += row(QStringLiteral("B")).toUtf8().replace("Anna", "An\xff\xfe") + "\r\n";
    bytes += (row(QStringLiteral("C")) + QStringLiteral("\r\n")).toUtf8();
    // Valid non-ASCII text must still load, even when it spans reads.
    bytes += (row(QStringLiteral("D"), QStringLiteral("Caf\u00e9::table(130)")) + QStringLiteral("\n")).toUtf8();
    LogFile file;
    file.write(bytes);
    for (qint64 chunk : { qint64(4) << 20, qint64(5), qint64(64), qint64(300) }) {
        SCOPED_TRACE(chunk);
        const TopCallStatsLog log = file.read(chunk);
        // Only rows A, C and D load, at their file indexes 2, 10 and 12; the skipped rows still
        // advance the count.
        EXPECT_EQ(indexes(log.lines), (QList<qint64> { 2, 10, 12 }));
        EXPECT_EQ(log.issues,
            (QStringList { QStringLiteral("TopCallStats.log line 3: 2 fields instead of 12; the line is skipped."),
                QStringLiteral("TopCallStats.log line 4: 13 fields instead of 12; the line is skipped."),
                QStringLiteral("TopCallStats.log line 5 is not UTF-8 text; the line is skipped.") }));
        // Guarded because the count check above is an EXPECT; the loop goes on to the other read
        // sizes even when it failed.
        if (log.lines.size() == 3) {
            EXPECT_EQ(log.lines.at(2)->target(), QStringLiteral("Caf\u00e9::table(130)"));
        }
    }
}

TEST(TopCallStatsParse, RejectedLogsGiveNoLines)
{
    TopCallStatsLineStore store;
    // No rows, empty text, a two-field first line and a header with no rows all give no lines.
    EXPECT_TRUE(parseTopCallStatsRows({}, store).isEmpty());
    EXPECT_TRUE(parseTopCallStatsRows(cutTopCallStatsRows(QString()), store).isEmpty());
    EXPECT_TRUE(parseTopCallStatsRows({ QStringLiteral("a\tb"), row(QStringLiteral("A")) }, store).isEmpty());
    EXPECT_TRUE(parseTopCallStatsRows({ kHeader }, store).isEmpty());

    // A first line without a time stamp is not a sampling period's top item.
    const TopCallStatsLineList lines = parseTopCallStatsRows({ kHeader, row(QString()), row(QString()) }, store);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines.at(0)->flagTopItem);
    EXPECT_FALSE(lines.at(1)->flagTopItem);

    LogFile file;
    // An empty file still reads successfully, so no error is expected; it gives a log with no
    // lines.
    file.write(QByteArray());
    EXPECT_TRUE(file.read().lines.isEmpty());
    QString error;
    // A missing file gives no log and a non-empty error text.
    EXPECT_FALSE(readTopCallStatsLog(file.dir.filePath(QStringLiteral("missing.log")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A log refused whole, or one that gives no call, says so in one issue line
// naming the log; before, each of these gave no line and said nothing.
TEST(TopCallStatsParse, ARefusedLogSaysWhyInOneIssueLine)
{
    // 200 KiB of pseudo-random bytes, taken from the high byte of a 32-bit linear congruential
    // state. The fixed seed gives the same bytes on every run, so failures reproduce.
    QByteArray binary;
    quint32 seed = 12345;
    for (int i = 0; i < 200 * 1024; ++i) {
        seed = seed * 1103515245u + 12345u;
        binary.append(char(seed >> 24));
    }
    const QByteArray header = kHeader.toUtf8();
    // Each case must give no lines, and its first issue must read "TopCallStats.log ISSUE:
    // <reason>: <path>". The UTF-16 cases cover: the header's raw 16-bit code units with no
    // byte-order mark, a marked text whose length is odd, and a marked text with half a surrogate
    // pair.
    const struct {
        const char *name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        { "empty", QByteArray(), QStringLiteral("The log is empty; it was not imported") },
        { "binary", binary, QStringLiteral("The log is not UTF-8 text; it was not imported") },
        { "header only", header + "\r\n", QStringLiteral("The log holds its header but no calls") },
        { "header of three columns", "a\tb\tc\n" + row(QStringLiteral("A")).toUtf8(),
            QStringLiteral("The first line of the log is not the header of 12 tab-separated columns (3 found); it "
                           "was not imported") },
        { "UTF-16 without its mark", QByteArray::fromRawData(reinterpret_cast<const char *>(kHeader.utf16()),
                                          kHeader.size() * 2),
            QStringLiteral("The log is not UTF-8 text; it was not imported") },
        { "UTF-16 with an odd byte at its end", QByteArray("\xFF\xFE" "a\0\t\0b", 7),
            QStringLiteral("The log is UTF-16 text that does not decode; it was not imported") },
        { "UTF-16 with half a surrogate pair", QByteArray("\xFF\xFE" "a\0\x00\xD8\n\0", 8),
            QStringLiteral("The log is UTF-16 text that does not decode; it was not imported") },
        { "binary after a valid header", header + "\n" + binary,
            QStringLiteral("No line of the log could be read; no call was imported") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LogFile file;
        file.write(c.bytes);
        const TopCallStatsLog log = file.read();
        EXPECT_TRUE(log.lines.isEmpty());
        ASSERT_FALSE(log.issues.isEmpty());
        EXPECT_EQ(log.issues.first().toStdString(),
            QString(QStringLiteral("TopCallStats.log ISSUE: ") + c.reason + QStringLiteral(": ") + file.path).toStdString());
        // However many lines are bad, the issue lines of one log stay few.
        EXPECT_LE(log.issues.size(), 22);
        if (log.issues.size() > 1) {
            EXPECT_TRUE(log.issues.last().contains(QStringLiteral(" further lines are skipped ")))
                << log.issues.last().toStdString();
        }
    }
}

// A log saved as UTF-16 with its byte-order mark reads as the same log.
TEST(TopCallStatsParse, Utf16WithByteOrderMarkIsDecoded)
{
    // No trailing newline here, so the last row ends at the end of the file.
    const QString text = QStringList { kHeader, row(QStringLiteral("A")), row(QStringLiteral("B"), QStringLiteral("Caf\u00e9::table(130)")) }
                             .join(QLatin1Char('\n'));
    for (const bool bigEndian : { false, true }) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
        LogFile file;
        // The byte-order mark comes first: FF FE for little endian, FE FF for big endian.
        file.write(QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE") + QByteArray(encoder.encode(text)));
        // A read of 7 bytes is odd, so reads split two-byte code units.
        const TopCallStatsLog log = file.read(7);
        EXPECT_TRUE(log.issues.isEmpty()) << log.issues.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(log.lines.size(), 2);
        EXPECT_EQ(log.lines.at(0)->timestampString(), QStringLiteral("A"));
        EXPECT_EQ(log.lines.at(1)->target(), QStringLiteral("Caf\u00e9::table(130)"));
        EXPECT_EQ(log.lines.at(1)->clientName(), QStringLiteral("Anna (Laptop) [10.0.0.5]"));
    }
}

TEST(TopCallStatsParse, IntegerColumns)
{
    const struct {
        const char *field;
        qint64 value;
    } cases[] = { { "120", 120 }, { "+7", 7 }, { "-3", -3 }, { "", -1 }, { "-", -1 }, { "1 2", -1 }, { " 12", -1 },
        { "1.5", -1 }, { "12a", -1 }, { "999999999999999999", 999999999999999999LL },
        { "-123456789012345678", -123456789012345678LL }, { "9223372036854775807", 9223372036854775807LL },
        { "-9223372036854775808", std::numeric_limits<qint64>::min() }, { "9223372036854775808", -1 },
        { "99999999999999999999", -1 } };
    // Only an optionally signed run of decimal digits that fits qint64 parses; anything else gives
    // -1. "9223372036854775807" is the qint64 maximum and parses, while "9223372036854775808" is
    // one past it and gives -1. Spaces, a lone sign, a decimal point and trailing letters also
    // give -1.
    for (const auto &c : cases)
        EXPECT_EQ(topCallStatsInteger(QByteArrayView(c.field)), c.value) << c.field;
}

TEST(TopCallStatsParse, Utf8Validation)
{
    const struct {
        const char *bytes;
        bool valid;
    } cases[] = { { "plain ascii text", true }, { "caf\xc3\xa9", true }, { "\xe2\x80\xa2 bullet", true },
        { "\xf0\x9f\x98\x80", true }, { "\xc3", false }, { "\xc0\xaf", false }, { "\xed\xa0\x80", false },
        { "\xf4\x90\x80\x80", false }, { "\xe2\x80", false }, { "abcdefgh\xff", false } };
    // Valid cases are ASCII and two-, three- and four-byte sequences. The invalid cases include a
    // lone lead byte, a cut-off sequence and a bad byte after eight ASCII bytes.
    for (const auto &c : cases)
        EXPECT_EQ(isValidUtf8(QByteArrayView(c.bytes)), c.valid) << c.bytes;

    // The first look at a read: a high byte anywhere, in the wide steps or
    // the narrow tail.
    const QByteArray plain(200, 'a');
    EXPECT_TRUE(isPlainAscii(plain));
    // An empty view counts as plain ASCII.
    EXPECT_TRUE(isPlainAscii(QByteArrayView()));
    // The marked positions cover the first byte, both sides of 64 and the last byte, 199, so both
    // the stepped scan and its tail are checked.
    for (qsizetype at : { 0, 7, 63, 64, 130, 199 }) {
        QByteArray marked = plain;
        marked[at] = char(0xC3);
        EXPECT_FALSE(isPlainAscii(marked)) << at;
    }
}

TEST(TopCallStatsParse, ClientNames)
{
    const struct {
        const char *client;
        const char *user;
        const char *machine;
        const char *ip;
    } cases[] = {
        { "Anna (Laptop) [10.0.0.5]", "Anna", "(Laptop)", "[10.0.0.5]" },
        { "Bo [a] (M) [10.0.0.6]", "Bo [a]", "(M)", "[10.0.0.6]" },
        { "FileMaker Script", "FileMaker Script", "UNDEFINED", "UNDEFINED (Generally Server-Side Script)" },
        { " (Server) [127.0.0.1] ", "UNDEFINED (Generally Server Administration)", "(Server)", "[127.0.0.1]" },
    };
    for (const auto &c : cases) {
        // The last bracketed part becomes the ip and the parenthesised part before it the machine,
        // so "Bo [a]" stays whole as the user. A name without these parts gets UNDEFINED texts for
        // machine and ip; an empty user after trimming gets its own UNDEFINED text.
        const ExplodedClientName parts = explodeClientName(QString::fromUtf8(c.client));
        EXPECT_EQ(parts.user, QString::fromUtf8(c.user)) << c.client;
        EXPECT_EQ(parts.machine, QString::fromUtf8(c.machine)) << c.client;
        EXPECT_EQ(parts.ip, QString::fromUtf8(c.ip)) << c.client;
    }
}

// Decimal commas are fixed line by line: a log whose locale changes midway
// has every comma line fixed and every full-stop line left alone.
TEST(TopCallStatsProvider, ImportCompletesLinesAndFixesDecimalCommasPerLine)
{
    LogFile file;
    file.write(QStringList { kHeader,
        row(QStringLiteral("A"), QStringLiteral("Sales::table(130)"), QStringLiteral("Anna (L) [1]"),
            QStringLiteral("1.5"), QStringLiteral("120"), QStringLiteral("2.5")),
        row(QStringLiteral("A"), QString(), QStringLiteral("Bo"), QStringLiteral("3,0")),
        row(QStringLiteral("B"), QStringLiteral("Stock"), QStringLiteral("anna (l) [1]"), QStringLiteral("4,25"),
            QStringLiteral("120"), QStringLiteral("4.5")) }
                   .join(QLatin1Char('\n'))
                   .toUtf8());
    TopCallStatsProvider provider;
    provider.importTopCallStatsLog(file.path);
    const TopCallStatsLineList &lines = provider.topCallStatsLines;
    ASSERT_EQ(lines.size(), 3);
    // The file name is the target's part before "::" plus ".fmp12"; an empty target gives
    // "[UNDEFINED]".
    EXPECT_EQ(lines.at(0)->fileName(), QStringLiteral("Sales.fmp12"));
    EXPECT_EQ(lines.at(1)->fileName(), QStringLiteral("[UNDEFINED]"));
    EXPECT_EQ(lines.at(2)->fileName(), QStringLiteral("Stock.fmp12"));
    // Commas are fixed per line. Row 2's "3,0" becomes "3.0" and its default end "2,5" becomes
    // "2.5". Row 3's "4,25" becomes "4.25", while its "4.5" stays.
    EXPECT_EQ((QStringList { lines.at(0)->startTime(), lines.at(0)->endTime(), lines.at(1)->startTime(),
                  lines.at(1)->endTime(), lines.at(2)->startTime(), lines.at(2)->endTime() }),
        (QStringList { QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.0"), QStringLiteral("2.5"),
            QStringLiteral("4.25"), QStringLiteral("4.5") }));
    EXPECT_EQ(lines.at(0)->clientUser(), QStringLiteral("Anna"));
    // The client user keeps its case, so "anna" is not merged with "Anna".
    EXPECT_EQ(lines.at(2)->clientUser(), QStringLiteral("anna"));
    EXPECT_EQ(lines.at(1)->clientMachine(), QStringLiteral("UNDEFINED"));
    // Without loaded files no element is found, but every target still has
    // a readable form.
    EXPECT_EQ(lines.at(0)->targetRemapped(), QStringLiteral("Sales::table(130)"));
    EXPECT_EQ(lines.at(1)->targetRemapped(), QStringLiteral("[UNDEFINED - Generally Server Admin Console]"));

    // An unreadable log changes nothing.
    provider.importTopCallStatsLog(file.dir.filePath(QStringLiteral("missing.log")));
    EXPECT_EQ(provider.topCallStatsLines.size(), 3);
}

TEST(TopCallStatsProvider, UniqueValuesAreSortedByKey)
{
    TopCallStatsProvider provider;
    // Before any import, every key gives an empty list.
    EXPECT_TRUE(provider.uniqueValuesForKey(TCSUniqueValuesKey::operation).isEmpty());
    LogFile file;
    file.write(QStringList { kHeader, row(QStringLiteral("b"), QStringLiteral("T"), QStringLiteral("Mac10")),
        row(QStringLiteral("B"), QStringLiteral("T"), QStringLiteral("mac2")),
        row(QStringLiteral("a"), QStringLiteral("T"), QStringLiteral("Mac10")) }
                   .join(QLatin1Char('\n'))
                   .toUtf8());
    provider.importTopCallStatsLog(file.path);
    // Duplicates are dropped, and client names sort with numbers compared by value, so "mac2"
    // precedes "Mac10". Timestamps "B", "a", "b" come out in plain character-code order, with the
    // capital letter first.
    EXPECT_EQ(provider.uniqueValuesForKey(TCSUniqueValuesKey::clientName),
        (QStringList { QStringLiteral("mac2"), QStringLiteral("Mac10") }));
    EXPECT_EQ(provider.uniqueValuesForKey(TCSUniqueValuesKey::timestamp),
        (QStringList { QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(provider.uniqueValuesForKey(TCSUniqueValuesKey::operation), QStringList { QStringLiteral("Query") });
}
