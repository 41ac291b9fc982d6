// The report card's model, number formats, row builders, query memory and
// database sections.
#include "reportcard/reportcardfixture.h"

#include "model/xpathhelpers.h"
#include "reportcard/numberformatter.h"

#include <cmath>
#include <limits>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;
using K = XMLQueryType;
using RC = ReportCardAggregator;

namespace {

// Inherits the suite-wide English (United States) locale from ReportCardTest, so every expected
// string below uses "," for grouping and "." for decimals.
class NumberFormatTest : public ReportCardTest
{
};

TEST_F(NumberFormatTest, RoundsHalfToEvenAndWritesZeroAsDashes)
{
    struct Case {
        const char *name;
        const NumberFormatter &formatter;
        double value;
        const char *expected;
    };
    // The "tiny is not zero" case pins that the dashes come from an exact zero input. 0.001 rounds
    // to "0.00" but is still printed as a number.
    const Case cases[] = {
        { "count", basicNumberFormatter0(), 3, "3" },
        { "count zero", basicNumberFormatter0(), 0, "--" },
        { "count grouping", basicNumberFormatter0(), 1234567, "1,234,567" },
        { "count half even down", basicNumberFormatter0(), 2.5, "2" },
        { "count half even up", basicNumberFormatter0(), 3.5, "4" },
        { "one decimal", basicNumberFormatter1(), 1.25, "1.2" },
        { "two decimals", basicNumberFormatter2(), 1.5, "1.50" },
        { "two decimals half even", basicNumberFormatter2(), 0.125, "0.12" },
        { "two decimals half even up", basicNumberFormatter2(), 0.375, "0.38" },
        { "two decimals tiny is not zero", basicNumberFormatter2(), 0.001, "0.00" },
        { "two decimals zero", basicNumberFormatter2(), 0, "--" },
        { "two decimals NaN", basicNumberFormatter2(), std::nan(""), "--" },
        { "two decimals infinity", basicNumberFormatter2(), std::numeric_limits<double>::infinity(), "--" },
        { "two decimals grouping", basicNumberFormatter2(), 12345.678, "12,345.68" },
        { "percent", percentNumberFormatter2(), 0.25, "25.00%" },
        { "percent zero", percentNumberFormatter2(), 0, "0.00%" },
        { "percent third", percentNumberFormatter2(), 1.0 / 3.0, "33.33%" },
        { "percent NaN", percentNumberFormatter2(), std::nan(""), "0.00%" },
    };
    // Each failing comparison is reported with its case name, so one table run shows every broken
    // format at once.
    for (const Case &c : cases)
        EXPECT_EQ(c.formatter.format(c.value), QString::fromUtf8(c.expected)) << c.name;
}

class ReportCardModelTest : public ReportCardTest
{
};

// Row::toDictionary writes exactly these six keys; QVariantMap returns them in sorted order.
// Apostrophe, double quote and backslash become numeric entities, while angle brackets and
// "&nbsp;" pass through unchanged, so markup in a title survives.
TEST_F(ReportCardModelTest, EscapesEveryTextAndWritesExactlyTheContractKeys)
{
    // Row's fields in order are title, id, value, detail, help text, tooltip rows and browser
    // item. The id is escaped like the title.
    RC::Row row { u"It's \"a\" \\ <b>&nbsp;</b>"_s, u"ID'1"_s, u"3"_s, u"1.50 per"_s, u"help"_s, {}, nullptr };
    const QVariantMap dictionary = row.toDictionary();
    EXPECT_EQ(dictionary.keys(),
        QStringList(
            { u"rowDetail"_s, u"rowID"_s, u"rowTitle"_s, u"rowValue"_s, u"tooltipHelpText"_s, u"tooltipRows"_s }));
    EXPECT_EQ(dictionary.value(u"rowTitle"_s).toString(), u"It&#39;s &#34;a&#34; &#92; <b>&nbsp;</b>"_s);
    EXPECT_EQ(dictionary.value(u"rowID"_s).toString(), u"ID&#39;1"_s);
    EXPECT_TRUE(dictionary.value(u"tooltipRows"_s).toList().isEmpty());

    // A SummaryRow starts from a null node and its counts are indexed by column, with index 0
    // being tableCount. With kind "Average" a count shows two decimals (1.5 gives "1.50"). The
    // default kind writes 3 as "3", and an unset count is "--".
    RC::SummaryRow average { XmlNode() };
    average.kind = u"Average"_s;
    average.fileName = u"O'Brien"_s;
    average.counts[0] = 1.5;
    RC::SummaryRow integer { XmlNode() };
    integer.counts[0] = 3;
    const QVariantMap averageMap = average.toDictionary();
    // An average row's dictionary has 30 entries; the file name is escaped like every other text.
    EXPECT_EQ(averageMap.size(), 30);
    EXPECT_EQ(averageMap.value(u"tableCount"_s).toString(), u"1.50"_s);
    EXPECT_EQ(averageMap.value(u"fieldCount"_s).toString(), u"--"_s);
    EXPECT_EQ(averageMap.value(u"fileName"_s).toString(), u"O&#39;Brien"_s);
    EXPECT_EQ(integer.toDictionary().value(u"tableCount"_s).toString(), u"3"_s);
    EXPECT_EQ(integer.toDictionary().value(u"indirectionSourcesCount"_s).toString(), u"--"_s);

    // A block summary's dictionary has three entries: kind "Summary", its rows, and one more.
    auto summary = std::make_shared<RC::BlockSummary>();
    summary->summaryRows.append(std::make_shared<RC::SummaryRow>(XmlNode()));
    const QVariantMap summaryMap = summary->toDictionary();
    EXPECT_EQ(summaryMap.size(), 3);
    EXPECT_EQ(summaryMap.value(u"kind"_s).toString(), u"Summary"_s);
    EXPECT_EQ(summaryMap.value(u"rows"_s).toList().size(), 1);

    // Even with no blocks, the document still has a documentData list (here empty) and a
    // headerData map of three entries.
    const RC::AllData empty { {}, {} };
    const QVariantMap document = empty.toDictionary();
    EXPECT_TRUE(document.value(u"documentData"_s).toList().isEmpty());
    EXPECT_EQ(document.value(u"headerData"_s).toMap().size(), 3);
}

// A store of `count` fresh items under each key.
RC::DatumCommon datum(const QString &fileName, const QMap<QString, int> &counts)
{
    // The record has a null node, the given file name and an empty store. Each key then gets
    // `count` items named by file name plus index, so "b" with 2 gives "b0" and "b1", and a count
    // of 0 stores an empty list under the key.
    RC::DatumCommon record { XmlNode(), fileName, {} };
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        BrowserItemList items;
        for (int i = 0; i < it.value(); ++i)
            items.append(BrowserItem::create(fileName + QString::number(i), K::tables, XmlNode(), {}));
        record.keyValueStore.insert(it.key(), items);
    }
    return record;
}

