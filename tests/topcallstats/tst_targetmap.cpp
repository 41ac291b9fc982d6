/*
 * Tests how top call stats log targets are split into named parts, remapped onto elements of a
 * loaded DDR, and indexed from element back to log lines, plus how group and line detail values
 * are summed. SampleWithLog loads the sample DDR into a controller, writes a tab-separated log
 * into a temporary directory and imports it through that controller's provider. The tests then
 * read the provider's lines, their target map entries and, after buildElementMapForLines, the
 * element map. The dictionary and detail tests call free functions directly and need no DDR.
 */
#include "common/loadedddr.h"
#include "model/xpathhelpers.h"
#include "topcallstats/targetelementindex.h"
#include "topcallstats/targetmap.h"
#include "topcallstats/topcallstatsparse.h"
#include "topcallstats/topcallstatsprovider.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vantrel;

namespace {

// Builds one twelve-column tab-separated log row in which only the timestamp and target vary;
// every other column holds the same fixed text, so differences between imported lines come from
// these two values alone.
QString logRow(const QString &timestamp, const QString &target)
{
    return QStringList { timestamp, QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("120"),
        QStringLiteral("Query"), target, QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("110"),
        QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("Anna (Laptop) [10.0.0.5]") }
        .join(QLatin1Char('\t'));
}

// The sample DDR with a log of the given targets, one line each, imported
// through the provider of the sample's own engine.
struct SampleWithLog {
    // Members initialise in declaration order, so the controller exists before the provider
    // reference is bound to an object it owns; swapping these two lines would bind to a null
    // controller.
    QueryControllerPtr controller = test::loadDDRIntoController(test::sampleSummaryPath());
    TopCallStatsProvider &provider = controller->topCallStatsProvider();
    QTemporaryDir dir;

