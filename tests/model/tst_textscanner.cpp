/*
 * Checks how TextScanner moves through a string: which characters count as white space, where
 * scanUpTo leaves the position, case sensitivity, and clamping of the position. scanUpTo skips
 * white space before reading and stops in front of the marker, so scanString is needed to step
 * past the marker.
 */
#include "model/textscanner.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(TextScanner, AtEndWhenOnlyWhiteSpaceRemains)
{
    EXPECT_TRUE(TextScanner(QString()).isAtEnd());
    // The no-break space and U+2028 count as white space too.
    EXPECT_TRUE(TextScanner(QString::fromUtf16(u" \t\r\n\u00a0\u2028")).isAtEnd());
    TextScanner scanner(QStringLiteral("ab  \n"));
    EXPECT_FALSE(scanner.isAtEnd());
    scanner.setPosition(2);
    EXPECT_TRUE(scanner.isAtEnd());
    // Asking does not move.
    EXPECT_EQ(scanner.position(), 2);
}

TEST(TextScanner, ScanUpToSkipsWhiteSpaceFirst)
{
    TextScanner scanner(QStringLiteral("  \n one two|three"));
    EXPECT_EQ(scanner.scanUpTo(QStringLiteral("|")), std::optional<QString>(QStringLiteral("one two")));
    // 11 is the index of "|", so the marker is left unread.
    EXPECT_EQ(scanner.position(), 11);
    EXPECT_TRUE(scanner.scanString(QStringLiteral("|")));
    // A missing marker reads to the end.
    EXPECT_EQ(scanner.scanUpTo(QStringLiteral("|")), std::optional<QString>(QStringLiteral("three")));
    EXPECT_TRUE(scanner.isAtEnd());
    EXPECT_EQ(scanner.scanUpTo(QStringLiteral("|")), std::nullopt);
}

TEST(TextScanner, ReadingNothingLeavesThePositionBeforeTheWhiteSpace)
{
    TextScanner scanner(QStringLiteral("x   |y"));
    scanner.setPosition(1);
    // With only white space before the marker, nothing is read and the skipped white space is
    // given back; skipWhiteSpace alone moves to 4.
    EXPECT_EQ(scanner.scanUpTo(QStringLiteral("|")), std::nullopt);
    EXPECT_EQ(scanner.position(), 1);
    scanner.skipWhiteSpace();
    EXPECT_EQ(scanner.position(), 4);
}

TEST(TextScanner, LineBreakMarkerDirectlyAheadIsSkippedAsWhiteSpace)
{
    TextScanner scanner(QStringLiteral("\nfirst\nsecond"));
    // The leading LF is skipped as white space, so reading stops at the second LF.
    EXPECT_EQ(scanner.scanUpTo(QStringLiteral("\n")), std::optional<QString>(QStringLiteral("first")));
}

TEST(TextScanner, IgnoresCaseUnlessAsked)
{
    TextScanner insensitive(QStringLiteral("abcPART.x"));
    EXPECT_EQ(insensitive.scanUpTo(QStringLiteral("part.")), std::optional<QString>(QStringLiteral("abc")));
    TextScanner sensitive(QStringLiteral("abcPART.x"), Qt::CaseSensitive);
    EXPECT_EQ(sensitive.scanUpTo(QStringLiteral("part.")), std::optional<QString>(QStringLiteral("abcPART.x")));
    EXPECT_FALSE(sensitive.scanString(QStringLiteral("y")));
}

TEST(TextScanner, PositionStaysWithinTheText)
{
    TextScanner scanner(QStringLiteral("abc"));
    scanner.advance(10);
    EXPECT_EQ(scanner.position(), 3);
    scanner.setPosition(-4);
    EXPECT_EQ(scanner.position(), 0);
}