// The merged store is derived from the same datums the frame keeps, so totals come from the merge
// and tooltips come from each datum. singleFileName stays empty, which is the several-files mode
// with tooltips.
RC::BlockFrame frameOver(RC &aggregator, const QList<RC::DatumCommon> &datums)
{
    RC::BlockFrame frame;
    frame.aggregator = &aggregator;
    frame.datums = datums;
    frame.mergedStore = RC::mergeKeyValueStores(datums);
    return frame;
}

using Figure = RC::Figure;

// Only the figure, id, base and label vary. The title "T", item name "I", help "h" and query are
// fixed, so assertions can match on them.
RC::RowSpec spec(Figure figure, const QString &id, const QString &base, const QString &label)
{
    return { .figure = figure,
        .title = u"T"_s,
        .id = id,
        .itemName = u"I"_s,
        .query = K::tables,
        .base = base,
        .help = u"h"_s,
        .label = label };
}

class RowBuilderTest : public ReportCardTest
{
};

// File a has X=3, D=4, E=0 and file b has zeros everywhere. The builders take totals from the
// merged store and the divisor for "per file" from the number of files.
TEST_F(RowBuilderTest, BuildersComputeValueDetailAndPerFileTooltips)
{
    RC aggregator;
    const RC::BlockFrame frame = frameOver(aggregator,
        { datum(u"a"_s, { { u"X"_s, 3 }, { u"D"_s, 4 }, { u"E"_s, 0 } }),
            datum(u"b"_s, { { u"X"_s, 0 }, { u"D"_s, 0 }, { u"E"_s, 0 } }) });

    const RC::Row count = frame.row({ .figure = Figure::count,
        .title = u"Count"_s,
        .id = u"X"_s,
        .itemName = u"Item"_s,
        .query = K::tables,
        .help = u"help"_s,
        .label = u"per file"_s });
    // The value is the merged total of X, 3. The detail is 3 divided by 2 files, giving "1.50 per
    // file".
    EXPECT_EQ(count.value, u"3"_s);
    EXPECT_EQ(count.detail, u"1.50 per file"_s);
    ASSERT_EQ(count.tooltipRows.size(), 2);
    EXPECT_EQ(count.tooltipRows[0].title, u"a"_s);
    EXPECT_EQ(count.tooltipRows[0].value, u"3"_s);
    // File b's zero shows as "--", and its detail stays empty rather than dividing zero by one.
    EXPECT_EQ(count.tooltipRows[1].value, u"--"_s);
    EXPECT_TRUE(count.tooltipRows[1].detail.isEmpty());
    ASSERT_TRUE(count.browserItem);
    EXPECT_EQ(count.browserItem->idManual, u"X"_s);
    EXPECT_EQ(count.browserItem->name, u"Item"_s);
    EXPECT_TRUE(count.browserItem->detailsPulled);
    // The row's item holds every merged X item, 3 in all, already marked as pulled.
    EXPECT_EQ(count.browserItem->children.size(), 3);

    const RC::Row percent = frame.row(spec(Figure::percent, u"X"_s, u"D"_s, u"of all"_s));
    // X over D is 3 of 4, giving 75.00%. File b has D = 0, so its tooltip detail is left empty
    // instead of dividing by zero.
    EXPECT_EQ(percent.detail, u"75.00% of all"_s);
    EXPECT_EQ(percent.tooltipRows[0].detail, u"75.00% of all"_s);
    EXPECT_TRUE(percent.tooltipRows[1].detail.isEmpty()) << "a zero divisor leaves the file's detail empty";

    const RC::Row emptyDenominator = frame.row(spec(Figure::percent, u"X"_s, u"E"_s, u"of"_s));
    // A zero denominator in total still gives a percentage, "0.00%", matching the percent
    // formatter's NaN case.
    EXPECT_EQ(emptyDenominator.detail, u"0.00% of"_s);

    const RC::Row ratio = frame.row(spec(Figure::ratio, u"X"_s, u"D"_s, u"per"_s));
    EXPECT_EQ(ratio.detail, u"0.75 per"_s);

    // With id E at zero, both the value and the inverse ratio print as "--"; no infinite or NaN
    // text reaches the row.
    const RC::Row inverse = frame.row(spec(Figure::inverseRatio, u"E"_s, u"D"_s, u"per"_s));
    EXPECT_EQ(inverse.value, u"--"_s);
    EXPECT_EQ(inverse.detail, u"-- per"_s);
    EXPECT_TRUE(inverse.tooltipRows[0].detail.isEmpty());

    // A count row with no base still builds an item that is marked pulled, with no children.
    const RC::Row empty = frame.row(spec(Figure::count, u"E"_s, {}, u"per"_s));
    EXPECT_EQ(empty.value, u"--"_s);
    EXPECT_TRUE(empty.browserItem->children.isEmpty());
    EXPECT_TRUE(empty.browserItem->detailsPulled);
}