    // The temporary directory and the log file in it are removed when the sample is destroyed, so
    // each test only reads the provider's imported data, never the file.
    explicit SampleWithLog(const QStringList &targets)
    {
        // A header row of placeholder names comes first; the tests expect only the rows after it
        // to become lines, one per target.
        QStringList rows { QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl") };
        for (qsizetype i = 0; i < targets.size(); ++i)
            rows.append(logRow(QStringLiteral("T%1").arg(i / 3), targets.at(i)));
        const QString path = dir.filePath(QStringLiteral("TopCallStats.log"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rows.join(QLatin1Char('\n')).toUtf8());
        // The file is closed before the import so every written byte is flushed to disk when the
        // provider reads it.
        file.close();
        provider.importTopCallStatsLog(path);
    }
};

} // namespace

TEST(TargetMap, PartsAndDictionary)
{
    // Each case gives a raw target, the expected FMP_TargetMAP text, and the dictionary entries
    // that must hold; an empty entries map checks only the map text.
    const struct {
        const char *target;
        const char *map;
        // Covers a bare file name, a part without parentheses (value TRUE), two parenthesised
        // groups (map falls back to the file name alone), empty parentheses (empty value), a
        // repeated part (suffix #2) and an empty file name.
        QMap<QString, QString> entries;
    } cases[] = {
        { "Invoices::table(130)::field definitions(5)",
            "FMP_Target_FileName::FMP_Target_table::FMP_Target_field definitions",
            { { QStringLiteral("FMP_Target_FileName"), QStringLiteral("Invoices") },
                { QStringLiteral("FMP_Target_table"), QStringLiteral("130") },
                { QStringLiteral("FMP_Target_field definitions"), QStringLiteral("5") } } },
        { "Invoices", "FMP_Target_FileName",
            { { QStringLiteral("FMP_Target_FileName"), QStringLiteral("Invoices") } } },
        { "Invoices::records", "FMP_Target_FileName::FMP_Target_records",
            { { QStringLiteral("FMP_Target_records"), QStringLiteral("TRUE") } } },
        { "Invoices::table(1)(2)", "FMP_Target_FileName", {} },
        { "Invoices::table()", "FMP_Target_FileName::FMP_Target_table",
            { { QStringLiteral("FMP_Target_table"), QString() } } },
        { "Invoices::layout(1)::layout(2)", "FMP_Target_FileName::FMP_Target_layout::FMP_Target_layout#2",
            { { QStringLiteral("FMP_Target_layout"), QStringLiteral("1") },
                { QStringLiteral("FMP_Target_layout#2"), QStringLiteral("2") } } },
        { "::x", "FMP_Target_FileName::FMP_Target_x", { { QStringLiteral("FMP_Target_FileName"), QString() } } },
    };
    for (const auto &c : cases) {
        const QMap<QString, QString> dictionary = targetElementDictionaryForTarget(QString::fromUtf8(c.target));
        EXPECT_EQ(dictionary.value(QStringLiteral("FMP_TargetMAP")), QString::fromUtf8(c.map)) << c.target;
        // The <absent> default tells a missing key apart from a key present with an empty value,
        // as "Invoices::table()" needs.
        for (auto it = c.entries.cbegin(); it != c.entries.cend(); ++it)
            EXPECT_EQ(dictionary.value(it.key(), QStringLiteral("<absent>")), it.value()) << c.target;
    }
    // Leading zeros are accepted, so "007" gives 7, while non-digits and a leading space give no
    // identifier.
    EXPECT_EQ(targetElementIdentifier(QStringLiteral("007")), 7);
    EXPECT_EQ(targetElementIdentifier(QStringLiteral("TRUE")), std::nullopt);
    EXPECT_EQ(targetElementIdentifier(QStringLiteral(" 7")), std::nullopt);
}

// Targets of every kind against the sample DDR, and targets naming files and
// elements the DDR lacks.
TEST(TargetMap, TargetsOfEveryKindMapOntoTheSample)
{
    // Each case pairs a raw target with its remapped text, where ids become element names, and the
    // count of DDR elements its entry resolves.
    const struct {
        const char *target;
        const char *remapped;
        int elements;
    } cases[] = {
        { "Orders::table(129)::field definitions(9)", "Orders::table(Orders)::field definitions(Total)", 2 },
        { "Orders::tabella(129)::definizioni campi(6)", "Orders::tabella(Orders)::definizioni campi(Status)", 2 },
        { "Orders::table(129)::records", "Orders::table(Orders)::records", 1 },
        { "orders::layout(006)", "orders::layout(Orders/Reports/Revenue by Status)", 1 },
        { "Orders::formato(3)", "Orders::formato(Orders/Order Detail)", 1 },
        { "Orders::layout(3)::layout(6)",
            "Orders::layout(Orders/Order Detail)::layout(Orders/Reports/Revenue by Status)", 2 },
        { "Orders::script(13)", "Orders::script(Orders/Find Open Orders)", 1 },
        { "Orders::value list(1)", "Orders::value list(Order Status)", 1 },
        { "Orders::lista valori(1)", "Orders::lista valori(Order Status)", 1 },
        { "Orders::theme(1)", "Orders::theme(Workshop)", 1 },
        { "Orders::theme(0)", "Orders::theme(0)", 0 },
        { "Orders::theme(-1)", "Orders::theme(-1)", 0 },
        { "Orders::file reference(2)", "Orders::file reference(Products)", 1 },
        { "Customers::layout(1)", "Customers::layout(Customers/Customer Detail)", 1 },
        { "Orders::layout(99)", "Orders::layout(99)", 0 },
        { "Orders::field definitions(9)", "Orders::field definitions(9)", 0 },
        { "Orders::table(1)(2)", "Orders", 0 },
        { "Orders::table()", "Orders::table()", 0 },
        { "Orders::custom menu(25)", "Orders::custom menu(25)", 0 },
        { "Orders::privileges(3)", "Orders::privileges(3)", 0 },
        { "Orders::widget(3)", "Orders::widget(3)", 0 },
        { "Orders::library(4)", "Orders::library(4)", 0 },
        { "Invoices::layout(3)", "Invoices::layout(3)", 0 },
        { "Orders", "Orders", 0 },
        { "", "[UNDEFINED - Generally Server Admin Console]", 0 },
    };
    QStringList targets;
    for (const auto &c : cases)
        targets.append(QString::fromUtf8(c.target));
    SampleWithLog sample(targets);
    const TopCallStatsLineList &lines = sample.provider.topCallStatsLines;
    // A fatal check, because the loop below indexes cases by line position and a length mismatch
    // would read past the array.
    ASSERT_EQ(lines.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto &c = cases[i];
        EXPECT_EQ(lines.at(i)->targetRemapped(), QString::fromUtf8(c.remapped)) << c.target;
        // Every line gets an entry, including those that resolve no element.
        const auto *entry = sample.provider.targetMapLineFor(*lines.at(i));
        ASSERT_NE(entry, nullptr) << c.target;
        EXPECT_EQ(entry->targetNodes.size(), c.elements) << c.target;
    }
    // One entry per distinct target, in the order of the sorted targets.
    EXPECT_EQ(sample.provider.targetMapLines.size(), qsizetype(std::size(cases)));
    EXPECT_EQ(sample.provider.targetMapLines.first()->targetRaw, QString());

    const auto *repeated = sample.provider.targetMapLineFor(*lines.at(5));
    EXPECT_EQ(repeated->targetElementDictionary.value(QStringLiteral("FMP_Target_layout#2_DEREFERENCED")),
        QStringLiteral("Orders/Reports/Revenue by Status"));
    EXPECT_NE(repeated->targetNodes.value(QStringLiteral("FMP_Target_layout_DEREFERENCED")),
        repeated->targetNodes.value(QStringLiteral("FMP_Target_layout#2_DEREFERENCED")));

    // Every element once, though several targets name Orders' base table.
    const XmlNodeList flat = sample.provider.flattenTargetMapItems();
    // A set of the same nodes being as large as the list shows no node is repeated.
    EXPECT_EQ(QSet<XmlNode>(flat.cbegin(), flat.cend()).size(), flat.size());
    // Ten distinct elements: Orders' base table, fields Total and Status, layouts Order Detail and
    // Revenue by Status, the script, value list, theme, file reference and the Customers layout;
    // the table named by three targets counts once.
    EXPECT_EQ(flat.size(), 10);
}

// The id index answers what the section's absolute XPath answers, for every
// id the sample holds and for ids it lacks.
TEST(TargetMap, ElementIndexAgreesWithTheXPaths)
{
    using Section = TargetElementIndex::Section;
    const QueryControllerPtr controller = test::loadDDRIntoController(test::sampleSummaryPath());
    int compared = 0;
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        ASSERT_TRUE(file->xmlDocument);
        // Sections are prepared before any lookup, and every section up to Section::count is
        // prepared for each file.
        TargetElementIndex index(*file->xmlDocument);
        for (int section = 0; section < int(Section::count); ++section)
            index.prepare(Section(section));
        const XmlNode root = file->xmlDocument->node();
        // %1 is the id as an XPath literal.
        const struct {
            Section section;
            const char *all;
            const char *xpath;
        } sections[] = {
            { Section::table, "/FMPReport/File/BaseTableCatalog/BaseTable/@id",
                "/FMPReport/File/BaseTableCatalog/BaseTable[@id=%1]" },
            { Section::layout, "/FMPReport/File/LayoutCatalog//Layout/@id",
                "/FMPReport/File/LayoutCatalog/Layout[@id=%1] | /FMPReport/File/LayoutCatalog//Group/Layout[@id=%1]" },
            { Section::script, "/FMPReport/File/ScriptCatalog//Script/@id",
                "/FMPReport/File/ScriptCatalog/Script[@id=%1] | /FMPReport/File/ScriptCatalog//Group/Script[@id=%1]" },
            { Section::fileReference, "/FMPReport/File/ExternalDataSourcesCatalog/FileReference/@id",
                "/FMPReport/File/ExternalDataSourcesCatalog/FileReference[@id=%1]" },
            { Section::theme, "/FMPReport/File/ThemeCatalog/Theme/@id", "/FMPReport/File/ThemeCatalog/Theme[@id=%1]" },
            { Section::valueList, "/FMPReport/File/ValueListCatalog/ValueList/@id",
                "/FMPReport/File/ValueListCatalog/ValueList[@id=%1]" },
        };
        for (const auto &s : sections) {
            // Ids 999999 and 0 are checked besides the real ones, so the index must also agree
            // with the XPath on ids that may match nothing.
            QStringList ids { QStringLiteral("999999"), QStringLiteral("0") };
            for (const XmlNode &id : xpathNodes(root, s.all))
                ids.append(id.stringValue());
            for (const QString &id : std::as_const(ids)) {
                EXPECT_EQ(
                    index.find(s.section, id), xpathFirstNode(root, QString::fromUtf8(s.xpath).arg(xpathLiteral(id))))
                    << s.all << " " << id.toStdString();
                ++compared;
            }
        }
        // Fields are looked up by field id within a table id and compared with the table-scoped
        // XPath.
        for (const XmlNode &table : xpathNodes(root, "/FMPReport/File/BaseTableCatalog/BaseTable")) {
            const QString tableId = attributeValue(table, "id");
            for (const XmlNode &field : xpathNodes(table, "FieldCatalog/Field")) {
                const QString id = attributeValue(field, "id");
                const QString xpath = QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[@id=")
                    + xpathLiteral(tableId) + QStringLiteral("]/FieldCatalog/Field[@id=") + xpathLiteral(id)
                    + QLatin1Char(']');
                EXPECT_EQ(index.find(Section::field, id, tableId), xpathFirstNode(root, xpath)) << xpath.toStdString();
                // The same field id under table id 1 must find nothing, so a field id is only
                // resolved together with its own table.
                EXPECT_TRUE(index.find(Section::field, id, QStringLiteral("1")).isNull());
                ++compared;
            }
        }
    }
    // Guards against the loops passing vacuously if the sample yielded few or no ids.
    EXPECT_GT(compared, 100);
}

// The element index lists a line under every element its target names, once
// per naming, in log order; building it again gives the same lists.
TEST(TargetMap, ElementIndexKeepsLogOrder)
{
    SampleWithLog sample({ QStringLiteral("Orders::table(129)::field definitions(9)"),
        QStringLiteral("Orders::layout(3)::layout(3)"), QStringLiteral("Orders::table(129)::records"),
        QStringLiteral("Orders::layout(99)"), QStringLiteral("Orders::table(129)::field definitions(9)") });
    TopCallStatsProvider &provider = sample.provider;
    // linesForElement reads elementMapForLines, so it is built before any lookup.
    provider.buildElementMapForLines();
    auto idxOf = [&](const XmlNode &node) {
        QList<qint64> list;
        for (const TopCallStatsLine *line : provider.linesForElement(node))
            list.append(line->idx);
        return list;
    };
    const TopCallStatsLineList &lines = provider.topCallStatsLines;
    const auto *fieldTarget = provider.targetMapLineFor(*lines.at(0));
    const XmlNode table = fieldTarget->targetNodes.value(QStringLiteral("FMP_Target_table_DEREFERENCED"));
    const XmlNode field = fieldTarget->targetNodes.value(QStringLiteral("FMP_Target_field definitions_DEREFERENCED"));
    // Both parts of "Orders::layout(3)::layout(3)" name the same layout, so its first node is that
    // layout.
    const XmlNode layout = provider.targetMapLineFor(*lines.at(1))->targetNodes.first();
    EXPECT_EQ(idxOf(table), (QList<qint64> { 1, 3, 5 }));
    EXPECT_EQ(idxOf(field), (QList<qint64> { 1, 5 }));
    EXPECT_EQ(idxOf(layout), (QList<qint64> { 2, 2 }));
    // Three keys only: the table, field 9 and layout 3; layout 99 resolves nothing and adds no
    // key.
    EXPECT_EQ(provider.elementMapForLines.size(), 3);
    EXPECT_TRUE(
        provider.linesForElement(sample.controller->xmlFileDataArray().first()->xmlDocument->rootElement()).isEmpty());

    // Building again must reproduce the lists rather than append to them.
    provider.buildElementMapForLines();
    EXPECT_EQ(idxOf(table), (QList<qint64> { 1, 3, 5 }));
    // lineForIndex takes the 1-based idx, so 3 is the third line; 0 and 6, outside 1 to 5, give
    // null.
    EXPECT_EQ(provider.lineForIndex(3), lines.at(2));
    EXPECT_EQ(provider.lineForIndex(6), nullptr);
    EXPECT_EQ(provider.lineForIndex(0), nullptr);
}

// Thousands of lines spread over every stripe: each element's list is what a
// plain walk of the lines in log order gives, a line once per naming.
TEST(TargetMap, ElementIndexOfALongLogMatchesAPlainWalk)
{
    const QStringList kinds { QStringLiteral("Orders::table(129)::field definitions(9)"),
        QStringLiteral("Orders::layout(3)::layout(3)"), QStringLiteral("Orders::table(129)::records"),
        QStringLiteral("Orders::layout(99)"), QStringLiteral("Orders::script(13)"), QStringLiteral("Products::script(1)"),
        QStringLiteral("Customers::table(129)::field definitions(2)"), QString() };
    QStringList targets;
    for (int i = 0; i < 5000; ++i)
        targets.append(kinds.at((i * 7 + i / 13) % kinds.size()));
    SampleWithLog sample(targets);
    TopCallStatsProvider &provider = sample.provider;
    provider.buildElementMapForLines();

    // The reference map is a plain walk of lines in log order over each part with a node, so a
    // line appears once per part naming an element.
    QHash<XmlNode, TopCallStatsLineList> expected;
    for (TopCallStatsLine *line : std::as_const(provider.topCallStatsLines)) {
        if (const auto *entry = provider.targetMapLineFor(*line)) {
            for (const TargetPart &part : entry->parts) {
                if (!part.node.isNull())
                    expected[part.node].append(line);
            }
        }
    }
    // Seven elements: Orders' table, field 9, layout 3 and script 13, the Products script, and the
    // Customers table and field; layout 99 and the empty target name none.
    EXPECT_EQ(expected.size(), 7);
    EXPECT_EQ(provider.elementMapForLines, expected);
}

TEST(TopCallStatsItems, GroupDetailDataSumsSaturateAndMaximaStartAtZero)
{
    TopCallStatsLineStore store;
    // Each call parses a header plus one row into the shared store, with bytesIn in the seventh
    // column, io in the eleventh and elapsed -1, then sets the top-item flag on the resulting
    // line.
    auto line = [&](const char *bytesIn, const char *io, bool top) {
        TopCallStatsLineList one
            = parseTopCallStatsRows({ QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl"),
                                        QStringLiteral("T\t1\t2\t-1\tQuery\tX\t%1\t0\t0\t0\t%2\tC")
                                            .arg(QString::fromLatin1(bytesIn), QString::fromLatin1(io)) },
                store);
        one.first()->flagTopItem = top;
        return one.first();
    };
    // An empty group yields all 14 keys, each "0".
    const DetailData empty = topCallStatsGroupDetailData({});
    EXPECT_EQ(empty.size(), 14);
    for (auto it = empty.cbegin(); it != empty.cend(); ++it)
        EXPECT_EQ(it.value(), QStringLiteral("0")) << it.key().toStdString();

    // Bytes-in 5 and 9 give max 9 and sum 14; io 7 and 3 give max 7 and sum 10; both elapsed -1
    // give sum -2 and max -1, so a maximum is not floored at zero once lines exist; one of the two
    // is flagged top.
    const DetailData two = topCallStatsGroupDetailData({ line("5", "7", true), line("9", "3", false) });
    EXPECT_EQ(two.value(QStringLiteral("TCS_NetworkBytesInMax")), QStringLiteral("9"));
    EXPECT_EQ(two.value(QStringLiteral("TCS_TimeIOMax")), QStringLiteral("7"));
    EXPECT_EQ(two.value(QStringLiteral("TCS_NetworkBytesInSum")), QStringLiteral("14"));
    EXPECT_EQ(two.value(QStringLiteral("TCS_TimeIOSum")), QStringLiteral("10"));
    EXPECT_EQ(two.value(QStringLiteral("TCS_TotalElapsedSum")), QStringLiteral("-2"));
    EXPECT_EQ(two.value(QStringLiteral("TCS_TotalElapsedMax")), QStringLiteral("-1"));
    EXPECT_EQ(two.value(QStringLiteral("TCS_TopItemCount")), QStringLiteral("1"));
    EXPECT_EQ(two.value(QStringLiteral("TCS_AppearanceCount")), QStringLiteral("2"));

    // Two maximal 64-bit values sum to that same maximum instead of wrapping to a negative number.
    const DetailData huge = topCallStatsGroupDetailData(
        { line("9223372036854775807", "1", false), line("9223372036854775807", "1", false) });
    EXPECT_EQ(huge.value(QStringLiteral("TCS_NetworkBytesInSum")), QStringLiteral("9223372036854775807"));

    // An unparsable bytes-in field becomes -1 in the single-line detail, which has 19 keys, shows
    // the top flag as True, and gives ordinal 1 to the only row of its parse.
    const DetailData row = topCallStatsLineDetailData(*line("x", "1", true));
    EXPECT_EQ(row.size(), 19);
    EXPECT_EQ(row.value(QStringLiteral("TCS_NetworkBytesIn")), QStringLiteral("-1"));
    EXPECT_EQ(row.value(QStringLiteral("TCS_TopItem")), QStringLiteral("True"));
    EXPECT_EQ(row.value(QStringLiteral("COMMON_ImportOrdinal")), QStringLiteral("1"));
}
