#include "topcallstats/topcallstatsparse.h"

#include "model/textcompare.h"
#include "platform/logging.h"

#include <QtCore/QRegularExpression>

namespace vantrel {

namespace {

constexpr int kColumnCount = 12;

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

bool isTrimmedSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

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

} // namespace

TopCallStatsLine::TopCallStatsLine(const QStringList &columns, qint64 rowIndex)
    : timestamp(QDateTime::currentDateTime())
{
    Q_ASSERT(columns.size() == kColumnCount);
    timestampString = columns.at(0);
    startTime = columns.at(1);
    endTime = columns.at(2);
    totalElapsed = topCallStatsInteger(columns.at(3));
    operation = columns.at(4);
    target = columns.at(5);
    networkBytesIn = topCallStatsInteger(columns.at(6));
    networkBytesOut = topCallStatsInteger(columns.at(7));
    elapsedTime = topCallStatsInteger(columns.at(8));
    waitTime = topCallStatsInteger(columns.at(9));
    ioTime = topCallStatsInteger(columns.at(10));
    clientName = columns.at(11);
    idx = rowIndex;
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

qint64 topCallStatsInteger(const QString &field)
{
    return parseStrictInteger(field).value_or(-1);
}

TopCallStatsLineList parseTopCallStatsRows(const QStringList &rows)
{
    if (rows.isEmpty()) {
        qCDebug(lcTopCallStats) << "TCS Import - No rows found.  Rejected.";
        return {};
    }
    if (rows.first().split(QLatin1Char('\t')).size() != kColumnCount) {
        qCDebug(lcTopCallStats) << "TCS Import - Column headers don't match official list.  Rejected.";
        return {};
    }
    TopCallStatsLineList lines;
    QString previousTimestamp;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList columns = rows.at(i).split(QLatin1Char('\t'));
        if (columns.size() != kColumnCount)
            continue;
        auto line = std::make_shared<TopCallStatsLine>(columns, i);
        if (line->timestampString != previousTimestamp) {
            line->flagTopItem = true;
            previousTimestamp = line->timestampString;
        }
        lines.append(std::move(line));
    }
    return lines;
}

ExplodedClientName explodeClientName(const QString &clientName)
{
    static const QRegularExpression brackets(QStringLiteral("\\[(.*?)\\]"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression parentheses(QStringLiteral("\\((.*?)\\)"),
                                                 QRegularExpression::CaseInsensitiveOption);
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
