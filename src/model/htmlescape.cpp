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
    // An ampersand that already begins one of the four references the pages
    // turn back is written "&amp;", so a name holding the text "&#39;" comes
    // back as that text rather than as an apostrophe. Every other ampersand
    // stays as it is.
    static const QLatin1String kDecoded[] = { QLatin1String("#39;"), QLatin1String("#92;"), QLatin1String("#34;"),
        QLatin1String("amp;") };
    QString escaped;
    escaped.reserve(text.size() + 8);
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size(); ++i) {
        const QChar c = view[i];
        switch (c.unicode()) {
        case u'\'':
            escaped += QLatin1String("&#39;");
            break;
        case u'\\':
            escaped += QLatin1String("&#92;");
            break;
        case u'"':
            escaped += QLatin1String("&#34;");
            break;
        case u'&': {
            const QStringView rest = view.mid(i + 1);
            bool ambiguous = false;
            for (const QLatin1String &reference : kDecoded)
                ambiguous = ambiguous || rest.startsWith(reference);
            escaped += ambiguous ? QLatin1String("&amp;") : QLatin1String("&");
            break;
        }
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace vantrel
