#include "common/testpaths.h"
#include "diff/comparisonfiles.h"
#include "diff/diffcomparator.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// A one-file report around the given catalog elements.
XMLFileDataPtr report(const QString &fileName, const QString &catalogs)
{
    const QString xml
        = u"<FMPReport type=\"Report\"><File name=\""_s + fileName + u"\">"_s + catalogs + u"</File></FMPReport>"_s;
    auto file = XMLFileData::create();
    file->fileName = fileName;
    XmlParseResult parsed = XmlDocument::parse(xml.toUtf8());
    EXPECT_TRUE(parsed.ok() && !parsed.recovered) << parsed.error.toStdString();
    file->xmlDocument = parsed.document;
    return file;
}

QStringList rowsOf(DiffComparator &c)
{
    QStringList rows;
    for (const DiffBrowserItemPtr &item : std::as_const(c.diffResultBrowserItems))
        rows << changeTypeRawValue(item->type) + u" "_s + item->name + u" "_s + item->id;
    return rows;
}

std::unique_ptr<DiffComparator> comparatorFor(const QString &original, const QString &modified, DiffMatchType match,
    QList<DiffSection> sections = allDiffSections())
{
    auto c = std::make_unique<DiffComparator>();
    c->arrayOriginalFiles = { report(u"F.fmp12"_s, original) };
    c->arrayModifiedFiles = { report(u"F.fmp12"_s, modified) };
    c->diffFileArray = buildComparisonRows(c->arrayOriginalFiles, c->arrayModifiedFiles);
    c->diffSections = sections;
    c->diffMatch = match;
    return c;
}

QString scripts(const QString &body) { return u"<ScriptCatalog>"_s + body + u"</ScriptCatalog>"_s; }

// The exact pairs in a comparator's tables, as "original row > modified row".
QStringList exactPairs(DiffComparator &c)
{
    QStringList pairs;
    for (const SqlRow &row : c.recordDump(u"SELECT o.rowid AS a, m.rowid AS b FROM Original o, Modified m WHERE "
                                          "o.K_ID = m.P_ID AND m.K_ID = o.P_ID AND o.Resolution = 'EXACT_MATCH' "
                                          "ORDER BY o.rowid"_s))
        pairs << row.value(u"a"_s).toString() + u" > "_s + row.value(u"b"_s).toString();
    return pairs;
}

// The texts of the rows that are not part of an exact pair, which the later
// passes and the result lists read: "table rowid: digest text".
QStringList textsBeyondExactPairs(DiffComparator &c)
{
    QStringList texts;
    for (const char *query :
        { "SELECT 'Original ' || rowid AS r, EntireHash AS h, EntireXML AS x FROM Original WHERE Resolution IS NOT "
          "'EXACT_MATCH' ORDER BY rowid",
            "SELECT 'Modified ' || rowid AS r, EntireHash AS h, EntireXML AS x FROM Modified WHERE P_ID NOT IN "
            "(SELECT K_ID FROM Original WHERE Resolution = 'EXACT_MATCH') ORDER BY rowid" }) {
        for (const SqlRow &row : c.recordDump(QString::fromLatin1(query)))
            texts << row.value(u"r"_s).toString() + u": "_s + row.value(u"h"_s).toString() + u" "_s
                    + row.value(u"x"_s).toString();
    }
    return texts;
}

QList<XmlDocument> documentsOf(const XMLFileDataList &files)
{
    QList<XmlDocument> documents;
    for (const XMLFileDataPtr &file : files)
        documents.append(*file->xmlDocument);
    return documents;
}

} // namespace

TEST(MatchPasses, AModifiedElementIsClaimedOnce)
{
    // Two originals of one name against one modified element of that name:
    // the first in catalog order takes it, the other is deleted, whatever
    // the database's plan.
    auto c = comparatorFor(
        scripts(u"<Script id=\"7\" name=\"Dup\"><A/></Script><Script id=\"8\" name=\"Dup\"><B/></Script>"_s),
        scripts(u"<Script id=\"9\" name=\"Dup\"><C/></Script>"_s), DiffMatchType::nameOnly);
    ASSERT_TRUE(c->runComparison());
    EXPECT_EQ(rowsOf(*c), (QStringList { u"Edit Dup 7 \u279C 9"_s, u"Delete Dup "_s }));
    EXPECT_EQ(c->resolutionCount(DiffTable::Original, MatchType::NameMatch), 1);
    EXPECT_EQ(c->resolutionCount(DiffTable::Modified, MatchType::Created), 0);
    const QList<SqlRow> deleted = c->recordDump(u"SELECT FMP_ID FROM Original WHERE Resolution = 'DELETED'"_s);
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted[0].value(u"FMP_ID"_s).toString(), u"8"_s);
}

