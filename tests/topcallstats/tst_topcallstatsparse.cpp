#include "common/testpaths.h"
#include "topcallstats/topcallstatsparse.h"
#include "topcallstats/topcallstatsprovider.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

using namespace vantrel;

namespace {

const QString kHeader = QStringLiteral(
    "Timestamp\tStart Time\tEnd Time\tTotal Elapsed\tOperation\tTarget\tNetwork Bytes In\tNetwork Bytes Out\t"
    "Elapsed Time\tWait Time\tI/O Time\tClient name");

QString row(const QString &timestamp, const QString &target = QStringLiteral("Sales::table(130)"),
            const QString &client = QStringLiteral("Anna (Laptop) [10.0.0.5]"),
            const QString &startTime = QStringLiteral("1.5"), const QString &totalElapsed = QStringLiteral("120"))
{
    return QStringList{timestamp, startTime, QStringLiteral("2,5"), totalElapsed, QStringLiteral("Query"), target,
                       QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("110"), QStringLiteral("0"),
                       QStringLiteral("5"), client}
        .join(QLatin1Char('\t'));
}

} // namespace

TEST(TopCallStatsParse, RowsAreCutAtEveryLineEndAndCountedWithSkippedOnes)
{
    const QString text = kHeader + QStringLiteral("\r\n") + row(QStringLiteral("A")) + QStringLiteral("\r\n")
                         + QStringLiteral("short\trow\r\n") + row(QStringLiteral("A")) + QStringLiteral("\r\n")
                         + row(QStringLiteral("B")) + QStringLiteral("\r\n");
    const TopCallStatsLineList lines = parseTopCallStatsRows(cutTopCallStatsRows(text));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0)->idx, 2);
    EXPECT_EQ(lines.at(1)->idx, 6);
    EXPECT_EQ(lines.at(2)->idx, 8);
    EXPECT_EQ((QList<bool>{lines.at(0)->flagTopItem, lines.at(1)->flagTopItem, lines.at(2)->flagTopItem}),
              (QList<bool>{true, false, true}));
    EXPECT_EQ(lines.at(0)->target, QStringLiteral("Sales::table(130)"));
    EXPECT_EQ(lines.at(0)->networkBytesOut, 200);
}

TEST(TopCallStatsParse, RejectionsAndEmptyTimestamps)
{
    EXPECT_TRUE(parseTopCallStatsRows(cutTopCallStatsRows(QString())).isEmpty());
    EXPECT_TRUE(parseTopCallStatsRows({}).isEmpty());
    EXPECT_TRUE(parseTopCallStatsRows({QStringLiteral("a\tb"), row(QStringLiteral("A"))}).isEmpty());
    EXPECT_TRUE(parseTopCallStatsRows({kHeader}).isEmpty());
    const TopCallStatsLineList lines = parseTopCallStatsRows({kHeader, row(QString()), row(QString())});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines.at(0)->flagTopItem);
    EXPECT_FALSE(lines.at(1)->flagTopItem);
}

TEST(TopCallStatsParse, IntegerColumns)
{
    const struct {
        const char *field;
        qint64 value;
    } cases[] = {{"120", 120}, {"+7", 7}, {"-3", -3}, {"", -1}, {"1 2", -1}, {"1.5", -1}, {"99999999999999999999", -1}};
    for (const auto &c : cases) {
        const TopCallStatsLineList lines =
            parseTopCallStatsRows({kHeader, row(QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("C"),
                                                QStringLiteral("1"), QString::fromLatin1(c.field))});
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines.first()->totalElapsed, c.value) << c.field;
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
        {"Anna (Laptop) [10.0.0.5]", "Anna", "(Laptop)", "[10.0.0.5]"},
        {"Bo [a] (M) [10.0.0.6]", "Bo [a]", "(M)", "[10.0.0.6]"},
        {"FileMaker Script", "FileMaker Script", "UNDEFINED", "UNDEFINED (Generally Server-Side Script)"},
        {" (Server) [127.0.0.1] ", "UNDEFINED (Generally Server Administration)", "(Server)", "[127.0.0.1]"},
    };
    for (const auto &c : cases) {
        const ExplodedClientName parts = explodeClientName(QString::fromUtf8(c.client));
        EXPECT_EQ(parts.user, QString::fromUtf8(c.user)) << c.client;
        EXPECT_EQ(parts.machine, QString::fromUtf8(c.machine)) << c.client;
        EXPECT_EQ(parts.ip, QString::fromUtf8(c.ip)) << c.client;
    }
}

