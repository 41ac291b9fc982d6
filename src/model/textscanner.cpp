/*
 * Walks a text forward from one clamped position. firstUnskipped gives the offset just past any
 * white space without moving, and isAtEnd, skipWhiteSpace and both scans start from it. A scan
 * commits the position only when it reads or matches something.
 */
#include "textscanner.h"

#include <algorithm>

namespace vantrel {

TextScanner::TextScanner(QString text, Qt::CaseSensitivity caseSensitivity)
    : m_text(std::move(text)), m_caseSensitivity(caseSensitivity)
{
}

void TextScanner::setPosition(qsizetype position)
{
    // Keeps the position within 0 to size: advance(-5) from 2 gives 0, and advancing past the end
    // stops at the end.
    m_position = std::clamp<qsizetype>(position, 0, m_text.size());
}

void TextScanner::advance(qsizetype count)
{
    setPosition(m_position + count);
}

// QChar::isSpace covers the same characters as the platform's set of white
// space and line breaks: the Z categories, tab to carriage return and U+0085.
qsizetype TextScanner::firstUnskipped() const
{
    qsizetype at = m_position;
    while (at < m_text.size() && m_text.at(at).isSpace())
        ++at;
    return at;
}

bool TextScanner::isAtEnd() const
{
    return firstUnskipped() == m_text.size();
}

void TextScanner::skipWhiteSpace()
{
    m_position = firstUnskipped();
}

std::optional<QString> TextScanner::scanUpTo(const QString &marker)
{
    const qsizetype start = firstUnskipped();
    qsizetype stop = marker.isEmpty() ? -1 : m_text.indexOf(marker, start, m_caseSensitivity);
    if (stop < 0)
        stop = m_text.size();
    // Equal when the marker stands right after the skipped white space or only white space
    // remains; the position then stays before that white space.
    if (stop == start)
        return std::nullopt;
    m_position = stop;
    return m_text.mid(start, stop - start);
}

bool TextScanner::scanString(const QString &marker)
{
    const qsizetype start = firstUnskipped();
    if (marker.isEmpty() || !QStringView(m_text).mid(start).startsWith(marker, m_caseSensitivity))
        return false;
    m_position = start + marker.size();
    return true;
}

} // namespace vantrel
