/*
 * Tests DiffComparator against the fixture pair under tests/fixtures/diff. Each comparison loads
 * both sides from their Summary.xml and pairs the files with buildComparisonRows. It then sets the
 * sections and the match rule, calls runComparison, and reads the result rows, the detail
 * sentences from DiffDetailProcessor, or the SQL tables the run leaves behind. All of a
 * comparator's inputs are set before runComparison. DiffComparisonRun runs a prepared comparator
 * on another thread; its tests pump the Qt event loop until the completion callback has run. Other
 * tests cover the issue lines loadComparisonFiles gives for duplicated or unusable summary
 * entries, and two real exports.
 */
#include "common/testpaths.h"
#include "diff/comparisonfiles.h"
#include "diff/diffcomparator.h"
#include "diff/diffcomparisonrun.h"
#include "diff/diffdetailprocessor.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Loads one side of the pair. If that fails, the expectation prints the error and an empty list is
// returned, so the test keeps going and fails on its own checks.
XMLFileDataList loadSide(const char *side)
{
    QString error;
    const auto files
        = loadComparisonFiles(test::fixturePath(u"diff/"_s + QLatin1String(side) + u"/Summary.xml"_s), &error);
    EXPECT_TRUE(files.has_value()) << error.toStdString();
    // An empty list stands in when loading failed; the failure itself is already recorded above.
    return files.value_or(XMLFileDataList());
}

// One line per result row: category, change, name, id and the set flags.
QString describe(const DiffBrowserItem &item)
{
    // Flags are added in the fixed order name, id, content. The expected strings depend on that
    // order, as in "{name,content}".
    QStringList flags;
    if (DiffBrowserItem::flagIsSet(item.deltaName))
        flags << u"name"_s;
    if (DiffBrowserItem::flagIsSet(item.deltaID))
        flags << u"id"_s;
    if (DiffBrowserItem::flagIsSet(item.deltaContent))
        flags << u"content"_s;
    // ChangeType::None is written out by hand, and every other type goes through
    // changeTypeRawValue, giving Edit, Delete or Add. A row reads, for example, "Table Edit
    // Customers [130] {content}".
    QString line = item.section + u" "_s + (item.type == ChangeType::None ? u"None"_s : changeTypeRawValue(item.type))
        + u" "_s + item.name;
    // Rows with an empty id get no brackets, as in "Script Delete Helper".
    if (!item.id.isEmpty())
        line += u" ["_s + item.id + u"]"_s;
    if (!flags.isEmpty())
        line += u" {"_s + flags.join(u',') + u"}"_s;
    return line;
}

// Returned by value, holding the comparator through a pointer. Tests can then query its items and
// tables after compare returns.
struct ComparisonRun {
    std::unique_ptr<DiffComparator> comparator;
    QStringList rows;
};

// Sections default to all of them. SectionsChooseCategories passes a smaller list.
ComparisonRun compare(DiffMatchType match, QList<DiffSection> sections = allDiffSections())
{
    // Function-local statics, so each side is loaded once per test program and then assigned into
    // every new comparator.
    static const XMLFileDataList original = loadSide("original");
    static const XMLFileDataList modified = loadSide("modified");
    ComparisonRun run;
    run.comparator = std::make_unique<DiffComparator>();
    DiffComparator &c = *run.comparator;
    c.arrayOriginalFiles = original;
    c.arrayModifiedFiles = modified;
    // The file pairing rows runComparison works from; they must be set along with the other inputs
    // before the run.
    c.diffFileArray = buildComparisonRows(original, modified);
    c.diffSections = sections;
    c.diffMatch = match;
    EXPECT_TRUE(c.runComparison());
    for (const DiffBrowserItemPtr &item : std::as_const(c.diffResultBrowserItems)) {
        run.rows << describe(*item);
        // Every row of this fixture belongs to its one database file.
        EXPECT_EQ(item->fileName, u"Store.fmp12"_s);
        // Only Edit rows can be expanded, so every Add or Delete row must be a leaf.
        EXPECT_EQ(item->isLeaf, item->type != ChangeType::Edit);
    }
    return run;
}

