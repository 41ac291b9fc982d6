/*
 * Checks how an imported TopCallStats log is browsed through the sample DDR's query controller.
 * The checks cover the log's views, the flat list of lines, the groupings by period, operation,
 * user, machine, address, client and target, and the elements a line's target names. Each test
 * builds a SampleLog and imports either the sample log beside the DDR or rows written to a
 * temporary file. It then lists items by query type with a null node and checks names, codes,
 * counts and detail keys. The provider must import before any list is asked for, and lines are
 * addressed by their 1-based import ordinal.
 */
#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "query/pullchildren.h"
#include "topcallstats/topcallstatsprovider.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace vantrel;
using Q = XMLQueryType;

namespace {

// Header row with twelve tab-separated columns, as many as logRow writes; in the tests that use it
// no group is formed from it, so it is not taken as a line.
const QString kHeader = QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl");

// Builds one tab-separated log line of twelve fields: the time stamp first, then fixed numbers,
// with the elapsed value in the fourth and ninth fields, the operation and target in the fifth and
// sixth, and the client last. A null time stamp or operation joins as an empty field, which the
// groupings show as [EMPTY].
QString logRow(const QString &timestamp, const QString &operation, const QString &target, const QString &client,
    const QString &elapsed = QStringLiteral("10"))
{
    return QStringList { timestamp, QStringLiteral("1.5"), QStringLiteral("2.5"), elapsed, operation, target,
        QStringLiteral("100"), QStringLiteral("200"), elapsed, QStringLiteral("0"), QStringLiteral("5"), client }
        .join(QLatin1Char('\t'));
}

// The sample DDR's engine with a log imported the way the import does.
struct SampleLog {
    // Members initialize in declaration order, so controller must stay above provider, whose
    // reference is taken from it.
    QueryControllerPtr controller = test::loadDDRIntoController(test::sampleSummaryPath());
    TopCallStatsProvider &provider = controller->topCallStatsProvider();
    // Holds the written log for the fixture's lifetime; the directory is removed when SampleLog is
    // destroyed.
    QTemporaryDir dir;

