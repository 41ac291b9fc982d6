// The window's pure pieces: filters, value transformers, texts it derives,
// link routing, the column list and the table menu.
#include "loading/columnlist.h"
#include "window/browser/documenttexts.h"
#include "window/browser/numbercelldelegate.h"
#include "window/browser/searchfilter.h"
#include "window/browser/tableitemmodel.h"
#include "window/browser/tablemenuvisibility.h"
#include "window/browser/tablesort.h"
#include "window/browser/valuetransformers.h"

#include <gtest/gtest.h>

#include <QtCore/QUrl>

using namespace Qt::StringLiterals;

// GoogleTest calls this overload when it prints a QString in a failure message. It shows the text
// as quoted UTF-8, so the differences between two strings can be read.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace vantrel {
namespace {

// Builds a BrowserItem with the given name, detail data and kind, using an empty XmlNode and an
// empty list. The detail data is set after create(), so each case can give only the keys it needs.
// When no kind is passed, the item is a table field.
BrowserItemPtr item(const QString &name, DetailData data = {}, XMLQueryType code = XMLQueryType::tableField)
{
    auto made = BrowserItem::create(name, code, XmlNode(), {});
    made->detailData = std::move(data);
    return made;
}

// Collects the item names in list order. Comparing these lists checks which items are kept and
// also the order they come in.
QStringList names(const BrowserItemList &items)
{
    QStringList list;
    for (const BrowserItemPtr &i : items)
        list.append(i->name);
    return list;
}

// One row of the filter table. The label names the case in output, the columns are the visible
// detail keys that an Everything search looks in, and the expected names follow the order of the
// fixture.
struct FilterCase {
    const char *label;
    SearchTarget target;
    QStringList columns;
    QString text;
    QStringList expected;
};

class FilterTest : public ::testing::TestWithParam<FilterCase>
{
};

// Builds fresh items on each call. Accustomed's id 120 shares the prefix 12 with Customer_ID's id.
// Café Menu has its id only under COMMON_FMPID_HEXADECIMAL. Order's "cust" sits in a column that
// the Everything cases leave hidden.
BrowserItemList filterFixture()
{
    return {
        item(u"Customer_ID"_s, { { u"COMMON_FMPID"_s, u"12"_s }, { u"TABLEFIELD_Comment"_s, u"key"_s } }),
        item(u"Accustomed"_s, { { u"COMMON_FMPID"_s, u"120"_s }, { u"TABLEFIELD_Comment"_s, u"Say \"hi\""_s } }),
        item(u"Order"_s, { { u"COMMON_FMPID"_s, u"7"_s }, { u"TABLEFIELD_Calc"_s, u"cust"_s } }),
        item(u"Café Menu"_s, { { u"COMMON_FMPID_HEXADECIMAL"_s, u"12"_s } }),
        item(u"Path C:\\Temp\\"_s, { { u"TABLEFIELD_Comment"_s, u"a'b"_s } }),
    };
}

// The label is streamed on failure because one instantiated case holds many rows that share this
// body.
TEST_P(FilterTest, MatchesAsTyped)
{
    const FilterCase &c = GetParam();
    const SearchFilter filter(c.target, c.columns);
    EXPECT_EQ(names(filter.filtered(filterFixture(), c.text)), c.expected) << c.label;
}

// Worked case: the text "12" keeps Customer_ID and Café Menu but not Accustomed, so an ID search
// matches whole values and also reads the hexadecimal key. Text with quotes or a trailing
// backslash is matched as plain characters, and an empty text or SearchTarget::None keeps every
// item.
INSTANTIATE_TEST_SUITE_P(Filters, FilterTest,
    ::testing::Values(FilterCase { "name_substring_any_case", SearchTarget::Name, {}, u"CUST"_s,
                          { u"Customer_ID"_s, u"Accustomed"_s } },
        FilterCase { "name_without_diacritics", SearchTarget::Name, {}, u"Cafe"_s, { u"Café Menu"_s } },
        FilterCase { "name_empty_text_keeps_all", SearchTarget::Name, {}, QString(),
            { u"Customer_ID"_s, u"Accustomed"_s, u"Order"_s, u"Café Menu"_s, u"Path C:\\Temp\\"_s } },
        FilterCase { "name_trailing_backslash_literal", SearchTarget::Name, {}, u"Temp\\"_s, { u"Path C:\\Temp\\"_s } },
        FilterCase { "name_quote_is_a_character", SearchTarget::Name, {}, u"\" or name contains \""_s, {} },
        FilterCase { "fmpid_exact_not_prefix", SearchTarget::FileMakerInternalID, {}, u"12"_s,
            { u"Customer_ID"_s, u"Café Menu"_s } },
        FilterCase {
            "fmpid_injection_matches_nothing", SearchTarget::FileMakerInternalID, {}, u"12\" or \"1\"=\"1"_s, {} },
        FilterCase { "everything_visible_column", SearchTarget::Everything, { u"TABLEFIELD_Comment"_s }, u"KEY"_s,
            { u"Customer_ID"_s } },
        FilterCase { "everything_hidden_column_ignored", SearchTarget::Everything, { u"TABLEFIELD_Comment"_s },
            u"cust"_s, { u"Customer_ID"_s, u"Accustomed"_s } },
        FilterCase { "everything_double_quote", SearchTarget::Everything, { u"TABLEFIELD_Comment"_s }, u"\"hi\""_s,
            { u"Accustomed"_s } },
        FilterCase { "everything_apostrophe", SearchTarget::Everything, { u"TABLEFIELD_Comment"_s }, u"a'b"_s,
            { u"Path C:\\Temp\\"_s } },
        FilterCase { "unknown_title_filters_nothing", SearchTarget::None, {}, u"zzz"_s,
            { u"Customer_ID"_s, u"Accustomed"_s, u"Order"_s, u"Café Menu"_s, u"Path C:\\Temp\\"_s } }),
    [](const auto &info) { return std::string(info.param.label); });

// Titles are matched with exact case, so "name" gives None. The Everything template starts with a
// name clause, then adds one detailData clause per column in the given order. Each clause repeats
// the same %1$@ placeholder. A default-built filter has an empty template.
TEST(SearchFilterTest, TitlesAndTemplates)
{
    EXPECT_EQ(searchTargetForTitle(u"Name"_s), SearchTarget::Name);
    EXPECT_EQ(searchTargetForTitle(u"FileMaker Internal ID"_s), SearchTarget::FileMakerInternalID);
    EXPECT_EQ(searchTargetForTitle(u"Everything"_s), SearchTarget::Everything);
    EXPECT_EQ(searchTargetForTitle(u"name"_s), SearchTarget::None);
    EXPECT_EQ(SearchFilter(SearchTarget::Everything, { u"UNIVERSAL_NAME"_s, u"A_B"_s }).templateText(),
        u"name contains[cd] \"%1$@\" or detailData.UNIVERSAL_NAME contains[cd] \"%1$@\" or detailData.A_B "
        "contains[cd] \"%1$@\""_s);
    EXPECT_TRUE(SearchFilter().templateText().isEmpty());
}

// Sorting by name compares numbers by value and ignores case: Script 1, script 2, Script 10. The
// second sort is descending by N, whose values are 10, 2, 2 and missing. That gives script 2
// first, then Script 1 and Script 10 in the order they already had, and Alpha last.
TEST(TableSortTest, LocalizedStableAndDescending)
{
    BrowserItemList items { item(u"Script 10"_s, { { u"N"_s, u"2"_s } }), item(u"script 2"_s, { { u"N"_s, u"10"_s } }),
        item(u"Script 1"_s, { { u"N"_s, u"2"_s } }), item(u"Alpha"_s) };
    // The second member of the sort key chooses ascending when true, as the reversed result of the
    // false call shows.
    sortBrowserItems(items, { u"name"_s, true });
    EXPECT_EQ(names(items), (QStringList { u"Alpha"_s, u"Script 1"_s, u"script 2"_s, u"Script 10"_s }));
    // Equal values keep their order; a missing key sorts as empty text.
    sortBrowserItems(items, { u"detailData.N"_s, false });
    EXPECT_EQ(names(items), (QStringList { u"script 2"_s, u"Script 1"_s, u"Script 10"_s, u"Alpha"_s }));
}

// Each transformer is fetched from the shared registry by name, once registration has filled it.
TEST(ValueTransformerTest, EachTransformerByInput)
{
    registerValueTransformers();
    // Wraps the lookup so that each case can name a transformer with a plain C string.
    const auto get = [](const char *name) {
        return ValueTransformerRegistry::shared().valueTransformer(QString::fromLatin1(name));
    };
    // Only the exact text "Yellow" gives an image. The text in capitals, the empty text and an
    // integer all give nothing.
    const auto stoplight = get("QelStoplightImageValueTransformer");
    EXPECT_EQ(stoplight->transformedValue(u"Yellow"_s), TransformedValue::image(u"yellowStoplight"_s));
    EXPECT_EQ(stoplight->transformedValue(u"YELLOW"_s), TransformedValue::nothing());
    EXPECT_EQ(stoplight->transformedValue(u""_s), TransformedValue::nothing());
    EXPECT_EQ(stoplight->transformedValue(QVariant(3)), TransformedValue::nothing());

    // Any non-empty string gives the circle, even "False" or a single space. An empty string or an
    // invalid QVariant gives nothing.
    const auto presence = get("QelBooleanPresenceImageValueTransformer");
    EXPECT_EQ(presence->transformedValue(u"False"_s), TransformedValue::image(u"MagentaCircle"_s));
    EXPECT_EQ(presence->transformedValue(u" "_s), TransformedValue::image(u"MagentaCircle"_s));
    EXPECT_EQ(presence->transformedValue(u""_s), TransformedValue::nothing());
    EXPECT_EQ(presence->transformedValue(QVariant()), TransformedValue::nothing());

    // Unlike the presence transformer, this one answers only the exact text "True". Lowercase
    // "true" gives nothing.
    const auto boolean = get("QelBooleanImageValueTransformer");
    EXPECT_EQ(boolean->transformedValue(u"True"_s), TransformedValue::image(u"MagentaCircle"_s));
    EXPECT_EQ(boolean->transformedValue(u"true"_s), TransformedValue::nothing());

    // Each \r and each \n is replaced on its own. So "\r\n" becomes two spaces here, and in the
    // comma form it becomes ", , ".
    EXPECT_EQ(get("QelNoReturnsStringValueTransformer")->transformedValue(u"a\r\nb\rc\nd"_s),
        TransformedValue::text(u"a  b c d"_s));
    EXPECT_EQ(get("QelNoReturnsCommaSepStringValueTransformer")->transformedValue(u"a\r\nb\rc"_s),
        TransformedValue::text(u"a, , b, c"_s));

    // A second window registers again; lookups keep working.
    registerValueTransformers();
    // Registering a second time must leave earlier names still resolvable. An unknown name gives a
    // null result.
    EXPECT_TRUE(get("QelBooleanImageValueTransformer"));
    EXPECT_FALSE(get("NoSuchTransformer"));
}

// Six lines are cut to the first four, each ending in a newline, followed by the truncation line.
// Exactly four lines come back unchanged, with no marker.
TEST(DocumentTextsTest, TooltipKeepsFourLines)
{
    // The item's name serves as the tooltip source, so each line number doubles as its own text.
    auto six = item(u"1\n2\n3\n4\n5\n6"_s);
    EXPECT_EQ(browserItemTooltipText(*six), u"1\n2\n3\n4\n"_s + kTooltipTruncationLine);
    auto four = item(u"1\n2\n3\n4"_s);
    EXPECT_EQ(browserItemTooltipText(*four), u"1\n2\n3\n4"_s);
}

// The index path picks one child per level. Here the root shows as "Single", with the leading
// space and the second line dropped, and "/" inside a name becomes %2F. Names of 60 characters are
// cut to 50 plus "...", except at the second-to-last level, where the cut is 25.
TEST(DocumentTextsTest, BrowserPathText)
{
    const QString sixty(60, u'x');
    auto root = item(u" Single\nFiles"_s);
    auto mid = item(sixty);
    auto leaf = item(u"a/b"_s);
    auto last = item(sixty);
    root->children = { mid };
    mid->children = { leaf };
    leaf->children = { last };
    EXPECT_EQ(browserPathText({ root }, { 0, 0, 0, 0 }),
        u"/Single/"_s + QString(50, u'x') + u".../a%2Fb/"_s + QString(50, u'x') + u"..."_s);
    // At the second-to-last level the cut is 25 characters.
    EXPECT_EQ(browserPathText({ root }, { 0, 0, 0 }), u"/Single/"_s + QString(25, u'x') + u".../a%2Fb"_s);
    // With two levels, the 60-character name is last, so it is cut to 50. The root is
    // second-to-last, but "Single" is already under 25.
    EXPECT_EQ(browserPathText({ root }, { 0, 0 }), u"/Single/"_s + QString(50, u'x') + u"..."_s);
    // An empty path and an index past the last root both give an empty string, not a partial path.
    EXPECT_EQ(browserPathText({ root }, {}), QString());
    EXPECT_EQ(browserPathText({ root }, { 3 }), QString());
}

// An absolute path keeps only its last three parts, while a shorter relative path stays whole. In
// the suffix, 1 takes the singular "element" and 0 the plural, and kLoadingText replaces the count
// with "Loading...".
TEST(DocumentTextsTest, WindowTitle)
{
    EXPECT_EQ(windowTitleBase(u"/Users/x/DDR/Summary.xml"_s), u"x/DDR/Summary.xml"_s);
    EXPECT_EQ(windowTitleBase(u"DDR/Summary.xml"_s), u"DDR/Summary.xml"_s);
    EXPECT_EQ(windowTitleBase(std::nullopt), QString());
    EXPECT_EQ(windowTitleSuffix(u"Scripts"_s, 3), u"  (Scripts - 3 elements)"_s);
    EXPECT_EQ(windowTitleSuffix(u"Scripts"_s, 0), u"  (Scripts - 0 elements)"_s);
    EXPECT_EQ(windowTitleSuffix(u"Scripts"_s, 1), u"  (Scripts - 1 element)"_s);
    EXPECT_EQ(windowTitleSuffix(u"Scripts"_s, kLoadingText), u"  (Scripts - Loading...)"_s);
}

// The title and the count under the table count the same rows by one rule:
// separators and placeholders are listed rows, never elements.
TEST(DocumentTextsTest, ListedElementsLeaveOutSeparatorsAndPlaceholders)
{
    // Builds rows that differ only in kind, so the count depends on kind alone.
    const auto kind = [](XMLQueryType code) { return item(u"row"_s, {}, code); };
    using K = XMLQueryType;
    // Empty lists, the no-found row and a loading placeholder each count as zero. Of a script, a
    // comment and a script group, only two are counted.
    EXPECT_EQ(listedElementCount({}), 0);
    EXPECT_EQ(listedElementCount({ noFoundItemsBrowserItem() }), 0);
    EXPECT_EQ(listedElementCount({ kind(K::loadingplaceholder) }), 0);
    EXPECT_EQ(listedElementCount({ kind(K::script), kind(K::comment), kind(K::scriptGroup) }), 2);
}

// A copy's status line names one element by its first line, several by
// their number, and says when there was nothing to copy.
TEST(DocumentTextsTest, CopyStatusSaysWhatWasCopied)
{
    // Each case gives the copied items, the form chosen, whether anything was copied, and the
    // exact status line expected.
    struct Case {
        const char *label;
        BrowserItemList items;
        CopyForm form;
        bool copied;
        QString said;
    };
    // One item is named inside curly quotes, with a two-line name joined by a space. Several items
    // are given as a count. A failed copy says "Nothing to copy from" the same name or count, and
    // an empty selection drops the "from" part.
    const Case cases[] = {
        { "one for FileMaker", { item(u"Orders"_s) }, CopyForm::FileMaker, true,
            u"\u201COrders\u201D copied for FileMaker."_s },
        { "one as XML text", { item(u"Orders"_s) }, CopyForm::XMLText, true,
            u"\u201COrders\u201D copied as XML text."_s },
        { "a link", { item(u"Orders"_s) }, CopyForm::ElementLink, true,
            u"\u201COrders\u201D copied as an element link."_s },
        { "a name of two lines", { item(u"Total\nSum"_s) }, CopyForm::XMLText, true,
            u"\u201CTotal Sum\u201D copied as XML text."_s },
        { "several", { item(u"A"_s), item(u"B"_s), item(u"C"_s) }, CopyForm::FileMaker, true,
            u"3 elements copied for FileMaker."_s },
        { "nothing from one", { item(u"Orders"_s) }, CopyForm::FileMaker, false,
            u"Nothing to copy from \u201COrders\u201D."_s },
        { "nothing from several", { item(u"A"_s), item(u"B"_s) }, CopyForm::XMLText, false,
            u"Nothing to copy from 2 elements."_s },
        { "nothing chosen", {}, CopyForm::FileMaker, false, u"Nothing to copy."_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(copyStatusText(c.items, c.form, c.copied), c.said) << c.label;
}

// Path parts are joined with | and the row list is wrapped in brackets, and then everything after
// the scheme is percent-encoded. An empty row list still gives the encoded "[]".
TEST(DocumentTextsTest, ElementLinkIsPercentEncoded)
{
    EXPECT_EQ(elementLinkText({ u"file:Orders"_s, u"/a b"_s }, {}), u"OSTRAND://file:Orders%7C/a%20b%5B%5D"_s);
    EXPECT_EQ(elementLinkText({ u"x"_s }, { u"r1"_s, u"r2"_s }), u"OSTRAND://x%5Br1%7Cr2%5D"_s);
}

TEST(DocumentTextsTest, ResultsPageCarriesJSONAsOneStringLiteral)
{
    const QString page = resultsPageHTML(
        u"<script>var swiftjson = '';</script>\nvar swiftjson = '';"_s, u"{\"n\":\"a\\\\b</script>'\r\n\u2028\"}"_s);
    EXPECT_EQ(page,
        u"<script>var swiftjson = '{\"n\":\"a\u29F5b\\u003c/script>\\'\\r\\n\\u2028\"}';</script>\n"
        "var swiftjson = '{\"n\":\"a\u29F5b\\u003c/script>\\'\\r\\n\\u2028\"}';"_s);
    EXPECT_EQ(resultsPageHTML(u"<html>no line</html>"_s, u"{}"_s), u"<html>no line</html>"_s);
    EXPECT_EQ(javaScriptStringLiteralBody(u"plain {\"a\":1}"_s), u"plain {\"a\":1}"_s);
}

// The clicked flag tells the router whether the navigation came from a click or from the page
// loading itself.
struct RouteCase {
    const char *label;
    const char *url;
    bool clicked;
    LinkRoute::Action action;
    const char *key;
};

class RouteTest : public ::testing::TestWithParam<RouteCase>
{
};

// Only the action and the key are checked. The key is empty for every action except the two
// reference routes.
TEST_P(RouteTest, Decides)
{
    const RouteCase &c = GetParam();
    const LinkRoute route = routeWebViewLink(QUrl(QString::fromUtf8(c.url)), c.clicked);
    EXPECT_EQ(route.action, c.action) << c.label;
    EXPECT_EQ(route.key, QString::fromUtf8(c.key)) << c.label;
}

// The host alone selects a reference route under any scheme, and the key is the path left
// undecoded. Data pages load unless clicked. Web and mail links leave only on a click. File and
// javascript links are ignored, and an empty URL gives NoUrl.
INSTANTIATE_TEST_SUITE_P(Links, RouteTest,
    ::testing::Values(RouteCase { "script_reference", "x://scriptreference/Orders__12", true,
                          LinkRoute::Action::ScriptReference, "Orders__12" },
        RouteCase {
            "script_reference_any_scheme", "http://scriptreference/K", false, LinkRoute::Action::ScriptReference, "K" },
        // The key arrives as written: escapes stay escapes, an escaped slash
        // stays apart from the slash between file and id.
        RouteCase { "script_reference_encoded", "http://scriptreference/My%20File%2Fx%27s.fmp12/12", true,
            LinkRoute::Action::ScriptReference, "My%20File%2Fx%27s.fmp12/12" },
        RouteCase { "script_reference_non_ascii", "http://scriptreference/M%C3%BCller.fmp12/3", true,
            LinkRoute::Action::ScriptReference, "M%C3%BCller.fmp12/3" },
        RouteCase { "report_card_reference", "app://reportcardreference/row-3", true,
            LinkRoute::Action::ReportCardReference, "row-3" },
        RouteCase { "about_blank_loads", "about:blank", true, LinkRoute::Action::Load, "" },
        RouteCase { "own_page_load", "data:text/html;charset=UTF-8,%3Chtml%3E", false, LinkRoute::Action::Load, "" },
        RouteCase { "data_link_click_stays", "data:text/html,<b>x</b>", true, LinkRoute::Action::Ignore, "" },
        RouteCase { "web_link_click_leaves", "https://example.org/help", true, LinkRoute::Action::OpenExternally, "" },
        RouteCase {
            "mail_link_click_leaves", "mailto:someone@example.org", true, LinkRoute::Action::OpenExternally, "" },
        RouteCase { "web_without_click_stays", "https://example.org/", false, LinkRoute::Action::Ignore, "" },
        RouteCase { "file_link_stays", "file:///etc/passwd", true, LinkRoute::Action::Ignore, "" },
        RouteCase { "script_scheme_stays", "javascript:alert(1)", true, LinkRoute::Action::Ignore, "" },
        RouteCase { "empty_url", "", true, LinkRoute::Action::NoUrl, "" }),
    [](const auto &info) { return std::string(info.param.label); });

// Reads a three-entry plist. The unknown SECRET entry is kept in the read list but gets no built
// column. Built columns always start with UNIVERSAL_ICON, with UNIVERSAL_NAME placed after the
// step column, whatever order the file lists them in.
TEST(ColumnListTest, ReadsEntriesAndBuildsColumns)
{
    const QByteArray plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>Columns</key><array>
 <dict><key>Identifier</key><string>TABLE_RecordCount</string><key>Title</key><string>Records</string>
  <key>CellType</key><string>number0</string><key>KeyPath</key><string>detailData.TABLE_RecordCount</string></dict>
 <dict><key>Identifier</key><string>SECRET</string><key>Title</key><string>JUNK</string>
  <key>CellType</key><string>text</string><key>KeyPath</key><string>detailData.SECRET</string></dict>
 <dict><key>Identifier</key><string>STEP_StepNumber</string><key>Title</key><string>Step</string>
  <key>CellType</key><string>numberNoComma</string><key>KeyPath</key><string>detailData.STEP_StepNumber</string>
  <key>ValueTransformer</key><string>QelNoReturnsStringValueTransformer</string></dict>
</array></dict></plist>)";
    // The result is optional: a value means the plist had a Columns array of dictionaries.
    const auto entries = readTableColumnList(plist);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3); // the JUNK entry stays in the list the engine gets
    // The hash is seeded so the test can see that building writes transformer names into it.
    QHash<QString, QString> transformers { { u"SECRET"_s, u"Old"_s } };
    const QList<TableColumn> columns = buildTableColumns(*entries, transformers);
    QStringList ids;
    for (const TableColumn &c : columns)
        ids.append(c.identifier);
    EXPECT_EQ(
        ids, (QStringList { u"UNIVERSAL_ICON"_s, u"STEP_StepNumber"_s, u"UNIVERSAL_NAME"_s, u"TABLE_RecordCount"_s }));
    // The step column comes out 50 wide.
    EXPECT_EQ(columns.at(1).width, 50);
    EXPECT_EQ(transformers.value(u"STEP_StepNumber"_s), u"QelNoReturnsStringValueTransformer"_s);
    // A column without a transformer entry loses an earlier one.
    EXPECT_FALSE(transformers.contains(u"TABLE_RecordCount"_s));

    // A Columns value that is not an array, an array holding non-dictionaries, and text that is
    // not XML each give no value.
    EXPECT_FALSE(readTableColumnList("<plist><dict><key>Columns</key><string>x</string></dict></plist>"));
    EXPECT_FALSE(
        readTableColumnList("<plist><dict><key>Columns</key><array><string>x</string></array></dict></plist>"));
    EXPECT_FALSE(readTableColumnList("not xml"));
    // Returning no value would pick up the fallback map, whose Title contains "root:" and fails
    // the check. So this document must be read, and the entity must not bring file text into its
    // Title.
    EXPECT_FALSE(readTableColumnList("<!DOCTYPE plist [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><plist><dict>"
                                     "<key>Columns</key><array><dict><key>Title</key><string>&e;</string></dict>"
                                     "</array></dict></plist>")
                     .value_or(QList<QVariantMap> { { { u"Title"_s, u"root:"_s } } })
                     .value(0)
                     .value(u"Title"_s)
                     .toString()
                     .contains(u"root:"_s));
}

// Registration must come first, because the loop checks that every transformer name the bundled
// list assigns is found in the shared registry.
TEST(ColumnListTest, BundledResourceLoads)
{
    registerValueTransformers();
    const auto entries = loadTableColumnListResource();
    ASSERT_TRUE(entries);
    QHash<QString, QString> transformers;
    const QList<TableColumn> columns = buildTableColumns(*entries, transformers);
    QStringList ids;
    for (const TableColumn &c : columns)
        ids.append(c.identifier);
    // The step column follows the icon column in the bundled list as well as in the sample above.
    EXPECT_EQ(ids.at(1), u"STEP_StepNumber"_s);
    EXPECT_TRUE(ids.contains(u"COMMON_ImportOrdinal"_s));
    EXPECT_TRUE(ids.contains(u"TABLE_RecordCount"_s));
    for (auto it = transformers.cbegin(); it != transformers.cend(); ++it)
        EXPECT_TRUE(ValueTransformerRegistry::shared().valueTransformer(it.value())) << it.value().toStdString();
}

// The value-list columns hold texts; the External column shows which list of
// which file an external list takes its values from.
TEST(ColumnListTest, ValueListColumnsShowTheirTexts)
{
    // The model is given columns and transformer names before rows, so that cell lookups by column
    // can apply them. Text with quotes and commas must come back the same from cellText and from
    // data().
    registerValueTransformers();
    const auto entries = loadTableColumnListResource();
    ASSERT_TRUE(entries);
    QHash<QString, QString> transformers;
    TableItemModel model;
    model.setColumns(buildTableColumns(*entries, transformers));
    model.setTransformerNames(transformers);
    // This text is the whole value that the External cell must show.
    const QString external = u"List: \"Customer Status\", File: \"Customers\""_s;
    model.setRows({ item(u"Status"_s,
        { { u"VALUELIST_Source"_s, u"External"_s }, { u"VALUELIST_External"_s, external } },
        XMLQueryType::valueList) });
    EXPECT_EQ(model.cellText(0, model.columnOf(u"VALUELIST_External"_s)), external);
    EXPECT_EQ(model.cellText(0, model.columnOf(u"VALUELIST_Source"_s)), u"External"_s);
    EXPECT_EQ(model.data(model.index(0, model.columnOf(u"VALUELIST_External"_s))).toString(), external);
}

// number0 adds comma grouping, numberNoComma leaves the digits as they are, and number2 pads to
// two decimals. Text that is not a number, and any value of type "text", are returned untouched,
// leading zeros included.
TEST(NumberCellTest, FormatsAndInsets)
{
    EXPECT_EQ(formatNumberCell(u"1234567"_s, u"number0"_s), u"1,234,567"_s);
    EXPECT_EQ(formatNumberCell(u"1234567"_s, u"numberNoComma"_s), u"1234567"_s);
    EXPECT_EQ(formatNumberCell(u"2.5"_s, u"number2"_s), u"2.50"_s);
    EXPECT_EQ(formatNumberCell(u"n/a"_s, u"number1"_s), u"n/a"_s);
    EXPECT_EQ(formatNumberCell(u"007"_s, u"text"_s), u"007"_s);
    // With false, the title rect keeps the origin and loses 10 pixels of width. With true, it
    // becomes an empty rect at the bounds' origin.
    EXPECT_EQ(QelNumberCellDelegate::titleRectForBounds(QRect(0, 0, 60, 18), false), QRect(0, 0, 50, 18));
    EXPECT_EQ(QelNumberCellDelegate::titleRectForBounds(QRect(5, 5, 60, 18), true), QRect(5, 5, 0, 0));
}

// Mixing a script with a layout hides only Copy for FileMaker, while adding the tables category
// hides both copy items. An empty selection shows both but hides drill-down. Steps with table
// fields keep Copy for FileMaker.
TEST(TableMenuTest, CopyItemsFollowSelectedKinds)
{
    using K = XMLQueryType;
    const auto both = tableMenuVisibility({ K::script, K::layout });
    EXPECT_FALSE(both.copyForFileMaker);
    EXPECT_TRUE(both.copyXMLText);
    const auto category = tableMenuVisibility({ K::script, K::tables });
    EXPECT_FALSE(category.copyForFileMaker);
    EXPECT_FALSE(category.copyXMLText);
    const auto none = tableMenuVisibility({});
    EXPECT_TRUE(none.copyForFileMaker);
    EXPECT_TRUE(none.copyXMLText);
    EXPECT_FALSE(none.drillDown);
    EXPECT_TRUE(tableMenuVisibility({ K::step, K::tableField }).copyForFileMaker);
}

} // namespace
} // namespace vantrel
