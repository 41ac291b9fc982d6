#include "htmlescape.h"

namespace vantrel {

namespace {

// One pass gives the same text as replacing "&" first and the rest after it,
// since no replacement is looked at again.
template <typename Replacement> QString escapeEachCharacter(const QString &text, Replacement replacementFor)
{
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        const QLatin1String replacement = replacementFor(c.unicode());
        if (replacement.data())
            result.append(replacement);
        else
            result.append(c);
    }
    return result;
}

} // namespace

QString escapeForHTML(const QString &text)
{
    return escapeEachCharacter(text, [](char16_t c) {
        switch (c) {
        case u'&':
            return QLatin1String("&amp;");
        case u'<':
            return QLatin1String("&lt;");
        case u'>':
            return QLatin1String("&gt;");
        case u'\t':
            return QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;");
        case u'\r':
        case u'\n':
            return QLatin1String("<br>");
        default:
            return QLatin1String();
        }
    });
}

QString escapeForHTMLAttribute(const QString &text)
{
    return escapeEachCharacter(text, [](char16_t c) {
        switch (c) {
        case u'&':
            return QLatin1String("&amp;");
        case u'<':
            return QLatin1String("&lt;");
        case u'>':
            return QLatin1String("&gt;");
        case u'"':
            return QLatin1String("&quot;");
        case u'\'':
            return QLatin1String("&#39;");
        case u'\t':
            return QLatin1String("&#9;");
        case u'\n':
            return QLatin1String("&#10;");
        case u'\r':
            return QLatin1String("&#13;");
        default:
            return QLatin1String();
        }
    });
}

QString escapeForJSONString(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    escaped.replace(QLatin1Char('\\'), QLatin1String("&#92;"));
    escaped.replace(QLatin1Char('"'), QLatin1String("&#34;"));
    return escaped;
}

} // namespace vantrel