// Joined with newlines so a failed EXPECT_EQ shows the whole row list line by line.
QString joined(const QStringList &rows) { return rows.join(u'\n'); }

} // namespace

// The fixture pair (tests/fixtures/diff) holds one case of each kind (see its
// README); which rows it gives depends on the pairing rule.
TEST(DiffComparator, FixtureRowsUnderEveryMatchMode)
{
    // A renamed field, paired by its id, is remapped wherever it is used, so
    // only its own table shows a change; unpaired, its users change too.
    const QStringList fieldPaired = { u"Table Edit Customers [130] {content}"_s };
    const QStringList fieldUnpaired
        = { u"Table Edit Customers [130] {content}"_s, u"Table Edit Orders [131] {content}"_s };
    // The renamed script, paired by its id: one renamed row, and its caller
    // unchanged. Unpaired: deleted, created, and the caller changed.
    const QStringList scriptPaired
        = { u"Script Edit Commenter [6] {content}"_s, u"Script Edit Helper \u279C Helper Renamed [2] {name}"_s };
    const QStringList scriptUnpaired = { u"Script Edit Start [1] {content}"_s, u"Script Edit Commenter [6] {content}"_s,
        u"Script Delete Helper"_s, u"Script Add Helper Renamed"_s };
    // The unpaired modes also list the Customers layout as edited, alongside the deletion that
    // every mode shares.
    const QStringList layoutsPaired = { u"Layout Delete Old Layout"_s };
    const QStringList layoutsUnpaired = { u"Layout Edit Customers [1] {content}"_s, u"Layout Delete Old Layout"_s };
    // Bodies changed, with and without a chunk list; a relationship whose
    // sides were swapped pairs through the crossed names.
    const QStringList functionsAndGraph
        = { u"CustomFunction Edit Double [1] {content}"_s, u"CustomFunction Edit Legacy [2] {content}"_s,
              u"Relationship Edit Customers \u279C Orders [1] {name,content}"_s };
    // A value list deleted and made again under its name.
    const QStringList listsPaired = { u"ValueList Edit Sizes [1 \u279C 5] {id}"_s, u"ValueList Add Colors"_s };
    // Unpaired, the Sizes list that changed id from 1 to 5 shows as a delete plus an add.
    const QStringList listsUnpaired
        = { u"ValueList Delete Sizes"_s, u"ValueList Add Sizes"_s, u"ValueList Add Colors"_s };

    struct Case {
        DiffMatchType match;
        QStringList expected;
    };
    // Worked pairing: Sizes keeps its name but moves from id 1 to 5. It pairs under nameOrID and
    // nameOnly, and not under idOnly, nameAndID or none. The renamed field and script pair only
    // through their ids, so only nameOrID and idOnly take the paired rows.
    const Case cases[] = {
        { DiffMatchType::nameOrID, fieldPaired + scriptPaired + layoutsPaired + functionsAndGraph + listsPaired },
        { DiffMatchType::idOnly, fieldPaired + scriptPaired + layoutsPaired + functionsAndGraph + listsUnpaired },
        { DiffMatchType::nameOnly, fieldUnpaired + scriptUnpaired + layoutsUnpaired + functionsAndGraph + listsPaired },
        { DiffMatchType::nameAndID,
            fieldUnpaired + scriptUnpaired + layoutsUnpaired + functionsAndGraph + listsUnpaired },
        { DiffMatchType::none, fieldUnpaired + scriptUnpaired + layoutsUnpaired + functionsAndGraph + listsUnpaired },
    };
    for (const Case &c : cases) {
        // Names the match mode in any failure message, since all five modes share this loop.
        SCOPED_TRACE(diffMatchTypeName(c.match).toStdString());
        // Compared as joined std::string so a mismatch prints both lists in full.
        EXPECT_EQ(joined(compare(c.match).rows).toStdString(), joined(c.expected).toStdString());
    }
}

