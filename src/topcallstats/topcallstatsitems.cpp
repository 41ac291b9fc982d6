/*
 * Turns top-call-stats lines into detail records and browser items. topCallStatsLineDetailData
 * gives one line's fields as text under fixed keys, and browserItemsForLines attaches that record
 * to each item it builds. topCallStatsGroupDetailData walks a list of lines through the shared
 * kSumColumns table to fill per-column sums and maxima, plus two counts.
 */
#include "topcallstats/topcallstatsprovider.h"

#include <array>
#include <limits>

namespace vantrel {

namespace {

QString number(qint64 value) { return QString::number(value); }

// The six integer columns a group sums and maximises, in order, with the
// keys of their sum and maximum.
struct SumColumn {
    // Pointer to the line member, read through line.*field.
    qint64 TopCallStatsLine::*field;
    const char *sumKey;
    const char *maxKey;
};
// A column added here gets both its sum and its maximum in the group record.
constexpr std::array<SumColumn, 6> kSumColumns { {
    { &TopCallStatsLine::networkBytesIn, "TCS_NetworkBytesInSum", "TCS_NetworkBytesInMax" },
    { &TopCallStatsLine::networkBytesOut, "TCS_NetworkBytesOutSum", "TCS_NetworkBytesOutMax" },
    { &TopCallStatsLine::ioTime, "TCS_TimeIOSum", "TCS_TimeIOMax" },
    { &TopCallStatsLine::waitTime, "TCS_TimeWaitSum", "TCS_TimeWaitMax" },
    { &TopCallStatsLine::elapsedTime, "TCS_TimeElapsedSum", "TCS_TimeElapsedMax" },
    { &TopCallStatsLine::totalElapsed, "TCS_TotalElapsedSum", "TCS_TotalElapsedMax" },
} };

// a + b, held at the limits of 64 bits instead of wrapping.
qint64 saturatingAdd(qint64 a, qint64 b)
{
    // Overflow is only possible when a and b share a sign, so the sign of b picks the limit: max +
    // 1 gives max, min + (-1) gives min.
    qint64 sum;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

} // namespace

DetailData topCallStatsLineDetailData(const TopCallStatsLine &line)
{
    return DetailData {
        { QStringLiteral("TCS_Timestamp"), line.timestampString() },
        { QStringLiteral("AGGREGATE_FileName"), line.fileName() },
        { QStringLiteral("TCS_Operation"), line.operation() },
        { QStringLiteral("TCS_NetworkBytesIn"), number(line.networkBytesIn) },
        { QStringLiteral("TCS_NetworkBytesOut"), number(line.networkBytesOut) },
        { QStringLiteral("TCS_TimeIO"), number(line.ioTime) },
        { QStringLiteral("TCS_TimeWait"), number(line.waitTime) },
        { QStringLiteral("TCS_TimeEnd"), line.endTime() },
        { QStringLiteral("TCS_TimeStart"), line.startTime() },
        { QStringLiteral("TCS_TimeElapsed"), number(line.elapsedTime) },
        { QStringLiteral("TCS_TotalElapsed"), number(line.totalElapsed) },
        { QStringLiteral("TCS_Target"), line.target() },
        { QStringLiteral("TCS_TargetMapDereferenced"), line.targetRemapped() },
        { QStringLiteral("TCS_clientName"), line.clientName() },
        { QStringLiteral("TCS_ipAddress"), line.clientIP() },
        { QStringLiteral("TCS_machineName"), line.clientMachine() },
        { QStringLiteral("TCS_userName"), line.clientUser() },
        { QStringLiteral("TCS_TopItem"), line.flagTopItem ? QStringLiteral("True") : QStringLiteral("False") },
        { QStringLiteral("COMMON_ImportOrdinal"), number(line.idx) },
    };
}

DetailData topCallStatsGroupDetailData(const TopCallStatsLineList &lines)
{
    // An empty list leaves every sum and maximum at 0.
    std::array<qint64, kSumColumns.size()> sums {};
    std::array<qint64, kSumColumns.size()> maxima {};
    qint64 topItems = 0;
    // An index, not a range loop, so the first line can be recognised to seed the maxima.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TopCallStatsLine &line = *lines.at(i);
        for (size_t c = 0; c < kSumColumns.size(); ++c) {
            const qint64 value = line.*kSumColumns[c].field;
            sums[c] = saturatingAdd(sums[c], value);
            // The first line's value seeds the maximum, so a group whose values are all -1 reports
            // -1 rather than 0.
            maxima[c] = i == 0 ? value : std::max(maxima[c], value);
        }
        // Counts the lines that opened a new time stamp.
        if (line.flagTopItem)
            ++topItems;
    }
    DetailData data;
    for (size_t c = 0; c < kSumColumns.size(); ++c) {
        data.insert(QString::fromLatin1(kSumColumns[c].sumKey), number(sums[c]));
        data.insert(QString::fromLatin1(kSumColumns[c].maxKey), number(maxima[c]));
    }
    data.insert(QStringLiteral("TCS_TopItemCount"), number(topItems));
    // The appearance count is the list size, whether or not lines are flagged.
    data.insert(QStringLiteral("TCS_AppearanceCount"), number(lines.size()));
    return data;
}

BrowserItemList TopCallStatsProvider::browserItemsForLines(
    const TopCallStatsLineList &lines, const std::weak_ptr<QueryController> &queryController)
{
    BrowserItemList items;
    // One item per line, so the size is known up front.
    items.reserve(lines.size());
    for (const TopCallStatsLine *line : lines) {
        const QString stamp = line->timestampString();
        // The item is named by the time stamp and labelled with it plus the import ordinal; for
        // example, ordinal 37 gives "<stamp> - 37".
        BrowserItemPtr item = BrowserItem::create(stamp, stamp + QStringLiteral(" - ") + number(line->idx),
            XMLQueryType::topCallStatsLogRow, XmlNode(), queryController, std::nullopt);
        item->detailData = topCallStatsLineDetailData(*line);
        items.append(std::move(item));
    }
    return items;
}

} // namespace vantrel