TEST(MatchPasses, PairsStayWithinTheirFilePair)
{
    auto c = std::make_unique<DiffComparator>();
    const QString table = u"<BaseTableCatalog><BaseTable id=\"1\" name=\"T\"/></BaseTableCatalog>"_s;
    c->arrayOriginalFiles = { report(u"A.fmp12"_s, table) };
    c->arrayModifiedFiles = { report(u"B.fmp12"_s, table) };
    // Differently named files are not paired: the original's element is
    // deleted, the modified one created under the row ("<No Match>", B).
    c->diffFileArray = buildComparisonRows(c->arrayOriginalFiles, c->arrayModifiedFiles);
    c->diffSections = { DiffSection::tablesFields };
    c->diffMatch = DiffMatchType::nameOrID;
    ASSERT_TRUE(c->runComparison());
    EXPECT_EQ(rowsOf(*c), (QStringList { u"Delete T "_s, u"Add T "_s }));
    EXPECT_EQ(c->diffResultBrowserItems[1]->fileName, u"<No Match>"_s);
    // Re-paired under different names, the created row's element is found in
    // the modified file.
    auto repaired = std::make_unique<DiffComparator>();
    repaired->arrayOriginalFiles = { report(u"A.fmp12"_s, u""_s) };
    repaired->arrayModifiedFiles = { report(u"B.fmp12"_s, table) };
    repaired->diffFileArray = { DiffComparisonItem(u"A.fmp12"_s, u"B.fmp12"_s) };
    repaired->diffSections = { DiffSection::tablesFields };
    ASSERT_TRUE(repaired->runComparison());
    ASSERT_EQ(repaired->diffResultBrowserItems.size(), 1);
    EXPECT_EQ(repaired->diffResultBrowserItems[0]->fileName, u"A.fmp12"_s);
    EXPECT_FALSE(repaired->diffResultBrowserItems[0]->xmlNodeOrig.isNull());
}

TEST(MatchPasses, EqualElementsPairExactlyInCatalogOrderAcrossTheFilesOfAPair)
{
    // Which exact partner an original gets: equal copies are taken one each,
    // in catalog order; an original file compared with two modified files
    // takes the lowest position of either, then the copy read first,
    // whatever the order of the pairs. Shown by the partners' files and
    // positions.
    const QString twice = u"<BaseTableCatalog><BaseTable id=\"1\" name=\"T\"/><BaseTable id=\"1\" name=\"T\"/>"
                          "<BaseTable id=\"2\" name=\"U\"/></BaseTableCatalog>"_s;
    const QString once = u"<BaseTableCatalog><BaseTable id=\"2\" name=\"U\"/><BaseTable id=\"1\" name=\"T\"/>"
                         "</BaseTableCatalog>"_s;
    auto c = std::make_unique<DiffComparator>();
    c->arrayOriginalFiles = { report(u"A.fmp12"_s, twice) };
    c->arrayModifiedFiles = { report(u"B.fmp12"_s, once), report(u"C.fmp12"_s, once) };
    c->diffFileArray
        = { DiffComparisonItem(u"A.fmp12"_s, u"C.fmp12"_s), DiffComparisonItem(u"A.fmp12"_s, u"B.fmp12"_s) };
    c->diffSections = { DiffSection::tablesFields };
    c->diffMatch = DiffMatchType::nameOrID;
    ASSERT_TRUE(c->runComparison());
    QStringList pairs;
    for (const SqlRow &row : c->recordDump(
             u"SELECT Original.rowid AS o, Original.Resolution AS r, Modified.SourceFile AS f, Modified.Ordinal AS n "
             "FROM Original, Modified WHERE Original.K_ID = Modified.P_ID AND Modified.K_ID = Original.P_ID "
             "ORDER BY Original.rowid"_s))
        pairs << row.value(u"o"_s).toString() + u" "_s + row.value(u"r"_s).toString() + u" "_s
                + row.value(u"f"_s).toString() + u" "_s + row.value(u"n"_s).toString();
    // The first T claims the lower position (B's and C's T are both second;
    // B was read first), the second T the other file's; U stays in B.
    EXPECT_EQ(pairs,
        (QStringList { u"1 EXACT_MATCH B.fmp12 2"_s, u"2 EXACT_MATCH C.fmp12 2"_s, u"3 EXACT_MATCH B.fmp12 1"_s }));
    EXPECT_EQ(c->resolutionCount(DiffTable::Modified, MatchType::Created), 1);
}