TEST(TopCallStatsProvider, ImportCompletesLinesAndFixesDecimalCommasByTheFirstLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TopCallStats.log"));
    auto write = [&](const QStringList &rows) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(rows.join(QLatin1Char('\n')).toUtf8());
    };

    write({kHeader, row(QStringLiteral("A"), QStringLiteral("Sales::table(130)"), QStringLiteral("Anna (L) [1]"),
                        QStringLiteral("1,5")),
           row(QStringLiteral("A"), QString(), QStringLiteral("Bo"), QStringLiteral("3,0")),
           row(QStringLiteral("B"), QStringLiteral("Stock"), QStringLiteral("anna (l) [1]"))});
    TopCallStatsProvider provider;
    provider.importTopCallStatsLog(path);
    const TopCallStatsLineList &lines = provider.topCallStatsLines;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0)->fileName, QStringLiteral("Sales.fmp12"));
    EXPECT_EQ(lines.at(1)->fileName, QStringLiteral("[UNDEFINED]"));
    EXPECT_EQ(lines.at(2)->fileName, QStringLiteral("Stock.fmp12"));
    EXPECT_EQ(lines.at(0)->startTime, QStringLiteral("1.5"));
    EXPECT_EQ(lines.at(1)->endTime, QStringLiteral("2.5"));
    EXPECT_EQ(lines.at(2)->startTime, QStringLiteral("1.5"));
    EXPECT_EQ(lines.at(0)->clientUser, QStringLiteral("Anna"));
    EXPECT_EQ(lines.at(1)->clientMachine, QStringLiteral("UNDEFINED"));
    EXPECT_TRUE(lines.at(0)->targetRemapped.isEmpty());

    // Only the first line decides about commas.
    write({kHeader, row(QStringLiteral("A")), row(QStringLiteral("B"), QStringLiteral("T"), QStringLiteral("C"),
                                                  QStringLiteral("3,0"))});
    TopCallStatsProvider second;
    second.importTopCallStatsLog(path);
    ASSERT_EQ(second.topCallStatsLines.size(), 2);
    EXPECT_EQ(second.topCallStatsLines.at(1)->startTime, QStringLiteral("3,0"));
    EXPECT_EQ(second.topCallStatsLines.at(1)->endTime, QStringLiteral("2,5"));

    // An unreadable log changes nothing.
    second.importTopCallStatsLog(dir.filePath(QStringLiteral("missing.log")));
    EXPECT_EQ(second.topCallStatsLines.size(), 2);

}

TEST(TopCallStatsProvider, UniqueValuesAreSortedByKey)
{
    TopCallStatsProvider provider;
    EXPECT_TRUE(provider.uniqueValuesForKey(TCSUniqueValuesKey::operation).isEmpty());
    provider.topCallStatsLines = parseTopCallStatsRows(
        {kHeader, row(QStringLiteral("b"), QStringLiteral("T"), QStringLiteral("Mac10")),
         row(QStringLiteral("B"), QStringLiteral("T"), QStringLiteral("mac2")),
         row(QStringLiteral("a"), QStringLiteral("T"), QStringLiteral("Mac10"))});
    EXPECT_EQ(provider.uniqueValuesForKey(TCSUniqueValuesKey::clientName),
              (QStringList{QStringLiteral("mac2"), QStringLiteral("Mac10")}));
    EXPECT_EQ(provider.uniqueValuesForKey(TCSUniqueValuesKey::timestamp),
              (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(provider.uniqueValuesForKey(TCSUniqueValuesKey::operation), QStringList{QStringLiteral("Query")});
}