TEST(DiffComparator, ResultRowsCarryTheirElements)
{
    const ComparisonRun run = compare(DiffMatchType::nameOrID);
    for (const DiffBrowserItemPtr &item : run.comparator->diffResultBrowserItems) {
        SCOPED_TRACE(describe(*item).toStdString());
        // Every row finds its element; a changed pair both of them.
        ASSERT_FALSE(item->xmlNodeOrig.isNull());
        // Only Edit rows carry a modified element. An Add row keeps its single element in
        // xmlNodeOrig, which is why the next check reads Colors from there.
        EXPECT_EQ(item->xmlNodeMod.isNull(), item->type != ChangeType::Edit);
        if (item->type == ChangeType::Add) {
            EXPECT_EQ(attributeValue(item->xmlNodeOrig, "name"), u"Colors"_s);
        }
        // A content flag requires remapped code on the original side that differs from the
        // modified side.
        if (DiffBrowserItem::flagIsSet(item->deltaContent)) {
            EXPECT_FALSE(item->xmlCodeRemappedOrig.isEmpty());
            EXPECT_NE(item->xmlCodeRemappedOrig, item->xmlCodeRemappedMod);
        }
    }
    // A renamed pair whose content is otherwise equal.
    const auto helper
        = std::find_if(run.comparator->diffResultBrowserItems.cbegin(), run.comparator->diffResultBrowserItems.cend(),
            [](const auto &i) { return i->section == u"Script"_s && !i->id.isEmpty() && i->id == u"2"_s; });
    ASSERT_NE(helper, run.comparator->diffResultBrowserItems.cend());
    EXPECT_TRUE((*helper)->deltaContent.isEmpty());
}

// What expanding each changed row of the fixture pair shows: its name and
// id rows, then the sentences of its kind.
TEST(DiffComparator, DetailSentencesOfTheFixturePair)
{
    const ComparisonRun run = compare(DiffMatchType::nameOrID);
    DiffDetailProcessor processor;
    QStringList lines;
    for (const DiffBrowserItemPtr &item : run.comparator->diffResultBrowserItems) {
        // Only Edit rows have detail sentences to expand.
        if (item->type != ChangeType::Edit)
            continue;
        lines << item->section + u" "_s + item->name;
        for (const DiffBrowserItemPtr &detail : processor.changedElementItems(*item)) {
            EXPECT_EQ(detail->fileName, u"Store.fmp12"_s);
            EXPECT_EQ(detail->section, item->section);
            lines << u"  "_s + detail->name;
        }
    }
    // Commenter and Double get no sentence lines under them. The swapped relationship lists its
    // cascadeCreate and name attributes once in each direction, then each join field attribute
    // that differs.
    const QStringList expected = {
        u"Table Customers"_s,
        u"  PLACEHOLDER: Fields have been edited"_s,
        u"Script Commenter"_s,
        u"Script Helper \u279C Helper Renamed"_s,
        u"  Name Changed: Helper \u279C Helper Renamed"_s,
        u"CustomFunction Double"_s,
        u"CustomFunction Legacy"_s,
        u"  Calculation changed from 'x + 1' to 'x + 2'"_s,
        u"Relationship Customers \u279C Orders"_s,
        u"  Name Changed: Customers \u279C Orders"_s,
        u"  Customers -> Orders: Attribute 'cascadeCreate' changed from 'False' to 'True'"_s,
        u"  Customers -> Orders: Attribute 'name' changed from 'Customers' to 'Orders'"_s,
        u"  Customers -> Orders: Attribute 'cascadeCreate' changed from 'True' to 'False'"_s,
        u"  Customers -> Orders: Attribute 'name' changed from 'Orders' to 'Customers'"_s,
        u"  Customers -> Orders: JoinPredicateList/JoinPredicate/LeftField/Field: Attribute 'table' changed from "
        u"'Customers' to 'Orders'"_s,
        u"  Customers -> Orders: JoinPredicateList/JoinPredicate/LeftField/Field: Attribute 'id' changed from '1' to "
        u"'2'"_s,
        u"  Customers -> Orders: JoinPredicateList/JoinPredicate/LeftField/Field: Attribute 'name' changed from 'ID' "
        u"to 'CustomerID'"_s,
        u"  Customers -> Orders: JoinPredicateList/JoinPredicate/RightField/Field: Attribute 'table' changed from "
        u"'Orders' to 'Customers'"_s,
        u"  Customers -> Orders: JoinPredicateList/JoinPredicate/RightField/Field: Attribute 'id' changed from '2' to "
        u"'1'"_s,
        u"  Customers -> Orders: JoinPredicateList/JoinPredicate/RightField/Field: Attribute 'name' changed from "
        u"'CustomerID' to 'ID'"_s,
        u"ValueList Sizes"_s,
        u"  ID Changed: 1 \u279C 5"_s,
    };
    EXPECT_EQ(joined(lines).toStdString(), joined(expected).toStdString());
}

