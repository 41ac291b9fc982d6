/*
 * Checks the free text helpers against exact expected strings. Most tests are tables: each row
 * goes through one helper, and the row's input is streamed into the failure message so a failing
 * row names itself. Wherever text is indexed, a character is a grapheme cluster. The calculation
 * test near the end runs three textOutsideMarkers passes before globalVariableNames, so comments
 * and quoted text are gone before names are collected.
 */
#include "model/texthelpers.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Reads a zero-terminated UTF-16 literal into a QString, so the tables can store their rows as
// plain char16_t pointers.
QString u16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(TextHelpers, LineBreaksAndSemicolons)
{
    // Each CR and each LF becomes one space, so CR LF turns into two spaces rather than one.
    EXPECT_EQ(stripLineBreaks(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a  b c d"));
    // A space follows every semicolon, including consecutive and trailing ones: "a;b;;" gives "a;
    // b; ; ".
    EXPECT_EQ(spaceAfterSemicolons(QStringLiteral("a;b;;")), QStringLiteral("a; b; ; "));
}

TEST(TextHelpers, MergedDictionaryLetsTheSecondWinAndLeavesTheFirst)
{
    const QMap<QString, QString> first{{QStringLiteral("a"), QStringLiteral("1")}};
    const QMap<QString, QString> second{{QStringLiteral("a"), QStringLiteral("2")},
                                        {QStringLiteral("b"), QStringLiteral("3")}};
    // The second map's value wins on the shared key "a". Because second also holds every key of
    // first, the merged result equals second.
    EXPECT_EQ(mergedDictionary(first, second), second);
    EXPECT_EQ(first.value(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(first.size(), 1);

    QMap<QString, QString> target{{QStringLiteral("keep"), QStringLiteral("k")}, {QStringLiteral("a"), QStringLiteral("0")}};
    // The in-place form overwrites "a", adds "b" and keeps "keep", which only target had, giving
    // three keys.
    mergeDictionary(target, second);
    EXPECT_EQ(target.value(QStringLiteral("keep")), QStringLiteral("k"));
    EXPECT_EQ(target.value(QStringLiteral("a")), QStringLiteral("2"));
    EXPECT_EQ(target.size(), 3);
}

TEST(TextHelpers, RemovingDuplicatesKeepsFirstPositions)
{
    EXPECT_EQ(removingDuplicates({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x"), QStringLiteral("z"),
                                  QStringLiteral("y")}),
              (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
    // Exact comparison: case variants are different texts.
    EXPECT_EQ(removingDuplicates({QStringLiteral("A"), QStringLiteral("a")}).size(), 2);
}

TEST(TextHelpers, InvertedBooleanTextIsExact)
{
    EXPECT_EQ(invertedBooleanText(QStringLiteral("True")), QStringLiteral("False"));
    EXPECT_EQ(invertedBooleanText(QStringLiteral("False")), QStringLiteral("True"));
    // Only the exact texts True and False flip. Lower case, upper case, a trailing space and a
    // null string all give an empty string.
    for (const QString &other : {QStringLiteral("true"), QStringLiteral("TRUE"), QStringLiteral("True "), QString()})
        EXPECT_EQ(invertedBooleanText(other), QString()) << other.toStdString();
}

TEST(TextHelpers, SpacedCamelCase)
{
    // The expected outputs put a space before each capital, including a leading one, so
    // "ModifiableAll" becomes " Modifiable All". A lower-case first letter gets no space.
    const struct {
        const char16_t *input;
        const char16_t *expected;
    } cases[] = {
        {u"ModifiableAll", u" Modifiable All"},
        {u"", u""},
        {u"viewOnly", u"view Only"},
        {u"ABC", u" A B C"},
        // Title case (Lt) counts; a capital outside the BMP stays whole.
        {u"x\u01C5y", u"x \u01C5y"},
        {u"x\U0001D400", u"x \U0001D400"},
        {u"\u00e9T\u00c9", u"\u00e9 T \u00c9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spacedCamelCase(u16(c.input)), u16(c.expected)) << u16(c.input).toStdString();
}

TEST(TextHelpers, CharactersAreGraphemeClusters)
{
    const QString x = QStringLiteral("x//y");
    // The arguments are a first and a last character index, both included: (1, 2) is "//" and (0,
    // 3) is all four characters of x.
    EXPECT_EQ(substringInRange(1, 2, x), std::optional<QString>(QStringLiteral("//")));
    EXPECT_EQ(substringInRange(0, 3, x), std::optional<QString>(x));
    // An end past the last index, a negative start, or a start after the end gives no result
    // rather than a clipped one.
    EXPECT_EQ(substringInRange(1, 4, x), std::nullopt);
    EXPECT_EQ(substringInRange(-1, 1, x), std::nullopt);
    EXPECT_EQ(substringInRange(2, 1, x), std::nullopt);
    EXPECT_EQ(substringInRange(0, 0, QString()), std::nullopt);
    EXPECT_EQ(characterAt(0, x), QStringLiteral("x"));
    EXPECT_EQ(characterAt(3, x), QStringLiteral("y"));
    EXPECT_EQ(characterAt(4, x), QString());

    // A letter with a combining accent, CR LF and a surrogate pair are one character each.
    const QString mixed = u16(u"e\u0301\r\n\U0001F600\"");
    // The four characters take seven UTF-16 units, so a count of code units would fail here.
    EXPECT_EQ(characterCount(mixed), 4);
    EXPECT_EQ(characterAt(0, mixed), u16(u"e\u0301"));
    EXPECT_EQ(characterAt(1, mixed), QStringLiteral("\r\n"));
    EXPECT_EQ(characterAt(3, mixed), QStringLiteral("\""));
    // The range covers clusters 1 and 2, which span four UTF-16 units: CR, LF and the two
    // surrogate halves.
    EXPECT_EQ(substringInRange(1, 2, mixed), std::optional<QString>(u16(u"\r\n\U0001F600")));
    EXPECT_EQ(characterCount(QString()), 0);
}

TEST(TextHelpers, TextBeforeMarker)
{
    const QString s = QStringLiteral("<Comment>a &amp; b</Comment><Next/>");
    // 9 is the length of "<Comment>", so afterTag points at the first character of the element
    // text.
    const qsizetype afterTag = s.indexOf(QLatin1String("<Comment>")) + 9;
    EXPECT_EQ(textBeforeMarker(afterTag, s, QStringLiteral("</Comment>")),
              std::optional<QString>(QStringLiteral("a &amp; b")));
    // A marker found right at the start yields an empty string, which differs from the nullopt
    // returned when the marker is not found.
    EXPECT_EQ(textBeforeMarker(0, s, QStringLiteral("<Comment>")), std::optional<QString>(QString()));
    // The search runs only forward: "<Comment>" lies before afterTag, so nothing is found.
    EXPECT_EQ(textBeforeMarker(afterTag, s, QStringLiteral("<Comment>")), std::nullopt);
    EXPECT_EQ(textBeforeMarker(s.size(), s, QStringLiteral(">")), std::nullopt);
    EXPECT_EQ(textBeforeMarker(-1, s, QStringLiteral(">")), std::nullopt);
    // The search is exact.
    EXPECT_EQ(textBeforeMarker(0, s, QStringLiteral("</comment>")), std::nullopt);
}

TEST(TextHelpers, Md5HexOfUtf8Bytes)
{
    // Even empty input yields a full 32-digit lower-case hex digest.
    EXPECT_EQ(md5Hex(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(md5Hex(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(md5Hex(u16(u"\u00e9")), QStringLiteral("66ddcd97cfdeabb2f6fb8a999b4bc76f"));
}

TEST(TextHelpers, TextFromHexPairsReadsLikeStrtoul)
{
    // Each pair of units is read as a base-16 number and becomes one character code: "48" gives H
    // and "FF" gives U+00FF. Traced on " A4g": the pair " A" skips its space and reads 10, a line
    // feed; the pair "4g" stops at g and reads 4.
    const struct {
        const char16_t *input;
        QString expected;
    } cases[] = {
        {u"48656C6c6F", QStringLiteral("Hello")},
        {u"", QString()},
        {u"FFe9", u16(u"\u00ff\u00e9")},
        // Nothing readable is code 0.
        {u"zz41", QString(QChar(0)) + QLatin1Char('A')},
        // Leading white space is skipped and reading stops at a non-digit.
        {u" A4g", QStringLiteral("\n\u0004")},
        {u"+7", QStringLiteral("\u0007")},
        {u"-1", u16(u"\u00ff")},
        // A trailing single character is read alone.
        {u"414", QStringLiteral("A\u0004")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textFromHexPairs(u16(c.input)), c.expected) << u16(c.input).toStdString();
}

TEST(TextHelpers, GlobalVariableNames)
{
    // Only $$ starts a name, and repeats stay in order. An empty name after $$ is still listed. ≠,
    // ¶, }, ≤, ≥, !, [ and a following $$ each end a name. In "$$ name\n" the text after $$ is
    // trimmed to "name" before $$ is put back.
    const struct {
        const char16_t *calculation;
        QStringList names;
    } cases[] = {
        {u"Let ( $$a = 1 ; $$b & $$a )", {QStringLiteral("$$a"), QStringLiteral("$$b"), QStringLiteral("$$a")}},
        {u"Let ( $a = 1 ; $a )", {}},
        {u"", {}},
        // A space is not a delimiter; the ends are trimmed.
        {u"$$a b", {QStringLiteral("$$a b")}},
        {u"$$a + 1", {QStringLiteral("$$a")}},
        {u"$$ name\n", {QStringLiteral("$$name")}},
        {u"x & $$", {QStringLiteral("$$")}},
        {u"$$a\u2260$$b\u00b6$$c}$$d\u2264$$e\u2265$$f!", {QStringLiteral("$$a"), QStringLiteral("$$b"),
                                                          QStringLiteral("$$c"), QStringLiteral("$$d"),
                                                          QStringLiteral("$$e"), QStringLiteral("$$f")}},
        {u"$$list[2]", {QStringLiteral("$$list")}},
        {u"$$a$$b", {QStringLiteral("$$a"), QStringLiteral("$$b")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(globalVariableNames(u16(c.calculation)), c.names) << u16(c.calculation).toStdString();
}

TEST(TextHelpers, TextOutsideMarkers)
{
    const QString quote = QStringLiteral("\"");
    const QString blockStart = QStringLiteral("/*");
    const QString blockEnd = QStringLiteral("*/");
    const QString lineStart = QStringLiteral("//");
    const QString lineEnd = QStringLiteral("\n");
    const struct {
        const char *name;
        QString text;
        QString start;
        QString end;
        QString expected;
    } cases[] = {
        {"blockComment", QStringLiteral("a /* c */ b"), blockStart, blockEnd, QStringLiteral("a  b ")},
        {"noMarker", QStringLiteral("  x = 1  "), blockStart, blockEnd, QStringLiteral("x = 1   ")},
        {"empty", QString(), blockStart, blockEnd, QString()},
        {"whiteSpaceOnly", QStringLiteral(" \r\n\t"), blockStart, blockEnd, QString()},
        {"unterminated", QStringLiteral("a /* b"), blockStart, blockEnd, QStringLiteral("a  ")},
        {"commentFirst", QStringLiteral("/*a*/ /*b*/c"), blockStart, blockEnd, QStringLiteral("  c ")},
        {"lineComment", QStringLiteral("x // note\ny"), lineStart, lineEnd, QStringLiteral("x  y ")},
        // The scanner skips the line break that would end an empty line
        // comment, so the comment runs on to the next line break.
        {"emptyLineComment", QStringLiteral("a //\nb\nc"), lineStart, lineEnd, QStringLiteral("a  c ")},
        {"quoted", QStringLiteral("Let ( x = \"a $$b\" ; x )"), quote, quote, QStringLiteral("Let ( x =  ; x ) ")},
        {"quoteAfterWhiteSpace", QStringLiteral("  \"x $$y\" & z"), quote, quote, QStringLiteral(" & z ")},
        {"quotedWhiteSpace", QStringLiteral("\"   \"x"), quote, quote, QStringLiteral(" x ")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textOutsideMarkers(c.text, c.start, c.end), c.expected) << c.name;
}

TEST(TextHelpers, CommentsAndQuotesRemovedBeforeFindingVariables)
{
    // $$q is quoted, $$c sits in a block comment and $$d in a line comment that ends at the line
    // break, so only $$a, $$b and $$e are left to find.
    QString calculation = QStringLiteral("$$a & \"$$q\" /* $$c */ & $$b // $$d\n& $$e");
    calculation = textOutsideMarkers(calculation, QStringLiteral("/*"), QStringLiteral("*/"));
    calculation = textOutsideMarkers(calculation, QStringLiteral("//"), QStringLiteral("\n"));
    calculation = textOutsideMarkers(calculation, QStringLiteral("\""), QStringLiteral("\""));
    EXPECT_EQ(globalVariableNames(calculation),
              (QStringList{QStringLiteral("$$a"), QStringLiteral("$$b"), QStringLiteral("$$e")}));
}

TEST(TextHelpers, HtmlSpansEscapeTheirText)
{
    EXPECT_EQ(htmlSpanNormal(QStringLiteral("a<b")), QStringLiteral("<span class=\"normal\">a&lt;b</span>"));
    // & is escaped, CR and LF each become <br>, and a tab becomes four non-breaking spaces.
    EXPECT_EQ(htmlSpanCalculation(QStringLiteral("If ( a & b ;\r\n\t1 )")),
              QStringLiteral("<span class=\"calculation\">If ( a &amp; b ;<br><br>&nbsp;&nbsp;&nbsp;&nbsp;1 )</span>"));
    // Double quotes are not escaped in span text.
    EXPECT_EQ(htmlSpanIssue(QStringLiteral("\"x\"")), QStringLiteral("<span class=\"issue\">\"x\"</span>"));
    EXPECT_EQ(htmlSpanIssue(QString()), QStringLiteral("<span class=\"issue\"></span>"));
}