// Setting singleFileName switches off the per-file tooltips. With no datums at all, the count is
// "--" and "per file" divides 0 by 0, which formats as "--". The file percentage reads "0.00%".
TEST_F(RowBuilderTest, OneFileRowsHaveNoTooltipsAndNoFilesNeverDivideByZero)
{
    RC aggregator;
    RC::BlockFrame one = frameOver(aggregator, { datum(u"a"_s, { { u"X"_s, 2 } }) });
    one.singleFileName = u"a"_s;
    EXPECT_TRUE(one.row(spec(Figure::count, u"X"_s, {}, u"l"_s)).tooltipRows.isEmpty());

    const RC::BlockFrame none = frameOver(aggregator, {});
    const RC::Row row = none.row(spec(Figure::count, u"X"_s, {}, u"l"_s));
    EXPECT_EQ(row.value, u"--"_s);
    EXPECT_EQ(row.detail, u"-- l"_s);
    EXPECT_EQ(none.row(spec(Figure::filePercent, u"X"_s, {}, u"l"_s)).detail, u"0.00% l"_s);
}

// A block is its table read in order: titles take their indentation, a
// custom row is whatever its maker makes of the frame and its spec.
TEST_F(RowBuilderTest, BlockTablesKeepOrderIndentationAndCustomRows)
{
    RC aggregator;
    const RC::BlockFrame frame = frameOver(aggregator, { datum(u"a"_s, { { u"X"_s, 2 }, { u"D"_s, 4 } }) });
    // A custom maker receives the frame and its spec. frame.title(s) applies the spec's
    // indentation, as the "Own" row below shows with one indent.
    const auto custom = [](const RC::BlockFrame &f, const RC::RowSpec &s) {
        return RC::Row { f.title(s), s.id, s.base + u"/"_s + s.label, {}, s.help, {}, {} };
    };
    // Rows come out in the order of the specs. An indent of n prepends indentSpaces n times, so
    // the ratio row gets two copies.
    const RC::BlockPtr block = frame.block(u"B"_s,
        { { .figure = Figure::ratio, .indent = 2, .title = u"Ratio"_s, .id = u"X"_s, .base = u"D"_s, .label = u"l"_s },
            { .figure = Figure::custom,
                .indent = 1,
                .title = u"Own"_s,
                .id = u"X"_s,
                .base = u"D"_s,
                .help = u"h"_s,
                .label = u"l"_s,
                .make = custom },
            spec(Figure::count, u"X"_s, {}, u"per"_s) });
    ASSERT_EQ(block->rows.size(), 3);
    EXPECT_EQ(block->title, u"B"_s);
    EXPECT_EQ(block->rows[0].title, aggregator.indentSpaces + aggregator.indentSpaces + u"Ratio"_s);
    // The ratio is 2 X over 4 D, giving 0.50. The count row with one file is 2 items / 1 file,
    // giving "2.00 per".
    EXPECT_EQ(block->rows[0].detail, u"0.50 l"_s);
    EXPECT_EQ(block->rows[1].title, aggregator.indentSpaces + u"Own"_s);
    EXPECT_EQ(block->rows[1].value, u"D/l"_s);
    EXPECT_EQ(block->rows[2].title, u"T"_s);
    EXPECT_EQ(block->rows[2].detail, u"2.00 per"_s);
}