TEST(MatchPasses, RelationshipsPairOnlyWithRelationships)
{
    // A table occurrence and a relationship share id and name: they never pair.
    const QString original = u"<RelationshipGraph><TableList><Table id=\"1\" name=\"X\"/></TableList><RelationshipList>"
                             "<Relationship id=\"1\"><LeftTable name=\"X\"/><RightTable name=\"Y\"/></Relationship>"
                             "</RelationshipList></RelationshipGraph>"_s;
    const QString modified = u"<RelationshipGraph><TableList><Table id=\"1\" name=\"X\"/></TableList><RelationshipList>"
                             "<Relationship id=\"2\"><LeftTable name=\"Y\"/><RightTable name=\"X\"/></Relationship>"
                             "</RelationshipList></RelationshipGraph>"_s;
    auto c = comparatorFor(original, modified, DiffMatchType::nameOrID, { DiffSection::relationshipGraph });
    ASSERT_TRUE(c->runComparison());
    // Swapped sides under a new id: a name pair.
    EXPECT_EQ(rowsOf(*c), (QStringList { u"Edit X \u279C Y 1 \u279C 2"_s }));
}

TEST(MatchPasses, EveryPassUsesAnIndex)
{
    DiffComparator c;
    c.createSchema();
    c.createIndexes();
    QStringList statements = DiffComparator::matchPassStatements();
    // The result lists and the partner look-ups of the remapping.
    statements
        << u"SELECT Name, FMP_ID, SourceFile FROM Original WHERE Resolution = ? AND Category = ? ORDER BY rowid;"_s
        << u"SELECT Modified.Name FROM Modified,FileMap WHERE Resolution = ? AND Category = ? AND "
           "FileMap.ModifiedFile = Modified.SourceFile ORDER BY Modified.rowid, FileMap.rowid;"_s
        << u"SELECT Modified.Name FROM Original,Modified WHERE Original.K_ID = Modified.P_ID AND "
           "Original.Resolution = ? AND Original.Category = ? ORDER BY Original.rowid;"_s
        << u"SELECT Modified.Name FROM Original,Modified WHERE Original.K_ID = Modified.P_ID AND "
           "Original.FMP_ID = ? AND Original.Name = ? AND Original.SourceFile=? AND Original.Category=? AND "
           "Original.FMP_ID_Parent = ? ORDER BY Original.rowid LIMIT 1;"_s
        << u"SELECT Modified.Name FROM Original,Modified WHERE Original.K_ID = Modified.P_ID AND "
           "Original.Name = ? AND Original.SourceFile=? AND Original.Category=? ORDER BY Original.rowid LIMIT 1;"_s;
    for (const QString &statement : std::as_const(statements)) {
        SCOPED_TRACE(statement.toStdString());
        QStringList plan;
        for (const SqlRow &row : c.recordDump(u"EXPLAIN QUERY PLAN "_s + statement, SqlValues(7)))
            plan << row.value(u"detail"_s).toString();
        ASSERT_FALSE(plan.isEmpty());
        // No element table is read whole.
        for (const QString &step : std::as_const(plan)) {
            EXPECT_FALSE(step.startsWith(u"SCAN Original"_s) || step.startsWith(u"SCAN Modified"_s)
                || step.startsWith(u"SCAN m"_s))
                << step.toStdString();
        }
        EXPECT_TRUE(plan.join(u'\n').contains(u"USING INDEX"_s) || plan.join(u'\n').contains(u"USING COVERING INDEX"_s)
            || plan.join(u'\n').contains(u"PRIMARY KEY"_s))
            << plan.join(u'\n').toStdString();
    }
}

