#include "topcallstats/topcallstatsparse.h"

#include "model/texthelpers.h"
#include "model/xmllibrary.h"
#include "platform/logging.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringDecoder>
#include <QtCore/QRegularExpression>

#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrel {

namespace {

constexpr int kColumnCount = 12;
// Skipped lines said one by one; the rest are counted in one closing line.
constexpr int kMaxLineIssues = 20;

const QString kUndefinedIP = QStringLiteral("UNDEFINED");

// The last match of the expression in the text, or empty text.
QString lastMatch(const QRegularExpression &expression, const QString &text)
{
    QString last;
    auto it = expression.globalMatch(text);
    while (it.hasNext())
        last = it.next().captured(0);
    return last;
}

bool isTrimmedSpace(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedSpace(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmedSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

void removeLastOccurrence(QString &text, const QString &part)
{
    const qsizetype at = text.lastIndexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
}

// Cuts the row at its tabs into at most twelve fields; the field count, which
// may be larger than twelve.
int splitFields(QByteArrayView row, QByteArrayView (&fields)[kColumnCount])
{
    int count = 0;
    const char *begin = row.data();
    const char *end = begin + row.size();
    for (;;) {
        // An empty row may come with no buffer at all: memchr must not see a null pointer.
        const char *tab
            = begin == end ? nullptr : static_cast<const char *>(std::memchr(begin, '\t', size_t(end - begin)));
        const char *fieldEnd = tab ? tab : end;
        if (count < kColumnCount)
            fields[count] = QByteArrayView(begin, fieldEnd - begin);
        ++count;
        if (!tab)
            return count;
        begin = tab + 1;
    }
}

int countFields(QByteArrayView row)
{
    QByteArrayView fields[kColumnCount];
    return splitFields(row, fields);
}

} // namespace

qint64 topCallStatsInteger(QByteArrayView field)
{
    qsizetype i = 0;
    bool negative = false;
    if (!field.isEmpty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        i = 1;
    }
    if (i == field.size())
        return -1;
    // Eighteen digits cannot overflow: the log's own numbers never need the
    // checked loop below.
    if (field.size() - i <= 18) {
        qint64 value = 0;
        for (; i < field.size(); ++i) {
            const unsigned digit = static_cast<unsigned char>(field.at(i)) - unsigned('0');
            if (digit > 9)
                return -1;
            value = value * 10 + digit;
        }
        return negative ? -value : value;
    }
    // Accumulated as a negative number so that the minimum fits.
    qint64 value = 0;
    for (; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c < '0' || c > '9')
            return -1;
        const int digit = c - '0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return -1;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    if (value == std::numeric_limits<qint64>::min())
        return -1;
    return -value;
}

bool isPlainAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
#if defined(__SSE2__)
    for (; end - p >= 64; p += 64) {
        const auto *v = reinterpret_cast<const __m128i *>(p);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
            _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
        if (_mm_movemask_epi8(any) != 0)
            return false;
    }
#endif
    quint64 any = 0;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        any |= word;
    }
    for (; p < end; ++p)
        any |= static_cast<unsigned char>(*p);
    return (any & 0x8080808080808080ULL) == 0;
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        quint32 point;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (end - p < more + 1)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (p[k] & 0x3F);
        }
        if (more == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF)))
            return false;
        if (more == 3 && (point < 0x10000 || point > 0x10FFFF))
            return false;
        p += more + 1;
    }
    return true;
}

TopCallStatsRowParser::TopCallStatsRowParser(TopCallStatsLineStore &store)
    : m_store(store)
{ }

