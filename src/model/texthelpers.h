#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace vantrel {

// Every carriage return, then every line feed, becomes one space (CR LF gives two).
QString stripLineBreaks(const QString &text);

// Text quoted in an issue line: at most a few hundred characters, a longer
// text cut and marked so ("\u2026 [cut: N characters in all]").
QString issueQuote(const QString &text);
// Every ";" becomes "; ".
QString spaceAfterSemicolons(const QString &text);

// Stores every pair of source into target; the source wins on a shared key.
void mergeDictionary(QMap<QString, QString> &target, const QMap<QString, QString> &source);
QMap<QString, QString> mergedDictionary(const QMap<QString, QString> &first, const QMap<QString, QString> &second);

// The texts without repeats, each at its first position.
QStringList removingDuplicates(const QStringList &texts);

// "False" for exactly "True", "True" for exactly "False", otherwise empty text.
QString invertedBooleanText(const QString &text);

// One space before every upper-case or title-case letter, the first included.
QString spacedCamelCase(const QString &text);

// Offsets count user-perceived characters (grapheme clusters), so a CR LF
// pair or a letter with its combining marks is one character.
qsizetype characterCount(const QString &text);
// The character at offset as a text; empty text when offset is outside the text.
QString characterAt(qsizetype offset, const QString &text);
// The characters first through last, both included; none unless
// 0 <= first <= last < characterCount(text).
std::optional<QString> substringInRange(qsizetype first, qsizetype last, const QString &text);

// The text from start (a UTF-16 offset, as a search in the same text gives)
// up to the next occurrence of marker at or after it; none when the marker
// does not follow or start lies outside the text.
std::optional<QString> textBeforeMarker(qsizetype start, const QString &text, const QString &marker);

// The MD5 digest of the UTF-8 bytes as 32 lower-case hexadecimal digits.
QString md5Hex(const QString &text);

// Reads the text two characters at a time, each pair as a base-16 number the
// way strtoul does (leading white space and a sign allowed, reading stops at
// the first non-digit, nothing readable is 0), and gives the characters with
// those codes. A trailing single character is read on its own.
QString textFromHexPairs(const QString &hexText);

// The "$$" variable names of a calculation text, in text order, with repeats.
// Comments and quoted text must be removed first (textOutsideMarkers).
QStringList globalVariableNames(const QString &calculation);

// The text with every span from startMarker to the next endMarker replaced by
// one space. Scans with TextScanner, which skips white space and line breaks
// before each piece: white space straight after a removed span is dropped,
// leading white space is dropped and the result ends in a space.
QString textOutsideMarkers(const QString &text, const QString &startMarker, const QString &endMarker);

// <span class="normal|calculation|issue"> around the escaped text.
QString htmlSpanNormal(const QString &text);
QString htmlSpanCalculation(const QString &text);
QString htmlSpanIssue(const QString &text);

} // namespace vantrel