TEST(MatchPasses, ADatabaseThatDidNotOpenFailsTheRun)
{
    // The run ends as failed and says why; no step crashes on the missing
    // database, and nothing is listed as deleted or created.
    DiffComparator c(DiffDatabase::Mode::Closed);
    c.arrayOriginalFiles = { report(u"F.fmp12"_s, scripts(u"<Script id=\"1\" name=\"S\"/>"_s)) };
    c.arrayModifiedFiles = c.arrayOriginalFiles;
    c.diffFileArray = buildComparisonRows(c.arrayOriginalFiles, c.arrayModifiedFiles);
    c.diffSections = allDiffSections();
    c.diffMatch = DiffMatchType::nameOrID;
    EXPECT_FALSE(c.runComparison());
    EXPECT_EQ(c.runOutcome, DiffRunOutcome::Failed);
    EXPECT_EQ(c.runFailure.toStdString(),
        "The comparison failed while creating the comparison database: the comparison database could not be opened.");
    EXPECT_TRUE(c.diffResultBrowserItems.isEmpty());
    EXPECT_EQ(c.rowCount(DiffTable::Original), -1);
    EXPECT_TRUE(c.tableNames().isEmpty());
    EXPECT_TRUE(c.recordDump(u"SELECT 1"_s).isEmpty());
    // An open database answers a failing statement with no rows as well.
    DiffComparator open;
    EXPECT_EQ(open.rowCount(DiffTable::Original), -1);
    EXPECT_TRUE(open.recordDump(u"not sql"_s).isEmpty());
}

TEST(MatchPasses, AStatementThatFailsDuringTheRunFailsItAndSaysWhat)
{
    // At a stage of the run a statement is made to fail; before, the run
    // went on and the lost rows showed as deleted or created elements.
    struct Case {
        const char *name;
        QString stage; // the progress step after which the fault is planted
        QString fault;
        QStringList said;
    };
    const QList<Case> cases {
        { "an element that cannot be stored", u"Reading Original"_s,
            u"CREATE TEMP TRIGGER refuse BEFORE INSERT ON Modified BEGIN SELECT RAISE(ABORT, 'no room'); END;"_s,
            { u"The comparison failed while storing the elements: Script 'S' of file 'F.fmp12' could not be "
              "stored in table Modified"_s,
                u"no room"_s } },
        { "a pass that cannot pair", u"Matching"_s,
            u"CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Original BEGIN SELECT RAISE(ABORT, 'no pairing'); END;"_s,
            { u"The comparison failed while pairing the elements: no pairing"_s } },
        { "a result list that cannot be read", u"Marking"_s, u"DROP TABLE FileMap;"_s,
            { u"The comparison failed while listing the ScriptGroup results: no such table: FileMap"_s } },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        auto c = comparatorFor(scripts(u"<Script id=\"1\" name=\"S\"><A/></Script>"_s),
            scripts(u"<Script id=\"1\" name=\"S\"><B/></Script><Script id=\"2\" name=\"T\"/>"_s),
            DiffMatchType::nameOrID, { DiffSection::scripts });
        DiffRunControl control;
        DiffComparator *comparator = c.get();
        control.progress = [&](int, int, const QString &stage) {
            if (stage == test.stage)
                comparator->recordDump(test.fault);
        };
        EXPECT_FALSE(c->runComparison(&control));
        EXPECT_EQ(c->runOutcome, DiffRunOutcome::Failed);
        for (const QString &part : test.said)
            EXPECT_TRUE(c->runFailure.contains(part)) << c->runFailure.toStdString();
        EXPECT_TRUE(c->diffResultBrowserItems.isEmpty());
    }
}