void TopCallStatsRowParser::addRow(QByteArrayView row, qint64 physicalLine)
{
    const qint64 index = m_rowIndex++;
    m_anyText = m_anyText || !row.isEmpty();
    if (m_refused)
        return;
    if (index == 0) {
        m_headerFields = countFields(row);
        // A UTF-16 log without its byte-order mark splits at its tabs too.
        m_headerNotText = row.contains('\0') || !isValidUtf8(row);
        if (m_headerFields != kColumnCount || m_headerNotText) {
            qCDebug(lcTopCallStats) << "TCS Import - Column headers don't match official list.  Rejected.";
            m_refused = true;
        }
        return;
    }
    if (row.isEmpty())
        return;
    QByteArrayView fields[kColumnCount];
    const int count = splitFields(row, fields);
    const bool text = count == kColumnCount && (m_rowsPlainAscii || isValidUtf8(row));
    if (!text && ++m_skippedRows > kMaxLineIssues)
        return;
    if (count != kColumnCount) {
        m_issues.append(QStringLiteral("TopCallStats.log line %1: %2 fields instead of 12; the line is skipped.")
                            .arg(physicalLine)
                            .arg(count));
        return;
    }
    if (!text) {
        m_issues.append(
            QStringLiteral("TopCallStats.log line %1 is not UTF-8 text; the line is skipped.").arg(physicalLine));
        return;
    }
    // The lines of one sampling period follow one another: most share the
    // time stamp of the line before, found without a look-up.
    quint32 timestampId = m_previousTimestamp;
    if (m_lines.isEmpty() || fields[0] != QByteArrayView(m_previousTimestampBytes)) {
        timestampId = m_store.texts.intern(fields[0]);
        m_previousTimestampBytes = fields[0].toByteArray();
    }
    TopCallStatsLine *line = m_store.addLine(fields, index, timestampId);
    line->totalElapsed = topCallStatsInteger(fields[3]);
    line->networkBytesIn = topCallStatsInteger(fields[6]);
    line->networkBytesOut = topCallStatsInteger(fields[7]);
    line->elapsedTime = topCallStatsInteger(fields[8]);
    line->waitTime = topCallStatsInteger(fields[9]);
    line->ioTime = topCallStatsInteger(fields[10]);
    if (line->timestampId != m_previousTimestamp) {
        line->flagTopItem = true;
        m_previousTimestamp = line->timestampId;
    }
    m_lines.append(line);
}

TopCallStatsLineList TopCallStatsRowParser::finish()
{
    if (m_rowIndex == 0)
        qCDebug(lcTopCallStats) << "TCS Import - No rows found.  Rejected.";
    if (m_skippedRows > kMaxLineIssues)
        m_issues.append(QStringLiteral("TopCallStats.log: %1 further lines are skipped (%2 in all).")
                            .arg(m_skippedRows - kMaxLineIssues)
                            .arg(m_skippedRows));
    m_acceptedLines = m_lines.size();
    return std::move(m_lines);
}

QString TopCallStatsRowParser::refusal() const
{
    if (!m_anyText)
        return QStringLiteral("The log is empty; it was not imported");
    if (m_headerNotText)
        return QStringLiteral("The log is not UTF-8 text; it was not imported");
    if (m_headerFields != kColumnCount)
        return QStringLiteral("The first line of the log is not the header of 12 tab-separated columns (%1 found); "
                              "it was not imported")
            .arg(m_headerFields);
    if (m_acceptedLines == 0)
        return m_skippedRows > 0 ? QStringLiteral("No line of the log could be read; no call was imported")
                                 : QStringLiteral("The log holds its header but no calls");
    return {};
}

QStringList cutTopCallStatsRows(const QString &text)
{
    QStringList rows;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            rows.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    rows.append(text.mid(start));
    return rows;
}

TopCallStatsLineList parseTopCallStatsRows(const QStringList &rows, TopCallStatsLineStore &store, QStringList *issues)
{
    TopCallStatsRowParser parser(store);
    for (qsizetype i = 0; i < rows.size(); ++i)
        parser.addRow(QByteArrayView(rows.at(i).toUtf8()), i + 1);
    TopCallStatsLineList lines = parser.finish();
    if (issues)
        *issues = parser.issues();
    return lines;
}