TEST(DiffComparator, DatabaseStateAfterARun)
{
    ComparisonRun run = compare(DiffMatchType::nameOrID);
    DiffComparator &c = *run.comparator;
    // The four tables a run creates, in this order.
    EXPECT_EQ(c.tableNames(), (QStringList { u"FileMap"_s, u"Original"_s, u"Modified"_s, u"Duplicates"_s }));
    // One row, for the single file pair of the fixture.
    EXPECT_EQ(c.rowCount(DiffTable::FileMap), 1);
    // Two tables, six fields, three occurrences, two relationships, two
    // layouts, five scripts and a folder, two functions, one value list.
    EXPECT_EQ(c.rowCount(DiffTable::Original), 24);
    // Exactly one original element (the Helper script) ends unpaired as Deleted, and one modified
    // element ends as Created.
    EXPECT_EQ(c.resolutionCount(DiffTable::Original, MatchType::Deleted), 1);
    EXPECT_EQ(c.resolutionCount(DiffTable::Modified, MatchType::Created), 1);
    // Pairing links rows one to one, so both tables hold the same number of paired rows.
    EXPECT_EQ(c.pairedRowCount(DiffTable::Original), c.pairedRowCount(DiffTable::Modified));
    // A claimed modified row links back and has no label of its own.
    const QList<SqlRow> rows = c.recordDump(
        u"SELECT Modified.Resolution AS r, Modified.K_ID = Original.P_ID AS linked FROM Original, Modified WHERE "
        "Original.K_ID = Modified.P_ID AND Original.Category = ? AND Original.Name = ?"_s,
        { u"Script"_s, u"Helper"_s });
    // The original Helper script row joins to exactly one modified row.
    ASSERT_EQ(rows.size(), 1);
    // An invalid QVariant means the claimed modified row's Resolution is NULL.
    EXPECT_FALSE(rows[0].value(u"r"_s).isValid());
    // SQL gives 1 for a true comparison: each row's key is the other's parent link.
    EXPECT_EQ(rows[0].value(u"linked"_s).toLongLong(), 1);
    // Fields have rows of their own (for the look-ups) but are never listed;
    // a field's parent is its base table.
    EXPECT_EQ(c.recordDump(u"SELECT FMP_ID_Parent FROM Original WHERE Category = 'Field' AND Name = 'Buyer'"_s)
                  .value(0)
                  .value(u"FMP_ID_Parent"_s)
                  .toString(),
        u"131"_s);
}

