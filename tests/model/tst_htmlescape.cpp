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
