/*
 * Tests the natural, case-insensitive name ordering and the integer parser from the text
 * comparison module. Pairwise comparison is checked first, then the stable sorts built on it.
 * Above kSortKeyThreshold the sort takes a precomputed-key path, which must give exactly the order
 * that plain comparison gives. The comparison is also run from many threads at once through
 * Dispatch, and strict parsing of signed 64-bit integers is checked last.
 */
#include "model/textcompare.h"
#include "platform/dispatch.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace vantrel;

// Digit runs compare by value (2 before 10), case is ignored, so names differing only in case
// compare equal, and the empty string sorts first.
TEST(TextCompare, FileBrowserOrder)
{
    EXPECT_LT(localizedStandardCompare(QStringLiteral("file2"), QStringLiteral("File10")), 0);
    EXPECT_GT(localizedStandardCompare(QStringLiteral("File10"), QStringLiteral("file2")), 0);
    EXPECT_LT(localizedStandardCompare(QStringLiteral("apple"), QStringLiteral("Banana")), 0);
    EXPECT_LT(localizedStandardCompare(QStringLiteral("Layout 9"), QStringLiteral("Layout 10")), 0);
    EXPECT_EQ(localizedStandardCompare(QStringLiteral("Contacts"), QStringLiteral("CONTACTS")), 0);
    EXPECT_LT(localizedStandardCompare(QString(), QStringLiteral("a")), 0);
}

// Names that compare equal keep their input order: b(1), B(3) and b(6) stay in that order, after
// a(5), with file2 before File10.
TEST(TextCompare, EqualNamesKeepTheirOrder)
{
    struct Named {
        QString name;
        int id;
    };
    QList<Named> items{{QStringLiteral("b"), 1}, {QStringLiteral("File10"), 2}, {QStringLiteral("B"), 3},
                       {QStringLiteral("file2"), 4}, {QStringLiteral("a"), 5}, {QStringLiteral("b"), 6}};
    stableSortByLocalizedName(items, [](const Named &n) { return n.name; });
    QList<int> ids;
    for (const Named &n : items)
        ids.append(n.id);
    EXPECT_EQ(ids, (QList<int>{5, 1, 3, 6, 4, 2}));
}

TEST(TextCompare, SortKeysGiveTheSameOrderAsComparing)
{
    // Long enough to take the precomputed-key path, with ties in several cases.
    QStringList texts;
    // Three times the threshold forces the key path; since 7 and 25 share no factor, every number
    // 0 to 24 appears, and the capitalisation changes with i % 3, giving ties that differ only in
    // case.
    for (int i = 0; i < 3 * kSortKeyThreshold; ++i) {
        const QString base = (i % 3 == 0 ? QStringLiteral("Item ") : QStringLiteral("item "));
        texts.append(base + QString::number((i * 7) % 25));
    }
    QStringList byKeys = texts;
    stableSortLocalized(byKeys);

    QStringList byCompare = texts;
    std::stable_sort(byCompare.begin(), byCompare.end(),
                     [](const QString &a, const QString &b) { return localizedStandardCompare(a, b) < 0; });
    EXPECT_EQ(byKeys, byCompare);
    EXPECT_TRUE(byKeys.first().endsWith(QLatin1String(" 0")));
    EXPECT_TRUE(byKeys.last().endsWith(QLatin1String(" 24")));
}

// Each of 200 slots is written by one call only, and "fileN" against "FILE" followed by N + 1 must
// come out negative every time.
TEST(TextCompare, UsableFromManyThreadsAtOnce)
{
    std::vector<int> results(200);
    Dispatch::concurrentForEach(results.size(), [&](std::size_t i) {
        const int n = static_cast<int>(i);
        results[i] = localizedStandardCompare(QStringLiteral("file") + QString::number(n),
                                              QStringLiteral("FILE") + QString::number(n + 1));
    });
    for (int r : results)
        EXPECT_LT(r, 0);
}

// Only an optional sign followed by ASCII digits is accepted, leading zeros included; spaces,
// decimals, exponents, hex and repeated signs are rejected, and values outside the qint64 range
// give nullopt rather than wrapping.
TEST(TextCompare, ParseStrictInteger)
{
    const struct {
        const char *text;
        std::optional<qint64> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseStrictInteger(QString::fromLatin1(c.text)), c.value) << c.text;
    // Digits of other scripts are not ASCII digits.
    EXPECT_EQ(parseStrictInteger(QString::fromUtf16(u"\u0661\u0662")), std::nullopt);
}
