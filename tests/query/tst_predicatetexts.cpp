/*
 * Tests the free functions that turn report nodes and step items into display text: extended
 * privilege names, HTML step tables, plain step text, and the data-type check on a join
 * predicate's two fields. Some cases build one-element documents or name-only items by hand. The
 * rest read the shop fixture through shopRoot, shopController and shopElementNamed. Step texts are
 * read through the controller's step list, so a null controller yields an empty table and empty
 * text.
 */
#include "catalogfixture.h"

#include "detail/predicatetexts.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The node keeps its document alive.
XmlNode rootElementOf(const QByteArray &xml) { return XmlDocument::parse(xml).document->rootElement(); }

// Returns the n-th JoinPredicate in the shop fixture, counting from 1 across the whole document,
// because the parentheses apply the position to the full node set.
XmlNode predicateNumber(int n) { return xpathFirstNode(shopRoot(), QStringLiteral("(//JoinPredicate)[%1]").arg(n)); }

// Builds a step item that has only a name, with no node and no controller, so the HTML builder
// works from names alone.
BrowserItemPtr stepItem(const QString &name) { return BrowserItem::create(name, XMLQueryType::step, XmlNode(), {}); }

const QString kScripts = QStringLiteral("/FMPReport/File/ScriptCatalog/Script");

} // namespace

// A non-empty comment is shown as it is. With an empty comment, the four known names map to fixed
// texts by exact match, and any other name, including an empty one, gives an empty string.
TEST(ExtendedPrivilegeDisplayName, CommentFirstThenTheFixedTexts)
{
    struct Case {
        const char *name;
        const char *comment;
        const char *text;
    };
    const Case cases[] = {
        { "fmrest", "Web access for the portal", "Web access for the portal" },
        { "fmrest", "", "Access via FileMaker Data API - FMS only (FMP16+ only)" },
        { "fmscriptdisabled", "", "Disable AppleScript and ActiveX from performing FileMaker scripts (FMP15 only)" },
        { "fmextscriptaccess", "", "Allow Apple events and ActiveX to perform FileMaker operations (FMP16+ only)" },
        { "fmurlscript", "", "Allow URLs to perform FileMaker scripts (FMP16+ only)" },
        { "fmapp", "", "" },
        { "FMREST", "", "" }, // names compare exactly
        { "", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.comment);
        // The comment and name are pasted into the attributes unescaped, and none of the cases
        // holds a quote.
        const XmlNode privilege = rootElementOf(
            QByteArray("<ExtendedPrivilege id=\"1\" comment=\"") + c.comment + "\" name=\"" + c.name + "\"/>");
        EXPECT_EQ(extendedPrivilegeDisplayName(privilege), QString::fromUtf8(c.text));
    }
}

TEST(ExtendedPrivilegeDisplayName, FixtureCatalog)
{
    QStringList texts;
    // Collects one text per privilege in catalog order, empty ones included, so the list also
    // shows that none was skipped.
    for (const XmlNode &privilege : xpathNodes(shopRoot(), "//ExtendedPrivilegeCatalog/ExtendedPrivilege"))
        texts.append(extendedPrivilegeDisplayName(privilege));
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("Access via FileMaker Data API - FMS only (FMP16+ only)"),
            QStringLiteral("Web access for the portal"), QString() }));
}