namespace {

QString logIssueLine(const QString &path, const QString &reason)
{
    return issueQuote(QFileInfo(path).fileName()) + QStringLiteral(" ISSUE: ") + reason + QStringLiteral(": ")
        + issueQuote(path);
}

// Every surrogate in its pair: the decoder passes a lone half through.
bool isWellFormedUtf16(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

} // namespace

QString topCallStatsUnreadableIssue(const QString &path, const QString &error)
{
    return logIssueLine(path, QStringLiteral("The log could not be read (") + error + u')');
}

std::optional<TopCallStatsLog> readTopCallStatsLog(const QString &path, QString *error, qint64 chunkBytes)
{
    // A large log becomes a million small lines and texts, written once as
    // they are read: like a parsed report, they are best faulted in large
    // pages.
    const LargePagesScope largePages;
    // Opening a pipe or a device would wait for a writer that may never
    // come: only a regular file is read, as only a regular file is taken
    // for a report.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("it is not a regular file");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    TopCallStatsLog log;
    log.store = std::make_shared<TopCallStatsLineStore>();
    TopCallStatsRowParser parser(*log.store);

    // The server writes UTF-8; a log saved again as UTF-16 keeps its
    // byte-order mark and is decoded whole into UTF-8 first.
    QBuffer decoded;
    QIODevice *source = &file;
    const QByteArray mark = file.peek(2);
    if (mark == QByteArrayView("\xFF\xFE") || mark == QByteArrayView("\xFE\xFF")) {
        QStringDecoder decoder(mark.at(0) == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
            QStringConverter::Flag::Stateless);
        const QByteArray bytes = file.readAll();
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
        if (decoder.hasError() || file.error() != QFileDevice::NoError || bytes.size() % 2 != 0
            || !isWellFormedUtf16(text)) {
            log.issues.append(logIssueLine(path, QStringLiteral("The log is UTF-16 text that does not decode; it was not imported")));
            return log;
        }
        decoded.setData(text.toUtf8());
        decoded.open(QIODevice::ReadOnly);
        source = &decoded;
    }

    // Rows are cut at single CR and LF bytes, which never occur inside a UTF-8
    // sequence. A row can span reads: its start is moved to the front of the
    // buffer, which grows only for a row longer than a read.
    //
    // Each read gets one cheap first look: a server's log is ASCII with LF
    // line ends, and then its rows need neither the UTF-8 check nor a search
    // for CR. Only a read that holds other bytes has its rows examined so.
    QByteArray buffer(chunkBytes, Qt::Uninitialized);
    qsizetype kept = 0;
    qint64 physicalLine = 1;
    bool previousWasCR = false;
    bool atEnd = false;
    while (!atEnd && parser.accepting()) {
        if (buffer.size() < kept + chunkBytes)
            buffer.resize(kept + chunkBytes);
        const qint64 got = source->read(buffer.data() + kept, chunkBytes);
        if (got < 0) {
            *error = source->errorString();
            return std::nullopt;
        }
        atEnd = got == 0;
        const char *data = buffer.constData();
        const char *end = data + kept + got;
        const char *start = data;
        // The kept bytes hold no line end: the search starts after them.
        const char *searchFrom = data + kept;
        // The kept bytes' row is cut from this read: they are looked at again.
        parser.setRowsPlainAscii(isPlainAscii(QByteArrayView(data, end - data)));
        const bool anyCarriageReturn = std::memchr(searchFrom, '\r', size_t(end - searchFrom)) != nullptr;
        while (parser.accepting()) {
            const char *lineFeed = static_cast<const char *>(std::memchr(searchFrom, '\n', size_t(end - searchFrom)));
            const char *rowEnd = lineFeed ? lineFeed : end;
            const char *carriageReturn = !anyCarriageReturn
                ? nullptr
                : static_cast<const char *>(std::memchr(searchFrom, '\r', size_t(rowEnd - searchFrom)));
            const char *stop = carriageReturn ? carriageReturn : lineFeed;
            if (!stop)
                break;
            parser.addRow(QByteArrayView(start, stop - start), physicalLine);
            // A line feed right after a carriage return ends no further line.
            if (*stop == '\r' || !(previousWasCR && start == stop))
                ++physicalLine;
            previousWasCR = *stop == '\r';
            start = searchFrom = stop + 1;
        }
        kept = end - start;
        if (atEnd) {
            parser.addRow(QByteArrayView(start, kept), physicalLine);
            break;
        }
        if (kept > 0 && start != data)
            std::memmove(buffer.data(), start, size_t(kept));
    }
    log.lines = parser.finish();
    log.issues = parser.issues();
    if (const QString refusal = parser.refusal(); !refusal.isEmpty())
        log.issues.prepend(logIssueLine(path, refusal));
    return log;
}

ExplodedClientName explodeClientName(const QString &clientName)
{
    static const QRegularExpression brackets(QStringLiteral("\\[(.*?)\\]"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression parentheses(
        QStringLiteral("\\((.*?)\\)"), QRegularExpression::CaseInsensitiveOption);
    ExplodedClientName result;
    QString rest = clientName;

    result.ip = lastMatch(brackets, clientName);
    if (result.ip.isEmpty())
        result.ip = kUndefinedIP;
    else
        removeLastOccurrence(rest, result.ip);

    result.machine = lastMatch(parentheses, rest);
    if (result.machine.isEmpty())
        result.machine = QStringLiteral("UNDEFINED");
    else
        removeLastOccurrence(rest, result.machine);

    result.user = trimSpaces(rest);
    if (result.ip == kUndefinedIP)
        result.ip = QStringLiteral("UNDEFINED (Generally Server-Side Script)");
    if (result.user.isEmpty())
        result.user = QStringLiteral("UNDEFINED (Generally Server Administration)");
    return result;
}

} // namespace vantrel
