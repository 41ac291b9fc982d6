/*
 * Checks plainTextFromHTML on small HTML fragments, each paired with the exact text it must yield.
 * Blocks and list items become lines, table cells are joined by tabs, and style, script and head
 * content is dropped. Entities are decoded, and a cell whose class list holds "security" is masked
 * unless it is blank. A second test converts the same page twice and expects equal results.
 */
#include "export/htmltext.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(HTMLText, BlocksBreaksTablesListsAndSkippedContent)
{
    struct Case {
        const char *name;
        const char *html;
        const char *text;
    };
    // Each non-empty expected text ends in exactly one newline. Runs of breaks collapse, so three
    // br tags after one give a single empty line. A blank trailing cell adds no tab.
    const Case cases[] = {
        { "empty", "", "" },
        { "inline runs collapse", "<span>a  \n b</span> <b>c</b>", "a b c\n" },
        { "blocks are lines", "<div>one</div><p>two</p><h2>three</h2>", "one\ntwo\nthree\n" },
        { "br breaks, double br keeps one empty line", "a<br>b<br><br><br>c", "a\nb\n\nc\n" },
        { "table cells tab-separated, rows are lines",
            "<table><tr><th>Key</th><td> Value </td></tr><tr><td>x</td><td></td></tr></table>", "Key\tValue\nx\n" },
        { "list items marked", "<ul><li>one</li><li>two</li></ul>", "• one\n• two\n" },
        { "style, script and head left out",
            "<html><head><title>T</title><style>p{}</style></head><body><script>x()</script>shown</body></html>",
            "shown\n" },
        { "entities decoded, no-break spaces plain", "&lt;tag&gt; &amp; &quot;q&quot;&nbsp;&nbsp;&nbsp;&nbsp;end",
            "<tag> & \"q\"    end\n" },
        { "pre keeps its lines and spaces", "<pre>a  b\n  c</pre>", "a  b\n  c\n" },
        { "non-ASCII kept", "<p>Größe → 😀</p>", "Größe → 😀\n" },
        { "broken markup read as far as it goes", "<div><b>open<td>cell</div>", "open\ncell\n" },
        { "password cells masked unless empty",
            "<table><tr><td>Password:</td><td class=\"security\"><span class=\"calculation\">s3cret</span></td></tr>"
            "<tr><td>Old:</td><td class=\"x security\"> </td></tr></table>",
            "Password:\t********\nOld:\n" },
    };
    for (const Case &c : cases) {
        const std::optional<QString> text = plainTextFromHTML(QByteArray(c.html));
        // A missing result ends the whole test here, before the dereference below.
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(HTMLText, SameInputSameOutput)
{
    const QByteArray page = "<div><h1>T</h1><table><tr><td>a</td><td>b</td></tr></table></div>";
    // Comparing the optionals also requires both calls to succeed or both to fail.
    EXPECT_EQ(plainTextFromHTML(page), plainTextFromHTML(page));
}