TEST(DiffComparator, FolderedCatalogRowsAndOrdinals)
{
    // Scripts and layouts in nested folders, between text and comments, and
    // the elements of the same names that are no catalog entries: a script
    // that a step calls and a layout that a button's step goes to.
    QTemporaryDir dir;
    // Without a valid temporary directory the file writes below would fail, so the test stops
    // here.
    ASSERT_TRUE(dir.isValid());
    const QByteArray report = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport link="Summary.xml" type="Report" version="21.0.1"><File name="Folders.fmp12">
<LayoutCatalog>
	<Layout id="1" name="Top"><Object key="1" type="Button"><Step enable="True" id="6" name="Go to Layout"><Layout id="2" name="Inner"/></Step></Object></Layout>
	<!-- a comment -->
	<Group name="Outer"><Layout id="3" name="In Outer"/>text<Group name="Nested"><Layout id="2" name="Inner"/></Group></Group>
	<Layout id="4" name="Last"/>
</LayoutCatalog>
<ScriptCatalog>
	<Script id="1" name="First"><StepList><Step enable="True" id="1" name="Perform Script"><Script id="2" name="Called"/></Step></StepList></Script>
	<Group id="10" name="Folder"><Script id="2" name="Called"><StepList/></Script><Group id="11" name="Sub"><Script id="3" name="Deep"><StepList/></Script></Group></Group>
	<Script id="4" name="After"><StepList/></Script>
</ScriptCatalog>
</File></FMPReport>
)xml";
    const QByteArray summary = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Summary" version="21.0.1"><File link=".//Folders_fmp12.xml" name="Folders.fmp12" path="/x/"/></FMPReport>
)xml";
    // Each QFile is destroyed at the end of its iteration, which closes and flushes it before
    // loadComparisonFiles reads the folder.
    for (const auto &[name, text] : { std::pair { u"Folders_fmp12.xml"_s, report }, { u"Summary.xml"_s, summary } }) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString error;
    const auto files = loadComparisonFiles(dir.filePath(u"Summary.xml"_s), &error);
    ASSERT_TRUE(files.has_value()) << error.toStdString();
    DiffComparator c;
    // The same files on both sides, so only the rows in the Original table matter here.
    c.arrayOriginalFiles = *files;
    c.arrayModifiedFiles = *files;
    c.diffFileArray = buildComparisonRows(*files, *files);
    c.diffSections = allDiffSections();
    c.diffMatch = DiffMatchType::nameOrID;
    ASSERT_TRUE(c.runComparison());
    QStringList rows;
    // Only catalog entries become rows. The Layout inside the button step and the Script inside
    // Perform Script add none.
    for (const SqlRow &row :
        c.recordDump(u"SELECT Category, Name, Ordinal FROM Original WHERE Category IN "
                     "('Layout', 'Script', 'ScriptGroup') ORDER BY Category, Ordinal, Name"_s)) {
        // Worked ordinal: Last is 3 because Top is 1 and the Outer group is 2, while the comment
        // and text between them do not count. Scripts run First 1, Folder 2, Called 3, Sub 4, Deep
        // 5, After 6.
        rows << row.value(u"Category"_s).toString() + u' ' + row.value(u"Name"_s).toString() + u' '
                + QString::number(row.value(u"Ordinal"_s).toLongLong());
    }
    // A layout's ordinal is its place among its element siblings; scripts
    // and folders are numbered through the catalog in document order.
    EXPECT_EQ(rows.join(u'\n').toStdString(),
        QStringList({ u"Layout In Outer 1"_s, u"Layout Inner 1"_s, u"Layout Top 1"_s, u"Layout Last 3"_s,
                        u"Script First 1"_s, u"Script Called 3"_s, u"Script Deep 5"_s, u"Script After 6"_s,
                        u"ScriptGroup Folder 2"_s, u"ScriptGroup Sub 4"_s })
            .join(u'\n')
            .toStdString());
}