// Keys come only from the first file, so b's "Only later" is dropped. Lists under a shared key are
// joined in file order: a0, b0, b1.
TEST_F(RowBuilderTest, MergeKeepsFileOrderAndTheFirstFilesKeys)
{
    const QList<RC::DatumCommon> datums { datum(u"a"_s, { { u"X"_s, 1 } }),
        datum(u"b"_s, { { u"X"_s, 2 }, { u"Only later"_s, 1 } }) };
    const RC::KeyValueStore merged = RC::mergeKeyValueStores(datums);
    EXPECT_EQ(merged.keys(), QStringList { u"X"_s });
    ASSERT_EQ(merged.value(u"X"_s).size(), 3);
    EXPECT_EQ(merged.value(u"X"_s).first(), datums[0].keyValueStore.value(u"X"_s).first()) << "shared, not copied";
    EXPECT_EQ(merged.value(u"X"_s).last()->name, u"b1"_s);
}

// Numeric values sort first, descending (10, 9, 9, -3), with the two equal nines kept as "nine"
// then "nine again". Non-numeric and empty values follow, ordered by name descending, so "b", "a",
// then "Z".
TEST_F(RowBuilderTest, SortByDetailValueIsNumbersDescendingThenNamesDescending)
{
    const auto item = [](const QString &name, const QString &value) {
        auto made = BrowserItem::create(name, K::scriptsFlat, XmlNode(), {});
        made->detailData.insert(u"V"_s, value);
        return made;
    };
    BrowserItemList items { item(u"b"_s, u""_s), item(u"nine"_s, u"9"_s), item(u"Z"_s, u"x"_s), item(u"ten"_s, u"10"_s),
        item(u"a"_s, u""_s), item(u"minus"_s, u"-3"_s), item(u"nine again"_s, u"9"_s) };
    RC::sortBrowserItemsByDetailValueDescending(items, u"V"_s);
    QStringList names;
    for (const auto &sorted : items)
        names.append(sorted->name);
    EXPECT_EQ(names, QStringList({ u"ten"_s, u"nine"_s, u"nine again"_s, u"minus"_s, u"b"_s, u"a"_s, u"Z"_s }));
}