    void import(const QString &path)
    {
        provider.importTopCallStatsLog(path);
    }
    void import(const QStringList &rows)
    {
        // Rows are joined with newlines and no trailing newline, UTF-8 encoded; ASSERT_TRUE
        // returns from this void function on a failed open, so the import is then skipped and the
        // test fails.
        const QString path = dir.filePath(QStringLiteral("TopCallStats.log"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rows.join(QLatin1Char('\n')).toUtf8());
        file.close();
        import(path);
    }
    // A null node asks the controller for the top-level children of the given query type, which is
    // how every list below is fetched.
    BrowserItemList list(Q code) { return controller->childrenForBrowserItem(XmlNode(), code); }
};

// Names in list order, so comparisons also check the order of items.
QStringList names(const BrowserItemList &items)
{
    QStringList list;
    for (const BrowserItemPtr &item : items)
        list.append(item->name);
    return list;
}

} // namespace

TEST(TopCallStatsLists, TheSampleLogBrowsesByEveryGrouping)
{
    SampleLog sample;
    // The sample log lies beside Summary.xml, so its path is the summary path with the file name
    // swapped; replace edits the returned copy.
    sample.import(test::sampleSummaryPath().replace(QStringLiteral("Summary.xml"), QStringLiteral("TopCallStats.log")));
    const qsizetype lineCount = sample.provider.topCallStatsLines.size();
    // More than ten lines are required so the groupings below have something to split.
    ASSERT_GT(lineCount, 10);

    const BrowserItemList views = sample.list(Q::topCallStatsLog_AGGREGATE);
    EXPECT_EQ(names(views),
        (QStringList { QStringLiteral("TopCallStats.log Remapped"), QStringLiteral("By Sample Period"),
            QStringLiteral("By Operation"), QStringLiteral("By User Name"), QStringLiteral("By IP Address"),
            QStringLiteral("By Machine Name"), QStringLiteral("By Client Name"), QStringLiteral("By Target"),
            QStringLiteral("By FileMaker Pro Element") }));
    // Only the first view, the remapped log, carries the line count; the grouping views carry no
    // details and are not yet pulled, so their children come on demand.
    EXPECT_EQ(views.first()->detailData.value(QStringLiteral("TCS_AppearanceCount")), QString::number(lineCount));
    EXPECT_TRUE(views.at(1)->detailData.isEmpty());
    for (const BrowserItemPtr &view : views)
        EXPECT_FALSE(view->detailsPulled) << view->name.toStdString();

    const BrowserItemList flat = sample.list(Q::topCallStatsLogCollection_Flat);
    ASSERT_EQ(flat.size(), lineCount);
    EXPECT_EQ(flat.first()->code, Q::topCallStatsLogRow);
    // A line's identifier is its name followed by its 1-based ordinal, here " - 1" for the first
    // line, and each line carries 19 detail values.
    EXPECT_EQ(flat.first()->identifier(), flat.first()->name + QStringLiteral(" - 1"));
    EXPECT_EQ(flat.first()->detailData.size(), 19);

    // Every grouping holds every line exactly once, and its sums are its lines'.
    for (Q code : { Q::topCallStatsLogCollection_Sample, Q::topCallStatsLogCollection_Operation,
             Q::topCallStatsLogCollection_UserName, Q::topCallStatsLogCollection_Machine,
             Q::topCallStatsLogCollection_IPAddress, Q::topCallStatsLogCollection_Client,
             Q::topCallStatsLogCollection_Target }) {
        // Each group's appearance count must match its own children, and the children of all
        // groups of one grouping together must match the line count, so no line is dropped or
        // listed twice.
        qsizetype lines = 0;
        for (const BrowserItemPtr &group : sample.list(code)) {
            EXPECT_TRUE(group->detailsPulled);
            EXPECT_EQ(group->detailData.value(QStringLiteral("TCS_AppearanceCount")),
                QString::number(group->children.size()));
            lines += group->children.size();
        }
        EXPECT_EQ(lines, lineCount) << queryTypeName(code).toStdString();
    }
    // The sample log spans four sampling periods.
    EXPECT_EQ(sample.list(Q::topCallStatsLogCollection_Sample).size(), 4);

    // Elements: each with its file, its lines first and its ordinary children after.
    const BrowserItemList elements = sample.list(Q::topCallStatsLogCollection_Element);
    ASSERT_FALSE(elements.isEmpty());
    bool sawField = false;
    for (const BrowserItemPtr &element : elements) {
        ASSERT_FALSE(element->xmlNode.isNull());
        EXPECT_TRUE(element->detailData.value(QStringLiteral("AGGREGATE_FileName")).endsWith(QStringLiteral(".fmp12")));
        // An element's first count children are its log lines, so the child at count - 1 must
        // still be a line; the ordinary children follow.
        const int count = element->detailData.value(QStringLiteral("TCS_AppearanceCount")).toInt();
        EXPECT_GT(count, 0) << element->name.toStdString();
        EXPECT_TRUE(element->detailsPulled);
        ASSERT_GE(element->children.size(), count);
        EXPECT_EQ(element->children.at(count - 1)->code, Q::topCallStatsLogRow);
        // The field Total of Orders.fmp12 must be among the elements.
        if (element->name == QStringLiteral("Total")) {
            sawField = true;
            EXPECT_EQ(element->detailData.value(QStringLiteral("AGGREGATE_FileName")), QStringLiteral("Orders.fmp12"));
        }
    }
    EXPECT_TRUE(sawField);
}

TEST(TopCallStatsLists, GroupsByRunsValuesAndEmptyKeys)
{
    SampleLog sample;
    sample.import({ kHeader,
        logRow(QStringLiteral("T1"), QStringLiteral("Query"), QStringLiteral("Orders::layout(3)"),
            QStringLiteral("Anna (A) [1]")),
        logRow(QStringLiteral("T1"), QString(), QStringLiteral("Orders::layout(3)"), QStringLiteral("Bo")),
        logRow(QString(), QStringLiteral("Query"), QStringLiteral("Orders::layout(99)"), QStringLiteral("Bo")),
        logRow(QStringLiteral("T1"), QStringLiteral("Open"), QStringLiteral("Invoices::layout(3)"),
            QStringLiteral("Anna (A) [1]")) });
    // Runs of one sampling period; a period met again is a new group, and a
    // run without a time stamp is kept under a label.
    const BrowserItemList samples = sample.list(Q::topCallStatsLogCollection_Sample);
    // Rows 1 and 2 share T1 and form the first group of two; row 3 has no time stamp and goes
    // under [EMPTY]; row 4 returns to T1 and, being a new run, makes a third group rather than
    // joining the first.
    EXPECT_EQ(names(samples), (QStringList { QStringLiteral("T1"), QStringLiteral("[EMPTY]"), QStringLiteral("T1") }));
    EXPECT_EQ(samples.first()->children.size(), 2);
    EXPECT_EQ(samples.first()->code, Q::topCallStatsLogGroup_Sample);

    // Operations group by value regardless of position, sorted, with the empty operation of row 2
    // under [EMPTY].
    const BrowserItemList operations = sample.list(Q::topCallStatsLogCollection_Operation);
    EXPECT_EQ(names(operations),
        (QStringList { QStringLiteral("[EMPTY]"), QStringLiteral("Open"), QStringLiteral("Query") }));
    EXPECT_EQ(operations.at(2)->children.size(), 2);
    // Query holds rows 1 and 3; its second line carries import ordinal 3, the row's 1-based
    // position after the header.
    EXPECT_EQ(operations.at(2)->children.at(1)->detailData.value(QStringLiteral("COMMON_ImportOrdinal")),
        QStringLiteral("3"));

    const BrowserItemList targets = sample.list(Q::topCallStatsLogCollection_Target);
    // Targets group by value after the layout number is resolved: Orders::layout(3) of rows 1 and
    // 2 is shown with names from the DDR, while Invoices, absent from the DDR, and layout 99,
    // absent from Orders, keep their raw text.
    EXPECT_EQ(names(targets),
        (QStringList { QStringLiteral("Invoices::layout(3)"), QStringLiteral("Orders::layout(99)"),
            QStringLiteral("Orders::layout(Orders/Order Detail)") }));
    EXPECT_EQ(targets.at(2)->children.size(), 2);
    EXPECT_EQ(targets.at(2)->code, Q::topCallStatsLogGroup_Target);

    // A file the DDR lacks and an element it lacks name no element.
    const BrowserItemList elements = sample.list(Q::topCallStatsLogCollection_Element);
    // Only the resolved layout of rows 1 and 2 yields an element.
    EXPECT_EQ(names(elements), QStringList { QStringLiteral("Order Detail") });
}

// Opening a log line lists the elements its target names, by the line's
// index, the way the window pulls it.
TEST(TopCallStatsLists, OpeningALineListsItsElements)
{
    SampleLog sample;
    sample.import({ kHeader,
        logRow(QStringLiteral("T1"), QStringLiteral("Query"),
            QStringLiteral("Orders::table(129)::field definitions(9)"), QStringLiteral("Anna")),
        logRow(QStringLiteral("T1"), QStringLiteral("Query"), QStringLiteral("Orders::layout(99)"),
            QStringLiteral("Anna")) });
    const BrowserItemList rows = sample.list(Q::topCallStatsLogCollection_Flat);
    ASSERT_EQ(rows.size(), 2);

    // Pulling the first line finds the table and the field its target names, each tagged with its
    // file.
    const PullResult pulled = computePull(*rows.first(), *sample.controller);
    ASSERT_TRUE(pulled.children);
    QStringList elements;
    for (const BrowserItemPtr &item : *pulled.children) {
        elements.append(item->name + QLatin1Char('|') + queryTypeName(item->code));
        EXPECT_EQ(item->detailData.value(QStringLiteral("AGGREGATE_FileName")), QStringLiteral("Orders.fmp12"));
    }
    // Sorted because the order of the pulled elements is not what is checked.
    elements.sort();
    EXPECT_EQ(
        elements, (QStringList { QStringLiteral("Orders|table"), QStringLiteral("Total|tableFieldCalculation") }));

    // A target naming no element (layout 99) and an index past the two lines (7) both yield the
    // single nothing-found item, already pulled.
    for (const BrowserItemList &none : { *computePull(*rows.at(1), *sample.controller).children,
             sample.controller->browserItemsForTopCallStatsLine(7) }) {
        ASSERT_EQ(none.size(), 1);
        EXPECT_EQ(none.first()->name, QStringLiteral("No Referenced FileMaker Pro Elements..."));
        EXPECT_EQ(none.first()->code, Q::nothingfoundindicator);
        EXPECT_TRUE(none.first()->detailsPulled);
    }

    // Without a readable index the line's children stay as they are.
    auto stray = BrowserItem::create(QStringLiteral("x"), Q::topCallStatsLogRow, XmlNode(), sample.controller);
    stray->detailData.insert(QStringLiteral("COMMON_ImportOrdinal"), QStringLiteral("one"));
    // An unparsable ordinal leaves children unset, so the optional is empty rather than holding a
    // placeholder list.
    EXPECT_FALSE(computePull(*stray, *sample.controller).children);
}

TEST(TopCallStatsLists, WithoutALogOnlyTheViewsRemain)
{
    SampleLog sample;
    // With nothing imported the top-level log query still returns all nine views, the first
    // counting zero lines.
    const BrowserItemList views = sample.list(Q::topCallStatsLog);
    ASSERT_EQ(views.size(), 9);
    EXPECT_EQ(views.first()->detailData.value(QStringLiteral("TCS_AppearanceCount")), QStringLiteral("0"));
    for (const BrowserItemPtr &view : views) {
        // The flat list is skipped; every grouping must return a single nothing-found item.
        if (view->code == Q::topCallStatsLogCollection_Flat)
            continue;
        const BrowserItemList list = sample.list(view->code);
        ASSERT_EQ(list.size(), 1) << view->name.toStdString();
        EXPECT_EQ(list.first()->code, Q::nothingfoundindicator);
    }
}