TEST(DiffComparator, SectionsChooseCategories)
{
    // The fixture has no file option changes, so choosing only that section gives no rows.
    EXPECT_TRUE(compare(DiffMatchType::nameOrID, { DiffSection::fileOptions }).rows.isEmpty());
    // Value lists are passed first, yet layout rows come first, so row order does not follow the
    // order of the section list.
    EXPECT_EQ(joined(compare(DiffMatchType::nameOrID, { DiffSection::valueLists, DiffSection::layouts }).rows),
        u"Layout Delete Old Layout\nValueList Edit Sizes [1 \u279C 5] {id}\nValueList Add Colors"_s);
}

namespace {

// Spins the event loop until done(); the limit only guards against a hang.
template <typename F> bool processEventsUntil(F done)
{
    // The 60000 ms cap only stops a hang. Each processEvents call waits at most 10 ms.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Re-evaluated after the loop, so a completion that arrives on the last pass still counts.
    return done();
}

// Loads both sides afresh for each comparator and sets every input, ready for runComparison or
// DiffComparisonRun::start.
std::unique_ptr<DiffComparator> fixtureComparator()
{
    auto c = std::make_unique<DiffComparator>();
    c->arrayOriginalFiles = loadSide("original");
    c->arrayModifiedFiles = loadSide("modified");
    c->diffFileArray = buildComparisonRows(c->arrayOriginalFiles, c->arrayModifiedFiles);
    c->diffSections = allDiffSections();
    c->diffMatch = DiffMatchType::nameOrID;
    return c;
}

} // namespace

TEST(DiffComparisonRun, RunsOffTheMainThreadAndHandsOverOnIt)
{
    int progressCalls = 0;
    bool progressOnMain = true;
    int lastDone = 0, lastTotal = 0;
    bool completed = false;
    bool completionOnMain = false;
    std::shared_ptr<DiffComparator> result;
    // Takes ownership of the comparator and gets a progress callback and a completion callback.
    // The completion callback receives the comparator back as a shared_ptr.
    auto run = DiffComparisonRun::start(
        fixtureComparator(),
        [&](int done, int total, const QString &) {
            ++progressCalls;
            // Combined with &&, so a single off-thread progress call leaves this false.
            progressOnMain = progressOnMain && QThread::currentThread() == QCoreApplication::instance()->thread();
            lastDone = done;
            lastTotal = total;
        },
        [&](std::shared_ptr<DiffComparator> comparator) {
            completed = true;
            completionOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
            result = std::move(comparator);
        });
    ASSERT_TRUE(processEventsUntil([&] { return completed; }));
    // Delivers any events still queued after the completion callback before the checks read the
    // captured values.
    QCoreApplication::processEvents();
    EXPECT_TRUE(completionOnMain);
    ASSERT_TRUE(result);
    // Nine rows, the nameOrID sum: 1 field + 2 script + 1 layout + 3 function/graph + 2 value-list
    // rows.
    EXPECT_EQ(result->diffResultBrowserItems.size(), 9);
    EXPECT_GT(progressCalls, 0);
    EXPECT_TRUE(progressOnMain);
    // The last progress report shows all steps done.
    EXPECT_EQ(lastDone, lastTotal);
    // The database stays queryable after the hand-over.
    EXPECT_EQ(result->rowCount(DiffTable::Original), 24);
}

TEST(DiffComparisonRun, ACancelledRunHandsOverNothing)
{
    bool completed = false;
    // Starts non-null, so a null result afterwards shows that the callback ran and handed over
    // nothing.
    std::shared_ptr<DiffComparator> result = std::make_shared<DiffComparator>();
    // Passes nullptr for the progress callback.
    auto run = DiffComparisonRun::start(fixtureComparator(), nullptr, [&](std::shared_ptr<DiffComparator> comparator) {
        completed = true;
        result = std::move(comparator);
    });
    // Cancels straight after start; the completion callback still runs.
    run->cancel();
    ASSERT_TRUE(processEventsUntil([&] { return completed; }));
    EXPECT_FALSE(result);
    // Cancelled before it starts, the comparator itself stops at once.
    DiffRunControl control;
    control.cancelled = true;
    auto c = fixtureComparator();
    // A control already cancelled makes runComparison return false without producing rows.
    EXPECT_FALSE(c->runComparison(&control));
    EXPECT_TRUE(c->diffResultBrowserItems.isEmpty());
}