TEST(MatchPasses, APairWithoutOneOfItsReportsIsSaidAndListsNothing)
{
    // Either side unusable: its partner's elements are not listed as
    // deleted or created, an issue line names the file and the reason the
    // load gave, and the pair is marked. The other pair is compared as usual.
    struct Case {
        bool originalMissing;
        QString loadReason;
        QString said;
    };
    const Case cases[] = {
        { false, {}, u"could not be read"_s },
        { true, {}, u"could not be read"_s },
        { false, u"File is a DDR summary, not a report of a database file"_s,
            u"could not be used: File is a DDR summary, not a report of a database file"_s },
        { true, u"File link leaves the summary's folder and was not read"_s,
            u"could not be used: File link leaves the summary's folder and was not read"_s },
    };
    for (const auto &[originalMissing, loadReason, said] : cases) {
        SCOPED_TRACE((originalMissing ? "original " : "modified ") + loadReason.toStdString());
        DiffComparator c;
        auto unreadable = XMLFileData::create();
        unreadable->fileName = u"F.fmp12"_s;
        if (!loadReason.isEmpty())
            c.loadReasons.insert(unreadable.get(), loadReason);
        const XMLFileDataPtr readable
            = report(u"F.fmp12"_s, scripts(u"<Script id=\"1\" name=\"S\"/><Script id=\"2\" name=\"T\"/>"_s));
        c.arrayOriginalFiles = { originalMissing ? unreadable : readable,
            report(u"G.fmp12"_s, scripts(u"<Script id=\"1\" name=\"Old\"/>"_s)) };
        c.arrayModifiedFiles = { originalMissing ? readable : unreadable,
            report(u"G.fmp12"_s, scripts(u"<Script id=\"7\" name=\"New\"/>"_s)) };
        c.diffFileArray = buildComparisonRows(c.arrayOriginalFiles, c.arrayModifiedFiles);
        c.diffSections = allDiffSections();
        c.diffMatch = DiffMatchType::nameOrID;
        ASSERT_TRUE(c.runComparison());
        EXPECT_EQ(c.runOutcome, DiffRunOutcome::Done);
        EXPECT_EQ(c.runIssues,
            QStringList { u"F.fmp12 ISSUE: The "_s + (originalMissing ? u"original"_s : u"modified"_s)
                + u" report of file 'F.fmp12' "_s + said + u"; the file pair was not compared."_s });
        QStringList compared;
        for (const DiffComparisonItem &pair : std::as_const(c.diffFileArray))
            compared << pair.nameOriginal + (pair.notCompared ? u" not compared"_s : u" compared"_s);
        EXPECT_EQ(compared, (QStringList { u"F.fmp12 not compared"_s, u"G.fmp12 compared"_s }));
        EXPECT_EQ(rowsOf(c), (QStringList { u"Delete Old "_s, u"Add New "_s }));
    }
}

TEST(MatchPasses, TheSameSummaryOnBothSidesIsSaidAndLeavesTheRunWhole)
{
    // The summary reached by two spellings of its path: every file is
    // compared with itself, which is said; different summaries whose files
    // differ in nothing say that.
    const QString summary = test::fixturePath(u"probe/whole/Summary.xml"_s);
    const QString sameSummary = test::fixturePath(u"probe/whole/../whole/./Summary.xml"_s);
    for (const auto &[modifiedPath, notes] : { std::pair { sameSummary, QStringList { sameSummaryText() } },
             std::pair { test::fixturePath(u"probe/missing/Summary.xml"_s), QStringList { noDifferencesText() } } }) {
        SCOPED_TRACE(modifiedPath.toStdString());
        DiffComparator c;
        const XMLFileDataPtr shop = report(u"Shop.fmp12"_s, scripts(u"<Script id=\"1\" name=\"S\"/>"_s));
        c.arrayOriginalFiles = { shop };
        c.arrayModifiedFiles = { shop };
        c.diffFileArray = buildComparisonRows(c.arrayOriginalFiles, c.arrayModifiedFiles);
        c.diffSections = allDiffSections();
        c.diffMatch = DiffMatchType::nameOrID;
        c.originalSummaryPath = summary;
        c.modifiedSummaryPath = modifiedPath;
        ASSERT_TRUE(c.runComparison());
        EXPECT_EQ(c.runNotes, notes);
        EXPECT_TRUE(c.runIssues.isEmpty());
        EXPECT_TRUE(rowsOf(c).isEmpty());
    }
}