TEST_F(RowBuilderTest, FileNamesSortByComposedScalarValues)
{
    // The comparison uses Unicode scalar values after composition. "Zeta" sorts before "alpha"
    // because uppercase letters have lower values.
    EXPECT_LT(compareComposedScalars(u"Zeta"_s, u"alpha"_s), 0);
    EXPECT_LT(compareComposedScalars(u"B"_s, u"a"_s), 0);
    // Decomposed "e" plus a combining acute accent equals the precomposed é once composed.
    EXPECT_EQ(compareComposedScalars(u"e\u0301"_s, u"\u00e9"_s), 0);
    // U+FFFF is below U+1F600, although in UTF-16 the emoji's lead surrogate would sort below
    // U+FFFF.
    EXPECT_LT(compareComposedScalars(u"\uffff"_s, u"\U0001F600"_s), 0) << "scalar values, not UTF-16 units";
    EXPECT_LT(compareComposedScalars(u"ab"_s, u"abc"_s), 0);
}

// With an empty name, tagWithFileName falls back to the name of the report that holds the item's
// node. An item without a node gets a tag key with an empty value, and a null item is ignored.
TEST_F(RowBuilderTest, TagWithFileNameFallsBackToTheItemsOwnReport)
{
    const QueryControllerPtr controller
        = reportCardController({ { u"Own.fmp12"_s, minimalReport(u"Own.fmp12"_s, "<BaseTableCatalog/>") } });
    const XmlNode catalog = xpathFirstNode(reportRoots(controller).first(), "/FMPReport/File/BaseTableCatalog");
    auto withNode = BrowserItem::create(u"x"_s, K::tables, catalog, {});
    auto without = BrowserItem::create(u"y"_s, K::tables, XmlNode(), {});
    RC::tagWithFileName(withNode, QString());
    RC::tagWithFileName(without, QString());
    EXPECT_EQ(withNode->detailData.value(u"AGGREGATE_FileName"_s), u"Own.fmp12"_s);
    ASSERT_TRUE(without->detailData.contains(u"AGGREGATE_FileName"_s));
    EXPECT_TRUE(without->detailData.value(u"AGGREGATE_FileName"_s).isEmpty());
    RC::tagWithFileName(nullptr, u"ignored"_s);
}

class DatabaseSectionTest : public ReportCardTest
{
};