TEST(DiffComparator, AReportListedTwiceInASummaryIsComparedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(test::fixturePath(u"diff/original/Store_fmp12.xml"_s), dir.filePath(u"Store_fmp12.xml"_s)));
    QFile summary(dir.filePath(u"Summary.xml"_s));
    ASSERT_TRUE(summary.open(QIODevice::WriteOnly));
    // Two entries link the same report, once as .//Store_fmp12.xml and once as ./Store_fmp12.xml.
    summary.write("<FMPReport type=\"Summary\" version=\"20.3.1\">"
                  "<File name=\"Store.fmp12\" link=\".//Store_fmp12.xml\" path=\"/x/\"/>"
                  "<File name=\"Copy.fmp12\" link=\"./Store_fmp12.xml\" path=\"/x/\"/></FMPReport>");
    // Closed so the written summary is flushed before loadComparisonFiles reads it.
    summary.close();
    QString error;
    QStringList issues;
    const auto files = loadComparisonFiles(summary.fileName(), &error, &issues);
    ASSERT_TRUE(files) << error.toStdString();
    // Loaded once, under the first entry's name; the second entry becomes an issue line with the
    // cleaned path.
    ASSERT_EQ(files->size(), 1);
    EXPECT_EQ(files->first()->fileName, u"Store.fmp12"_s);
    EXPECT_EQ(issues,
        QStringList { u"Copy.fmp12 ISSUE: The summary lists the report of file 'Store.fmp12' a second time, as file "
                      "'Copy.fmp12'; the report is loaded once: "_s
            + QDir::cleanPath(dir.filePath(u"Store_fmp12.xml"_s)) });
}

TEST(DiffComparator, TheLoadsIssueLinesFollowTheSummary)
{
    // Four files not usable for different reasons, out of alphabetical
    // order; the lines keep the summary's order on every load. A summary
    // without database files is said.
    const QStringList openings { u"Zeta_fmp12.xml ISSUE: File could not be loaded"_s,
        u"Summary.xml ISSUE: File is a DDR summary"_s, u"Alpha.fmp12 ISSUE: File link leaves the summary's folder"_s,
        u"Beta_fmp12.xml ISSUE: File could not be loaded"_s };
    // Repeated ten times to show that the order of the issue lines holds on every load.
    for (int load = 0; load < 10; ++load) {
        QString error;
        QStringList issues;
        // Loading still succeeds even though every listed entry produces an issue.
        ASSERT_TRUE(loadComparisonFiles(test::fixturePath(u"probe/order/Summary.xml"_s), &error, &issues));
        ASSERT_EQ(issues.size(), openings.size()) << issues.join(u'\n').toStdString();
        // Compared by prefix, because each line carries more text after its opening.
        for (qsizetype i = 0; i < issues.size(); ++i)
            ASSERT_TRUE(issues.at(i).startsWith(openings.at(i))) << issues.at(i).toStdString();
    }
    const QString empty = test::fixturePath(u"probe/noreport/Summary.xml"_s);
    QStringList issues;
    // Passes nullptr for the error; the issue line holds the summary's full path.
    ASSERT_TRUE(loadComparisonFiles(empty, nullptr, &issues));
    EXPECT_EQ(issues, QStringList { u"Summary.xml ISSUE: The summary lists no database files: "_s + empty });
}

