#include "model/htmlescape.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(HtmlEscape, TextContent)
{
    const struct {
        const char16_t *input;
        const char16_t *expected;
    } cases[] = {
        {u"a<b>&c", u"a&lt;b&gt;&amp;c"},
        // An entity already in the text is shown as written, not decoded.
        {u"&lt;", u"&amp;lt;"},
        {u"a\tb", u"a&nbsp;&nbsp;&nbsp;&nbsp;b"},
        {u"x\r\ny", u"x<br><br>y"},
        {u"\n\r", u"<br><br>"},
        {u"say \"hi\" 'there'", u"say \"hi\" 'there'"},
        {u"", u""},
        {u"\u00e9\U0001F600", u"\u00e9\U0001F600"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(escapeForHTML(QString::fromUtf16(c.input)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.input).toStdString();
    }
}

TEST(HtmlEscape, AttributeValues)
{
    EXPECT_EQ(escapeForHTMLAttribute(QStringLiteral("a\"b'c<d>&e")),
              QStringLiteral("a&quot;b&#39;c&lt;d&gt;&amp;e"));
    EXPECT_EQ(escapeForHTMLAttribute(QStringLiteral("l1\r\nl2\tx")), QStringLiteral("l1&#13;&#10;l2&#9;x"));
    EXPECT_EQ(escapeForHTMLAttribute(QString()), QString());
}

// Texts for the results pages: the three characters become references, and
// an ampersand only where it would begin one of the references the pages turn
// back, so a name holding "&#39;" as text shows as that text.
TEST(HtmlEscape, JSONStringTextsTurnBackExactly)
{
    const struct {
        const char16_t *text;
        const char16_t *escaped;
    } cases[] = {
        { u"it's \\ \"q\"", u"it&#39;s &#92; &#34;q&#34;" },
        { u"a & b &c &nbsp; &#8594;", u"a & b &c &nbsp; &#8594;" },
        { u"&#39;&#92;&#34;", u"&amp;#39;&amp;#92;&amp;#34;" },
        { u"&amp; &amp;#39;", u"&amp;amp; &amp;amp;#39;" },
        { u"&", u"&" },
        { u"", u"" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(escapeForJSONString(QString::fromUtf16(c.text)), QString::fromUtf16(c.escaped))
            << QString::fromUtf16(c.text).toStdString();
}