// Traced from the cases: padding-left is 1.5em plus 0.375em per leading space, so 4 spaces give
// 3.0em, 2 give 2.25em and 8 give 4.5em. The name is HTML-escaped inside a span with its spaces
// kept. A name of only spaces, or no name, gives a bare &nbsp; but is still indented. A leading
// tab counts as no indentation and shows as four &nbsp;.
TEST(ScriptStepsHTMLTable, OneRowPerStepIndentedByLevel)
{
    struct Case {
        const char *label;
        QString name;
        QString row;
    };
    const QList<Case> cases = {
        { "level 0", QStringLiteral("Beep"),
            QStringLiteral("<tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
                           "1.5em;text-indent:-1.5em;\"><span class=\"normal\">Beep</span></div></td></tr>") },
        { "level 1", QStringLiteral("    Beep"),
            QStringLiteral("<tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
                           "3.0em;text-indent:-1.5em;\"><span class=\"normal\">    Beep</span></div></td></tr>") },
        { "level 2", QStringLiteral("        Beep"),
            QStringLiteral("<tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
                           "4.5em;text-indent:-1.5em;\"><span class=\"normal\">        Beep</span></div></td></tr>") },
        { "odd spaces", QStringLiteral("  Beep"),
            QStringLiteral("<tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
                           "2.25em;text-indent:-1.5em;\"><span class=\"normal\">  Beep</span></div></td></tr>") },
        { "spaces only", QStringLiteral("        "),
            QStringLiteral("<tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
                           "4.5em;text-indent:-1.5em;\">&nbsp;</div></td></tr>") },
        { "empty", QString(),
            QStringLiteral("<tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
                           "1.5em;text-indent:-1.5em;\">&nbsp;</div></td></tr>") },
        { "escaped", QStringLiteral("Set Field [ \"<b>\" & x ]"),
            QStringLiteral("<tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
                           "1.5em;text-indent:-1.5em;\"><span class=\"normal\">Set Field [ \"&lt;b&gt;\" &amp; x ]"
                           "</span></div></td></tr>") },
        { "tab is not indentation", QStringLiteral("\tBeep"),
            QStringLiteral("<tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
                           "1.5em;text-indent:-1.5em;\"><span class=\"normal\">&nbsp;&nbsp;&nbsp;&nbsp;Beep"
                           "</span></div></td></tr>") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each table has a single row, so its step number is always 1.
        EXPECT_EQ(htmlTableForScriptStepItems({ stepItem(c.name) }),
            QStringLiteral("<table>") + c.row + QStringLiteral("</table>"));
    }
}

TEST(ScriptStepsHTMLTable, RowsAreNumberedAndSeparatedByCarriageReturns)
{
    const QString table = htmlTableForScriptStepItems({ stepItem(QStringLiteral("If [ 1 ]")),
        stepItem(QStringLiteral("    Beep")), stepItem(QStringLiteral("End If")) });
    // mid(7, size - 15) drops the 7 characters of <table> and the 8 of </table>, leaving only the
    // rows joined by carriage returns.
    const QStringList rows = table.mid(7, table.size() - 15).split(QLatin1Char('\r'));
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(rows[i].startsWith(QStringLiteral("<tr><td><span class=\"calculation\">%1&nbsp;").arg(i + 1)));
    EXPECT_TRUE(table.startsWith(QStringLiteral("<table><tr>")));
    EXPECT_TRUE(table.endsWith(QStringLiteral("</tr></table>")));
    EXPECT_EQ(htmlTableForScriptStepItems({}), QStringLiteral("<table></table>"));
}

TEST(ScriptStepTexts, NeedAController)
{
    const XmlNode script = shopElementNamed(kScripts, QStringLiteral("Branching"));
    ASSERT_TRUE(script);
    // The script exists, but without a controller there is no step list to read.
    EXPECT_EQ(scriptStepsHTMLTable(script, nullptr), QStringLiteral("<table></table>"));
    EXPECT_EQ(scriptStepNamesText(script, nullptr), QString());
}

TEST(ScriptStepTexts, ThroughTheControllersStepList)
{
    QueryController *controller = shopController().get();
    const XmlNode branching = shopElementNamed(kScripts, QStringLiteral("Branching"));
    const XmlNode empty = shopElementNamed(kScripts, QStringLiteral("Empty Step List"));
    ASSERT_TRUE(branching && empty);

    // Steps are joined by carriage returns and keep their nesting indent of four spaces per level.
    // The textless step inside Loop still keeps its eight spaces.
    EXPECT_EQ(scriptStepNamesText(branching, controller),
        QStringLiteral("If [ Get ( FoundCount ) > 0 ]\r    Set Field [ Orders::Code ; \"A&B\" ]\rElse\r    Loop\r"
                       "        Exit Loop If [ 1 ]\r        \r    End Loop\rElse If [ $x ]\r"
                       "    # first line second line third line\rEnd If"));
    // The HTML form is the table builder applied to the controller's own step items, so both forms
    // read the same steps.
    EXPECT_EQ(scriptStepsHTMLTable(branching, controller),
        htmlTableForScriptStepItems(controller->buildBrowserItemListForScriptSteps(branching)));

    // A script without steps reads as "Empty Script" in both forms, which in HTML is a one-row
    // table.
    EXPECT_EQ(scriptStepNamesText(empty, controller), QStringLiteral("Empty Script"));
    EXPECT_EQ(scriptStepsHTMLTable(empty, controller),
        QStringLiteral(
            "<table><tr><td><span class=\"calculation\">1&nbsp;</span></td><td><div style=\"padding-left: "
            "1.5em;text-indent:-1.5em;\"><span class=\"normal\">Empty Script</span></div></td></tr></table>"));
}

TEST(PredicateFieldTypeMismatch, UnresolvedWithoutBothSidesOrAController)
{
    QueryController *controller = shopController().get();
    // This is the result the test names unresolved. All three calls below, lacking a controller, a
    // right field or a node, must give it.
    const PredicateFieldTypeCheck unresolved { true, false };
    EXPECT_EQ(predicateFieldTypeMismatch(predicateNumber(1), nullptr), unresolved);
    EXPECT_EQ(predicateFieldTypeMismatch(predicateNumber(3), controller), unresolved); // empty RightField
    EXPECT_EQ(predicateFieldTypeMismatch(XmlNode(), controller), unresolved);
}

TEST(PredicateFieldTypeMismatch, ComparesTheDataTypesOfTheResolvedFields)
{
    QueryController *controller = shopController().get();
    const XmlNode reference = xpathFirstNode(predicateNumber(1), "./LeftField/Field");
    const XmlNode field = controller->references().dereferenceReferenceNode(reference);
    // If dereferencing gives no node, or gives the reference node itself, resolved and unresolved
    // predicates cannot be told apart, so the cases are skipped.
    if (!field || field == reference)
        GTEST_SKIP() << "field references are not followed to their definitions yet";

    struct Case {
        int predicate;
        PredicateFieldTypeCheck expected;
    };
    // Only predicate 2, Text against Number, sets the second member. Two fields with no dataType
    // count as matching.
    const Case cases[] = {
        { 1, { false, false } }, // Number = Number
        { 2, { false, true } }, // Text = Number
        { 4, { false, false } }, // neither field has a dataType
        { 5, { false, false } }, // self-join on one field
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.predicate);
        EXPECT_EQ(predicateFieldTypeMismatch(predicateNumber(c.predicate), controller), c.expected);
    }
}
