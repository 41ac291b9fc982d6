/*
 * Small text utilities for building report output. They cover shortening, line-break and spacing
 * fixes, map merging, de-duplication, case-aware word spacing, grapheme-based indexing, MD5
 * digests, hex-pair decoding, global-variable extraction from calculations, removal of marked
 * sections, and HTML span wrapping. The grapheme functions share one helper that lists cluster
 * boundaries. Counting, indexing and range extraction therefore agree on what one character is,
 * while textBeforeMarker works in UTF-16 offsets instead.
 */
#include "texthelpers.h"

#include "model/htmlescape.h"
#include "model/textscanner.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QSet>
#include <QtCore/QTextBoundaryFinder>

namespace vantrel {

QString issueQuote(const QString &text)
{
    // The limit is counted in UTF-16 code units, not in visible characters.
    constexpr qsizetype kIssueQuoteLength = 300;
    if (text.size() <= kIssueQuoteLength)
        return text;
    // If the 300th unit is a high surrogate, the cut moves to 299 so the pair stays whole.
    qsizetype cut = kIssueQuoteLength;
    // Never between the two halves of a surrogate pair.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    // For example, a 450-unit text becomes its first 300 units followed by an ellipsis and "[cut:
    // 450 characters in all]". The count is the full length in UTF-16 units.
    return text.left(cut) + QStringLiteral("\u2026 [cut: ") + QString::number(text.size())
        + QStringLiteral(" characters in all]");
}

QString stripLineBreaks(const QString &text)
{
    QString result = text;
    // Carriage returns and line feeds are replaced separately, so a CRLF pair becomes two spaces.
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

QString spaceAfterSemicolons(const QString &text)
{
    QString result = text;
    // A space is added after every semicolon, even one already followed by a space, so "a; b"
    // becomes "a;  b".
    result.replace(QLatin1Char(';'), QLatin1String("; "));
    return result;
}

void mergeDictionary(QMap<QString, QString> &target, const QMap<QString, QString> &source)
{
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        target.insert(it.key(), it.value());
}

QMap<QString, QString> mergedDictionary(const QMap<QString, QString> &first, const QMap<QString, QString> &second)
{
    QMap<QString, QString> result = first;
    // Because second is merged over a copy of first, second's value wins on any shared key.
    mergeDictionary(result, second);
    return result;
}

QStringList removingDuplicates(const QStringList &texts)
{
    QStringList result;
    QSet<QString> seen;
    seen.reserve(texts.size());
    for (const QString &text : texts) {
        // The first occurrence of each text is kept, in input order. Comparison is case-sensitive,
        // so "a" and "A" both survive.
        if (!seen.contains(text)) {
            seen.insert(text);
            result.append(text);
        }
    }
    return result;
}

QString invertedBooleanText(const QString &text)
{
    // Only the exact spellings True and False are inverted. Any other case or text gives an empty
    // string.
    if (text == QLatin1String("True"))
        return QStringLiteral("False");
    if (text == QLatin1String("False"))
        return QStringLiteral("True");
    return {};
}

QString spacedCamelCase(const QString &text)
{
    QString result;
    // Reserves room for roughly one inserted space per four characters.
    result.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text.at(i).unicode();
        qsizetype width = 1;
        // A valid surrogate pair is classified as one code point. A lone surrogate is classified
        // by itself.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        const QChar::Category category = QChar::category(codePoint);
        // A space goes before every uppercase or titlecase letter, including the first character,
        // so "FooBar" becomes " Foo Bar" and "ABC" becomes " A B C".
        if (category == QChar::Letter_Uppercase || category == QChar::Letter_Titlecase)
            result.append(QLatin1Char(' '));
        result.append(QStringView(text).mid(i, width));
        // Together with the loop's increment, this skips both units of a surrogate pair.
        i += width - 1;
    }
    return result;
}

namespace {

// The UTF-16 offsets where each grapheme cluster starts, followed by the
// text's length.
QList<qsizetype> graphemeBoundaries(const QString &text)
{
    // Starts with offset 0, so empty text yields {0}, and every count derived from it is 0.
    QList<qsizetype> boundaries{0};
    if (text.isEmpty())
        return boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary returns -1 once no boundary is left, which ends the loop. Each boundary
    // found, normally including the end of the text, is appended.
    while (finder.toNextBoundary() > 0)
        boundaries.append(finder.position());
    // Guarantees that the last entry is the text's length, so cluster n always spans boundaries n
    // to n+1.
    if (boundaries.last() != text.size())
        boundaries.append(text.size());
    return boundaries;
}

} // namespace

qsizetype characterCount(const QString &text)
{
    // One fewer than the number of boundaries. For example, "e" with a combining accent followed
    // by "x" has boundaries {0, 2, 3} and counts as 2.
    return graphemeBoundaries(text).size() - 1;
}

QString characterAt(qsizetype offset, const QString &text)
{
    const QList<qsizetype> boundaries = graphemeBoundaries(text);
    // The offset is in grapheme clusters. Negative or past-the-end offsets give an empty string.
    if (offset < 0 || offset >= boundaries.size() - 1)
        return {};
    return text.mid(boundaries.at(offset), boundaries.at(offset + 1) - boundaries.at(offset));
}

std::optional<QString> substringInRange(qsizetype first, qsizetype last, const QString &text)
{
    const QList<qsizetype> boundaries = graphemeBoundaries(text);
    const qsizetype count = boundaries.size() - 1;
    // first and last are inclusive cluster indexes. For example, on "abcd", first 1 and last 2
    // give "bc", while last 4 gives nullopt.
    if (first < 0 || last < first || last >= count)
        return std::nullopt;
    return text.mid(boundaries.at(first), boundaries.at(last + 1) - boundaries.at(first));
}

std::optional<QString> textBeforeMarker(qsizetype start, const QString &text, const QString &marker)
{
    // Unlike the functions above, start is a UTF-16 offset. A start outside the text gives
    // nullopt.
    if (start < 0 || start >= text.size())
        return std::nullopt;
    const qsizetype found = text.indexOf(marker, start);
    // If the marker does not occur at or after start, the result is nullopt rather than the rest
    // of the text.
    if (found < 0)
        return std::nullopt;
    return text.mid(start, found - start);
}

QString md5Hex(const QString &text)
{
    // The digest is taken over the UTF-8 bytes. toHex produces 32 lowercase hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // Any character other than 0-9, a-f or A-F yields -1, which ends the digit scan in
    // hexPieceValue.
    return -1;
}

bool isCSpace(QChar c)
{
    const char16_t u = c.unicode();
    // Space and the range tab through carriage return (9 to 13): the C locale's isspace set.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// strtoul(piece, nullptr, 16) for a piece of at most two characters, reduced
// to one byte as a code point must be: a minus sign wraps as in unsigned arithmetic.
char16_t hexPieceValue(QStringView piece)
{
    qsizetype i = 0;
    // Leading white space is skipped, as strtoul does.
    while (i < piece.size() && isCSpace(piece.at(i)))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece.at(i) == QLatin1Char('+') || piece.at(i) == QLatin1Char('-'))) {
        negative = piece.at(i) == QLatin1Char('-');
        ++i;
    }
    unsigned value = 0;
    for (; i < piece.size(); ++i) {
        const int digit = hexDigitValue(piece.at(i));
        // Digits stop at the first non-hex character. A piece with no digits, such as "zz", gives
        // 0.
        if (digit < 0)
            break;
        value = value * 16 + unsigned(digit);
    }
    if (negative)
        value = 0u - value;
    // Only the low byte is kept, so every result lies between U+0000 and U+00FF.
    return char16_t(value & 0xFF);
}

} // namespace