TEST(MatchPasses, ExactPairsStoredWithTheRowsAreTheExactLookUpsPairs)
{
    // A run pairs equal elements before storing them; the pass's look-up
    // statement, run over the stored rows step by step, must find the same
    // pairs: equal copies, folders, fields of two tables, relationships with
    // their sides crossed, files paired under other names. Every other row
    // keeps its text and digest, as the steps store them.
    struct Case {
        const char *name;
        XMLFileDataList original;
        XMLFileDataList modified;
        QList<DiffComparisonItem> pairs; // none: by file name
    };
    const QString tables = u"<BaseTableCatalog><BaseTable id=\"1\" name=\"T\"><FieldCatalog><Field id=\"1\" "
                           "name=\"F\"/></FieldCatalog></BaseTable><BaseTable id=\"2\" name=\"U\"><FieldCatalog>"
                           "<Field id=\"1\" name=\"F\"/><Field id=\"1\" name=\"F\"/></FieldCatalog></BaseTable>"
                           "</BaseTableCatalog>"_s;
    const QString tablesLater = u"<BaseTableCatalog><BaseTable id=\"2\" name=\"U\"><FieldCatalog><Field id=\"1\" "
                                "name=\"F\"/></FieldCatalog></BaseTable><BaseTable id=\"1\" name=\"T\"><FieldCatalog>"
                                "<Field id=\"1\" name=\"F\"/><Field id=\"1\" name=\"F\"/></FieldCatalog>"
                                "</BaseTable></BaseTableCatalog>"_s;
    const QString folders = scripts(u"<Script id=\"1\" name=\"S\"/><Group id=\"2\" name=\"G\"><Script id=\"1\" "
                                    "name=\"S\"/><Group id=\"3\" name=\"H\"/></Group><Script id=\"1\" name=\"S\"/>"_s);
    const QString foldersLater = scripts(u"<Group id=\"2\" name=\"G\"><Script id=\"1\" name=\"S\"/><Group id=\"3\" "
                                         "name=\"H\"/></Group><Script id=\"1\" name=\"S\"/>"_s);
    const auto relationship = [](const char *left, const char *right) -> QString {
        return u"<Relationship id=\"4\"><LeftTable name=\""_s + QLatin1String(left) + u"\"/><RightTable name=\""_s
            + QLatin1String(right) + u"\"/></Relationship>"_s;
    };
    const QString graph = u"<RelationshipGraph><TableList><Table id=\"1\" name=\"X\"/></TableList><RelationshipList>"_s
        + relationship("X", "Y") + relationship("X", "Y") + relationship("Y", "X")
        + u"</RelationshipList></RelationshipGraph>"_s;
    const QString graphLater = u"<RelationshipGraph><RelationshipList>"_s + relationship("Y", "X")
        + relationship("X", "Y")
        + u"</RelationshipList><TableList><Table id=\"1\" name=\"X\"/></TableList></RelationshipGraph>"_s;
    const auto fixture = [](const char *side) {
        return loadComparisonFiles(test::fixturePath(u"diff/"_s + QLatin1String(side) + u"/Summary.xml"_s))
            .value_or(XMLFileDataList());
    };
    const QList<Case> cases {
        { "copies in two modified files", { report(u"A.fmp12"_s, tables) },
            { report(u"B.fmp12"_s, tablesLater), report(u"C.fmp12"_s, tables) },
            { DiffComparisonItem(u"A.fmp12"_s, u"C.fmp12"_s), DiffComparisonItem(u"A.fmp12"_s, u"B.fmp12"_s) } },
        { "folders and relationships", { report(u"F.fmp12"_s, folders + graph) },
            { report(u"F.fmp12"_s, foldersLater + graphLater) }, {} },
        { "two files, one renamed", { report(u"F.fmp12"_s, tables), report(u"G.fmp12"_s, folders) },
            { report(u"F.fmp12"_s, folders), report(u"H.fmp12"_s, foldersLater + tables) },
            { DiffComparisonItem(u"F.fmp12"_s, u"F.fmp12"_s), DiffComparisonItem(u"G.fmp12"_s, u"H.fmp12"_s) } },
        { "the fixture pair", fixture("original"), fixture("modified"), {} },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_FALSE(test.original.isEmpty() || test.modified.isEmpty());
        const auto prepared = [&test](DiffComparator &c) {
            c.arrayOriginalFiles = test.original;
            c.arrayModifiedFiles = test.modified;
            c.diffFileArray = test.pairs.isEmpty() ? buildComparisonRows(test.original, test.modified) : test.pairs;
            c.diffSections = allDiffSections();
            c.diffMatch = DiffMatchType::nameOrID;
        };
        DiffComparator run;
        prepared(run);
        ASSERT_TRUE(run.runComparison());
        DiffComparator steps;
        prepared(steps);
        steps.createSchema();
        steps.fillFileMap();
        steps.extractElements(documentsOf(test.original), DiffTable::Original);
        steps.extractElements(documentsOf(test.modified), DiffTable::Modified);
        steps.createIndexes();
        steps.matchExact();
        const QString pairs = exactPairs(run).join(u", "_s);
        EXPECT_FALSE(pairs.isEmpty());
        EXPECT_EQ(pairs.toStdString(), exactPairs(steps).join(u", "_s).toStdString());
        EXPECT_EQ(run.pairedRowCount(DiffTable::Modified), run.pairedRowCount(DiffTable::Original));
        const QStringList texts = textsBeyondExactPairs(run);
        EXPECT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.join(u'\n').toStdString(), textsBeyondExactPairs(steps).join(u'\n').toStdString());
    }
}