// databaseSectionForNode returns a section plus the owning element for any node. The fixture holds
// one node per catalog, and the cases cover attributes, text nodes, nesting, a null node and an
// unclassified node.
TEST_F(DatabaseSectionTest, ClassifiesNodesByTheirCatalogAndOwner)
{
    const QByteArray body = R"xml(
  <BaseTableCatalog><BaseTable id="1" name="T"><FieldCatalog>
   <Field id="1" name="F"><Calculation id="c1">1</Calculation></Field>
  </FieldCatalog></BaseTable></BaseTableCatalog>
  <ScriptCatalog><Script id="2" name="S"><StepList><Step id="3"><Calculation id="c2">$$x</Calculation></Step></StepList></Script></ScriptCatalog>
  <CustomFunctionCatalog><CustomFunction id="4" name="CF"><Calculation id="c3">2</Calculation></CustomFunction></CustomFunctionCatalog>
  <LayoutCatalog><Layout id="5" name="L"><ScriptTriggers><Calculation id="c4"/></ScriptTriggers>
   <Object type="Group" key="6"><GroupObj><Object type="Button" key="7"><Calculation id="c5"/></Object></GroupObj></Object>
  </Layout></LayoutCatalog>
  <CustomMenuSetCatalog><CustomMenuSet id="8"><CustomMenuList><CustomMenu id="9" name="M"><Calculation id="c6"/></CustomMenu></CustomMenuList></CustomMenuSet></CustomMenuSetCatalog>
  <CustomMenuCatalog><CustomMenu id="10" name="Own"><MenuItemList><MenuItem><Calculation id="c7"/></MenuItem></MenuItemList></CustomMenu></CustomMenuCatalog>
  <PrivilegesCatalog><PrivilegeSet id="11" name="P"><Calculation id="c8"/></PrivilegeSet></PrivilegesCatalog>
  <ValueListCatalog><ValueList id="12" name="V"><Calculation id="c9"/></ValueList></ValueListCatalog>
)xml";
    const QueryControllerPtr controller = reportCardController({ { u"S.fmp12"_s, minimalReport(u"S.fmp12"_s, body) } });
    const XmlNode root = reportRoots(controller).first();
    const auto calc = [&](const char *id) {
        return xpathFirstNode(root, u"//Calculation[@id='"_s + QString::fromUtf8(id) + u"']"_s);
    };
    const auto element = [&](const char *path) { return xpathFirstNode(root, path); };
    using S = RC::DatabaseSection;
    struct Case {
        const char *name;
        XmlNode node;
        S section;
        XmlNode owner;
    };
    const XmlNode tableAttribute = element("//BaseTable/@name");
    // A base table attribute counts as field and owns itself; text inside a step's calculation
    // belongs to its script. A button inside a group resolves to the button's own Object, not the
    // group. Menus in a set and in the menu catalog are both menu. A value list calculation is
    // undefined and owns itself, and a null node gives undefined with a null owner.
    const Case cases[] = {
        { "field calculation", calc("c1"), S::field, element("//Field") },
        { "base table attribute", tableAttribute, S::field, tableAttribute },
        { "script step", calc("c2"), S::script, element("//Script") },
        { "script step text", element("//Step/Calculation/text()"), S::script, element("//Script") },
        { "custom function", calc("c3"), S::customFunction, element("//CustomFunction") },
        { "layout trigger", calc("c4"), S::layout, element("//Layout") },
        { "button in group", calc("c5"), S::layoutObject, element("//Object[@key='7']") },
        { "menu in set", calc("c6"), S::menu, element("//CustomMenuSetCatalog//CustomMenu") },
        { "menu in catalog", calc("c7"), S::menu, element("//CustomMenuCatalog/CustomMenu") },
        { "privilege set", calc("c8"), S::accessPrivilege, element("//PrivilegeSet") },
        { "value list", calc("c9"), S::undefined, calc("c9") },
        { "missing node", XmlNode(), S::undefined, XmlNode() },
    };
    // The section and the owner are checked separately, so a right section with the wrong owner
    // still fails its case.
    for (const Case &c : cases) {
        const auto [section, owner] = RC::databaseSectionForNode(c.node);
        EXPECT_EQ(section, c.section) << c.name;
        EXPECT_EQ(owner, c.owner) << c.name;
    }
}

TEST_F(DatabaseSectionTest, ContactItemsAreTheItemsOfTheSectionsOwners)
{
    const QueryControllerPtr controller = reportCardController({ { u"S.fmp12"_s,
        minimalReport(u"S.fmp12"_s, "<ScriptCatalog><Script id=\"1\"/><Script id=\"2\"/></ScriptCatalog>") } });
    const XmlNodeList scripts = xpathNodes(reportRoots(controller).first(), "//Script");
    const BrowserItemList items { BrowserItem::create(u"one"_s, K::script, scripts[0], {}),
        BrowserItem::create(u"two"_s, K::script, scripts[1], {}),
        BrowserItem::create(u"none"_s, K::script, XmlNode(), {}) };
    // Only scripts[1] is listed as an owner for the script section, so only the item whose node is
    // that script qualifies.
    QMap<RC::DatabaseSection, XmlNodeList> owners { { RC::DatabaseSection::script, { scripts[1] } } };
    // Items are kept when their node is among the section's owners. The item "one" has an unlisted
    // owner and "none" has a null node, so both are dropped.
    const BrowserItemList selected = RC::contactItemsForSection(items, RC::DatabaseSection::script, owners);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->name, u"two"_s);
    // A section missing from the owners map selects nothing, and so does the placeholder item that
    // stands for no results.
    EXPECT_TRUE(RC::contactItemsForSection(items, RC::DatabaseSection::field, owners).isEmpty());
    EXPECT_TRUE(
        RC::contactItemsForSection({ noFoundItemsBrowserItem() }, RC::DatabaseSection::script, owners).isEmpty());
}

} // namespace