TEST(DiffComparator, RealExportsOfTwoVersions)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    // The Movies solution in FileMaker 13 and a later, much reduced version.
    QString error;
    const QString samples = test::ddrSamplesDir();
    // The original side is test_2 and the modified side is test_1. The two loads share one error
    // string, so the message shown is from whichever load wrote it last.
    const auto original = loadComparisonFiles(samples + u"/fmpvc/test_2/fmp_ddr/Summary.xml"_s, &error);
    const auto modified = loadComparisonFiles(samples + u"/fmpvc/test_1/fmp_ddr/Summary.xml"_s, &error);
    ASSERT_TRUE(original && modified) << error.toStdString();
    DiffComparator c;
    c.arrayOriginalFiles = *original;
    c.arrayModifiedFiles = *modified;
    c.diffFileArray = buildComparisonRows(*original, *modified);
    c.diffSections = allDiffSections();
    c.diffMatch = DiffMatchType::nameOrID;
    ASSERT_TRUE(c.runComparison());
    // Counts rows by section, then by change type, such as tally["Script"]["Delete"].
    QMap<QString, QMap<QString, int>> tally;
    QStringList renamed;
    for (const DiffBrowserItemPtr &item : std::as_const(c.diffResultBrowserItems)) {
        ++tally[item->section][changeTypeRawValue(item->type)];
        if (DiffBrowserItem::flagIsSet(item->deltaName))
            renamed << item->name;
    }
    // Counted by hand in the two reports: what the earlier version has and
    // the later one lacks, and the two elements kept under their ids.
    EXPECT_EQ(tally[u"Script"_s][u"Delete"_s], 12);
    EXPECT_EQ(tally[u"ScriptGroup"_s][u"Delete"_s], 9);
    EXPECT_EQ(tally[u"Layout"_s][u"Delete"_s], 2);
    EXPECT_EQ(tally[u"CustomMenu"_s][u"Delete"_s], 28);
    EXPECT_EQ(tally[u"ValueList"_s][u"Delete"_s], 4);
    EXPECT_EQ(tally[u"Account"_s][u"Delete"_s], 3);
    EXPECT_EQ(c.resolutionCount(DiffTable::Modified, MatchType::Created), 0);
    // Names appear in the order of the result rows.
    EXPECT_EQ(renamed, (QStringList { u"Roles \u279C Version Control"_s, u"Actor Listing \u279C New Script"_s }));
    // A comment added to the extended privilege, comments of fields.
    EXPECT_EQ(tally[u"ExtendedPrivilege"_s][u"Edit"_s], 1);
    EXPECT_EQ(tally[u"Table"_s][u"Edit"_s], 3);

    // Expanded, the extended privilege names its comment, the renamed script
    // its name, and the theme the default styles the later version lacks.
    DiffDetailProcessor processor;
    // Keyed as section, slash, row name, for example "Theme/Enlightened".
    QMap<QString, QStringList> details;
    for (const DiffBrowserItemPtr &item : std::as_const(c.diffResultBrowserItems)) {
        if (item->type != ChangeType::Edit)
            continue;
        for (const DiffBrowserItemPtr &detail : processor.changedElementItems(*item))
            details[item->section + u"/"_s + item->name] << detail->name;
    }
    EXPECT_EQ(details.value(u"ExtendedPrivilege/fmreauthenticate10"_s),
        QStringList { u"Attribute 'comment' changed from 'Require re-authentication after the specified minutes in "
                      "sleep/background.  Go only.' to 'Require re-authentication after the specified minutes in "
                      "sleep/background.'"_s });
    EXPECT_EQ(details.value(u"Script/Actor Listing \u279C New Script"_s),
        QStringList { u"Name Changed: Actor Listing \u279C New Script"_s });
    EXPECT_EQ(
        details.value(u"Theme/Enlightened"_s), QStringList { u"DefaultStyles: DefaultStyles missing from source"_s });
    EXPECT_EQ(details.value(u"ScriptGroup/Roles \u279C Version Control"_s),
        QStringList { u"Default case caught this.  Unhandled."_s });
}