QString textFromHexPairs(const QString &hexText)
{
    QString result;
    result.reserve(hexText.size() / 2 + 1);
    // The text is read in steps of two. With an odd length the last piece is a single character,
    // parsed alone. For example, "4a" gives U+004A.
    for (qsizetype i = 0; i < hexText.size(); i += 2)
        result.append(QChar(hexPieceValue(QStringView(hexText).mid(i, 2))));
    return result;
}

QStringList globalVariableNames(const QString &calculation)
{
    static const QString kDelimiters = QString::fromUtf16(u"()[],+-/*^;\"\r\n\t<>=\u2260&\u2264\u2265!\u00B6}");
    // The first piece is whatever precedes the first "$$", so the loop below starts at piece 1.
    const QStringList pieces = calculation.split(QLatin1String("$$"));
    QStringList names;
    for (qsizetype p = 1; p < pieces.size(); ++p) {
        const QString &piece = pieces.at(p);
        qsizetype cut = 0;
        // Space is not a delimiter, so a name runs up to the first delimiter and is then trimmed.
        // For example, "$$a + $$b" gives "$$a" and "$$b".
        while (cut < piece.size() && !kDelimiters.contains(piece.at(cut)))
            ++cut;
        // Repeats are kept. A "$$" followed directly by a delimiter yields the bare "$$".
        names.append(QLatin1String("$$") + QStringView(piece).left(cut).trimmed());
    }
    return names;
}

// A scan that reads nothing leaves the scanner before the white space it
// skipped, while the marker it met stands after that white space; the marker
// is stepped over where it stands. Stepping from the old position instead
// would land short of it when white space precedes a marker, and with a
// double quote as both markers the quoted text would then be kept.
QString textOutsideMarkers(const QString &text, const QString &startMarker, const QString &endMarker)
{
    TextScanner scanner(text);
    QString result;
    // Each pass keeps the text up to the start marker, steps over that marker, reads the marked
    // text up to the end marker (which is discarded), and steps over the end marker.
    while (!scanner.isAtEnd()) {
        if (const std::optional<QString> outside = scanner.scanUpTo(startMarker)) {
            result += *outside;
            if (!scanner.isAtEnd())
                scanner.advance(startMarker.size());
        } else {
            scanner.skipWhiteSpace();
            scanner.advance(startMarker.size());
        }
        const bool readInside = scanner.scanUpTo(endMarker).has_value();
        // A space stands in for each removed section and is appended on every pass, including the
        // last one, so the result can end with a space.
        result += QLatin1Char(' ');
        if (!scanner.isAtEnd()) {
            // Mirrors the start-marker branch: when nothing was read inside, the skipped white
            // space is passed before stepping over the end marker.
            if (!readInside)
                scanner.skipWhiteSpace();
            scanner.advance(endMarker.size());
        }
    }
    return result;
}

QString htmlSpanNormal(const QString &text)
{
    // The text is passed through escapeForHTML before it is wrapped in the span. The two sibling
    // functions differ only in the class name.
    return QLatin1String("<span class=\"normal\">") + escapeForHTML(text) + QLatin1String("</span>");
}

QString htmlSpanCalculation(const QString &text)
{
    return QLatin1String("<span class=\"calculation\">") + escapeForHTML(text) + QLatin1String("</span>");
}

QString htmlSpanIssue(const QString &text)
{
    return QLatin1String("<span class=\"issue\">") + escapeForHTML(text) + QLatin1String("</span>");
}

} // namespace vantrel
