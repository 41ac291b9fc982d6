/*
 * Checks Decimal parsing and printing: subtraction keeps exact decimal digits, and toString drops
 * trailing zeros, a plus sign and the sign of zero. Parse rejects empty text, a lone sign or
 * point, exponents, spaces, commas, two points, NaN and a 31-digit number.
 */
#include "platform/decimal.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(Decimal, ParsesStrictlyAndPrintsPlainly)
{
    EXPECT_EQ((*Decimal::parse(QStringLiteral("140.5")) - *Decimal::parse(QStringLiteral("40"))).toString(), u"100.5");
    EXPECT_EQ((*Decimal::parse(QStringLiteral("1.20")) - *Decimal::parse(QStringLiteral("3.7"))).toString(), u"-2.5");
    EXPECT_EQ(Decimal::parse(QStringLiteral("-0.050"))->toString(), u"-0.05");
    EXPECT_EQ(Decimal::parse(QStringLiteral("+0.00"))->toString(), u"0");
    for (const char *bad : { "", "-", ".", "1e3", " 1", "1,5", "1.2.3", "NaN", "1234567890123456789012345678901" })
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad))) << bad;
}
