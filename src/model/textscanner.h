#pragma once

#include <QtCore/QString>

#include <optional>

namespace vantrel {

// A forward scanner over a text. Before each scanned piece it skips white
// space and line breaks; it is at its end when nothing but those remain; a
// scan that reads nothing leaves the position where it was (before the white
// space it skipped); searches ignore case unless told not to. Positions are
// UTF-16 offsets.
class TextScanner
{
public:
    explicit TextScanner(QString text, Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive);

    const QString &text() const { return m_text; }
    qsizetype position() const { return m_position; }
    // Clamped to the text.
    void setPosition(qsizetype position);
    // Moves on by count characters, never beyond the end.
    void advance(qsizetype count);

    // True when only white space and line breaks are left.
    bool isAtEnd() const;
    // Moves past white space and line breaks.
    void skipWhiteSpace();

    // Skips white space, then reads up to (not including) the next occurrence
    // of marker, or to the end when it does not occur. None, with the
    // position unchanged, when nothing was read. An empty marker reads to the end.
    std::optional<QString> scanUpTo(const QString &marker);

    // Skips white space, then steps over marker when it stands there.
    bool scanString(const QString &marker);

private:
    qsizetype firstUnskipped() const;

    QString m_text;
    qsizetype m_position = 0;
    Qt::CaseSensitivity m_caseSensitivity;
};

} // namespace vantrel
