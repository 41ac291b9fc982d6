/*
 * Tests the fixed child lists that QueryController::batchChildrenForXMLQuery returns: the 36 rows
 * under a file, the 34 rows for all files under aggregates, and the short lists under element
 * kinds. File rows are matched against kFileRows by title and by code name, and expectFileRowItem
 * checks each row's node, controller link, leaf flag and pulled flag. A row turns into its _Grey
 * code when the report lacks that catalog, while the Top Call Stats row depends on whether a log
 * is set on the controller's provider. Most tests use fixtures; the sample test walks every DDR
 * sample summary.
 */
#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "model/xpathhelpers.h"
#include "topcallstats/topcallstatsparse.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QDirIterator>
#include <QtCore/QSet>

#include <gtest/gtest.h>

using namespace vantrel;
using Q = XMLQueryType;
using namespace Qt::StringLiterals;

namespace {

// The function-local static loads the allfiles fixture once and shares that controller with every
// caller. The Top Call Stats test loads its own copy, so the log it sets never reaches this shared
// one.
QueryControllerPtr allFilesController()
{
    static const QueryControllerPtr controller
        = test::loadDDRIntoController(test::fixturePath(QStringLiteral("allfiles/Summary.xml")));
    return controller;
}

// Gives the named file's root element, or a null node when the controller has no such file or the
// file has no parsed document.
XmlNode fileNode(const QueryControllerPtr &controller, const QString &fileName)
{
    const XMLFileDataPtr file = controller->fileDataForName(fileName);
    return file && file->xmlDocument ? file->xmlDocument->rootElement() : XmlNode();
}

// One row of the file list: its title, the code expected when every catalog is present, and the
// code expected from Small.fmp12 of the allfiles fixture.
struct FileRowCase {
    const char *name;
    Q code;
    Q codeWithoutCatalogs; // in a report that has only empty table and layout catalogs
};

// The file list in its order; the third column is what Small.fmp12 of the
// allfiles fixture shows, whose report has only empty BaseTableCatalog and
// LayoutCatalog elements.
const FileRowCase kFileRows[] = {
    { "Tables", Q::tables, Q::tables },
    { "Fields (flat)", Q::fieldsFlat, Q::fieldsFlat },
    { "Serialized Fields (flat)", Q::serializedFields, Q::serializedFields },
    { "Layouts and Folders", Q::layouts, Q::layouts },
    { "Layouts (flat)", Q::layoutsFlat, Q::layoutsFlat },
    { "Scripts and Groups", Q::scripts, Q::scripts_Grey },
    { "Scripts (flat)", Q::scriptsFlat, Q::scriptsFlat_Grey },
    { "Steps (flat)", Q::stepsFlat, Q::stepsFlat_Grey },
    { "Standard Script Steps", Q::standardSteps, Q::standardSteps },
    { "Plugin Script Steps", Q::pluginScriptSteps, Q::pluginScriptSteps },
    { "Standard Functions", Q::standardFunctions, Q::standardFunctions },
    { "Custom Functions", Q::customFunctions, Q::customFunctions_Grey },
    { "Plugin Functions", Q::pluginFunctions, Q::pluginFunctions },
    { "Global Variables", Q::globalVariables, Q::globalVariables },
    { "Relationships", Q::relationships, Q::relationships_Grey },
    { "Predicates", Q::predicates, Q::relationships_Grey },
    { "Table Occurrences", Q::tableOccurrences, Q::tableOccurrences_Grey },
    { "External Data Sources", Q::fileReferences, Q::fileReferences_Grey },
    { "Accounts", Q::accounts, Q::accounts_Grey },
    { "Privilege Sets", Q::privilegeSets, Q::privilegeSets_Grey },
    { "Extended Privileges", Q::extendedPrivileges, Q::extendedPrivileges_Grey },
    { "Custom Menu Sets", Q::customMenuSets, Q::customMenuSets_Grey },
    { "Custom Menus", Q::customMenus, Q::customMenus_Grey },
    { "Custom Menu Items", Q::customMenuItems, Q::customMenuItems_Grey },
    { "Value Lists", Q::valueLists, Q::valueLists_Grey },
    { "File Access", Q::authorizedFileAccess, Q::authorizedFileAccess_Grey },
    { "Themes", Q::themes, Q::themes_Grey },
    { "Text Search", Q::freeformTextSearch, Q::freeformTextSearch },
    { "___Slower Queries___", Q::comment, Q::comment },
    { "Unreferenced Objects (Slow)", Q::unreferencedObjects, Q::unreferencedObjects },
    { "Indirection Sources (Slow)", Q::indirectionSources, Q::indirectionSources },
    { "Broken References (Slow)", Q::brokenReferences, Q::brokenReferences },
    { "Calculations (flat)(Slow)", Q::calculations, Q::calculations },
    { "Layout Objects (flat)(Slow)", Q::layoutObjectsFlat, Q::layoutObjectsFlat },
    // Without a loaded TopCallStats log this row is greyed in every file.
    { "Top Call Stats Log (Slow)", Q::topCallStatsLog_Grey, Q::topCallStatsLog_Grey },
    { "Report Card (Slow)", Q::reportCard, Q::reportCard },
};

// The row of that name; a failure (and an empty item) when there is none.
BrowserItemPtr rowNamed(const BrowserItemList &items, const QString &name)
{
    // Returns the first row whose title matches exactly.
    for (const BrowserItemPtr &item : items) {
        if (item->name == name)
            return item;
    }
    // ADD_FAILURE records a non-fatal failure and lets the test go on, so callers still get a
    // default item whose fields they can read.
    ADD_FAILURE() << "no row named " << name.toStdString();
    return BrowserItem::create();
}

// A kind counts as greyed by the _Grey suffix of its code name.
bool isGreyKind(Q code) { return queryTypeName(code).endsWith(QStringLiteral("_Grey")); }

// Checks the fields every file-list item must have, whatever its code.
void expectFileRowItem(const BrowserItemPtr &item, const XmlNode &node, const QueryControllerPtr &controller)
{
    // Labels every failure with the row's title.
    const std::string where = item->name.toStdString();
    // The separator row is a leaf with no node, no live controller link and no children.
    if (item->code == Q::comment) {
        EXPECT_TRUE(item->isLeaf) << where;
        EXPECT_TRUE(item->xmlNode.isNull()) << where;
        EXPECT_TRUE(item->queryController.expired()) << where;
        EXPECT_TRUE(item->children.isEmpty()) << where;
    } else if (item->code == Q::topCallStatsLog_Grey) {
        EXPECT_TRUE(item->xmlNode.isNull()) << where;
        EXPECT_TRUE(item->queryController.expired()) << where;
        EXPECT_TRUE(item->detailsPulled) << where;
    } else {
        EXPECT_EQ(item->xmlNode, node) << where;
        EXPECT_EQ(item->queryController.lock(), controller) << where;
        EXPECT_FALSE(item->isLeaf) << where;
        // A greyed item counts as pulled so the window never asks for its
        // children; every other item is pulled on demand.
        EXPECT_EQ(item->detailsPulled, isGreyKind(item->code)) << where;
        EXPECT_TRUE(item->children.isEmpty()) << where;
    }
}

} // namespace

TEST(FixedLists, FileListOfAFileWithEveryCatalog)
{
    auto controller = test::loadDDRIntoController(test::sampleSummaryPath());
    const XmlNode node = fileNode(controller, QStringLiteral("Orders.fmp12"));
    ASSERT_FALSE(node.isNull());

    const BrowserItemList items = controller->batchChildrenForXMLQuery(Q::file, node);
    // The counts must match before the loop, so that kFileRows[i] stays in range.
    ASSERT_EQ(items.size(), qsizetype(std::size(kFileRows)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->name, QString::fromUtf8(kFileRows[i].name));
        // Compares code names rather than codes, so a mismatch prints readable names.
        EXPECT_EQ(queryTypeName(items[i]->code), queryTypeName(kFileRows[i].code));
        expectFileRowItem(items[i], node, controller);
    }
}

// Small.fmp12 has only empty BaseTableCatalog and LayoutCatalog elements. The rows for tables,
// fields and layouts still keep their plain codes, while most of the other catalog rows turn grey.
TEST(FixedLists, FileListGreysTheCatalogsAReportLacks)
{
    auto controller = allFilesController();
    // Any node of the report serves as context: the catalog paths are absolute.
    const XmlNode root = fileNode(controller, QStringLiteral("Small.fmp12"));
    ASSERT_FALSE(root.isNull());
    // Three contexts are used: the file's root element, the document node and a LayoutCatalog
    // element. Each must give the same codes, and each row must carry that exact node.
    for (const XmlNode &node :
        { root, root.document().node(), xpathFirstNode(root, "/FMPReport/File/LayoutCatalog") }) {
        ASSERT_FALSE(node.isNull());
        const BrowserItemList items = controller->batchChildrenForXMLQuery(Q::file, node);
        ASSERT_EQ(items.size(), qsizetype(std::size(kFileRows)));
        for (qsizetype i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(items[i]->name, QString::fromUtf8(kFileRows[i].name));
            EXPECT_EQ(queryTypeName(items[i]->code), queryTypeName(kFileRows[i].codeWithoutCatalogs));
            expectFileRowItem(items[i], node, controller);
        }
    }
}

// Once a log with one parsed line is set on the provider, the Top Call Stats row of both files has
// the plain code, carries the file's node and the controller, and is not yet pulled.
TEST(FixedLists, TopCallStatsRowFollowsTheLogNotTheFile)
{
    auto controller = test::loadDDRIntoController(test::fixturePath(QStringLiteral("allfiles/Summary.xml")));
    TopCallStatsLog log;
    log.store = std::make_shared<TopCallStatsLineStore>();
    // A header line followed by one tab-separated data row.
    log.lines = parseTopCallStatsRows({ u"a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl"_s,
                                          u"2024-05-06 10:00:00.000 +0000\t0\t1\t1\tQuery\tOrders::Table(1)\t0\t0\t1\t0\t0\t"
                                          "Client (host) [10.0.0.1]"_s },
        *log.store);
    // If parsing gave no line, the loop below would be checking an empty log rather than a loaded
    // one.
    ASSERT_EQ(log.lines.size(), 1);
    controller->topCallStatsProvider().setLog(std::move(log));
    for (const QString &fileName : { QStringLiteral("Big.fmp12"), QStringLiteral("Small.fmp12") }) {
        const XmlNode node = fileNode(controller, fileName);
        const BrowserItemList items = controller->batchChildrenForXMLQuery(Q::file, node);
        // 36 rows, the same number as in kFileRows.
        ASSERT_EQ(items.size(), 36);
        const BrowserItemPtr row = rowNamed(items, u"Top Call Stats Log (Slow)"_s);
        EXPECT_EQ(row->code, Q::topCallStatsLog);
        EXPECT_EQ(row->xmlNode, node);
        EXPECT_EQ(row->queryController.lock(), controller);
        EXPECT_FALSE(row->detailsPulled);
    }
}

TEST(FixedLists, AllFilesListHasThirtyFourEntriesNoneGreyed)
{
    // The list for all files is the list of one file without its two
    // hierarchies (layouts with folders, scripts with groups): every other
    // entry in the same order, under the same name, as its kind across all
    // files; the separator stays a separator.
    // (A file with every catalog, so that no entry is greyed.)
    const QueryControllerPtr withEveryCatalog = test::loadDDRIntoController(test::sampleSummaryPath());
    // The expected aggregate list is derived from the file list of Orders.fmp12.
    const XmlNode ordersFile = fileNode(withEveryCatalog, QStringLiteral("Orders.fmp12"));
    struct Expected {
        QString name;
        Q code;
    };
    QList<Expected> expected;
    for (const BrowserItemPtr &row : withEveryCatalog->batchChildrenForXMLQuery(Q::file, ordersFile)) {
        if (row->code == Q::layouts || row->code == Q::scripts)
            continue;
        if (row->code == Q::comment) {
            expected.append({ row->name, Q::comment });
            continue;
        }
        // Without a log the file's Top Call Stats row is greyed; the row for
        // all files never is.
        QString kind = queryTypeName(row->code);
        // Dropping _Grey and appending _AGGREGATE maps each file code to its counterpart across
        // all files. The greyed Top Call Stats row, for example, loses its suffix before
        // _AGGREGATE is added.
        kind.remove(QStringLiteral("_Grey"));
        const std::optional<Q> across = queryTypeFromName(kind + QStringLiteral("_AGGREGATE"));
        // Stops at the first file row whose code has no counterpart across all files.
        ASSERT_TRUE(across.has_value()) << row->name.toStdString();
        expected.append({ row->name, *across });
    }
    // 36 file rows minus the two hierarchies leaves 34.
    ASSERT_EQ(expected.size(), 34);

    // A fresh controller with no files and no log: the list does not depend
    // on what is loaded.
    auto controller = QueryController::create();
    // A null node; the list is built without any file context.
    const BrowserItemList items = controller->batchChildrenForXMLQuery(Q::aggregates, XmlNode());

    ASSERT_EQ(items.size(), expected.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->name, expected[i].name);
        EXPECT_EQ(queryTypeName(items[i]->code), queryTypeName(expected[i].code));
        EXPECT_TRUE(items[i]->xmlNode.isNull());
        EXPECT_FALSE(items[i]->detailsPulled);
        // The separator has no controller link; every other entry links the new controller.
        EXPECT_EQ(items[i]->queryController.lock(), items[i]->code == Q::comment ? nullptr : controller);
    }
    EXPECT_TRUE(rowNamed(items, u"___Slower Queries___"_s)->isLeaf);

    // A node passed in is handed on to every entry but the separator.
    const XmlNode node = fileNode(allFilesController(), QStringLiteral("Big.fmp12"));
    for (const BrowserItemPtr &item : controller->batchChildrenForXMLQuery(Q::aggregates, node))
        EXPECT_EQ(item->xmlNode, item->code == Q::comment ? XmlNode() : node) << item->name.toStdString();
}

// The file list needs an element: a null node gives an empty list.
TEST(FixedLists, FileRequestWithoutElementGivesNothing)
{
    auto controller = QueryController::create();
    EXPECT_TRUE(controller->batchChildrenForXMLQuery(Q::file, XmlNode()).isEmpty());
}

// Exactly the element kinds below have a fixed list, besides file and
// aggregates; every other kind gets the empty list.
TEST(FixedLists, ElementListsExistForExactlyTheElementKinds)
{
    const QSet<Q> withList = {
        Q::table,
        Q::tableField,
        Q::tableFieldText,
        Q::tableFieldNumber,
        Q::tableFieldDate,
        Q::tableFieldTime,
        Q::tableFieldTimeStamp,
        Q::tableFieldCalculation,
        Q::tableFieldSummary,
        Q::tableFieldContainer,
        Q::tableFieldTextSHADOW,
        Q::tableFieldNumberSHADOW,
        Q::tableFieldDateSHADOW,
        Q::tableFieldTimeSHADOW,
        Q::tableFieldTimeStampSHADOW,
        Q::tableFieldCalculationSHADOW,
        Q::tableFieldSummarySHADOW,
        Q::tableFieldContainerSHADOW,
        Q::tableFieldSHADOW,
        Q::layout,
        Q::layoutSeparator,
        Q::layoutObject,
        Q::layoutObjectOther,
        Q::layoutObjectField,
        Q::layoutObjectGroupButton,
        Q::layoutObjectLine,
        Q::layoutObjectRect,
        Q::layoutObjectRRect,
        Q::layoutObjectOval,
        Q::layoutObjectText,
        Q::layoutObjectPortal,
        Q::layoutObjectExternalObject,
        Q::layoutObjectTabControl,
        Q::layoutObjectTabPanel,
        Q::layoutObjectSlideControl,
        Q::layoutObjectSlidePanel,
        Q::layoutObjectButtonObj,
        Q::layoutObjectPopover,
        Q::layoutObjectPopoverButton,
        Q::layoutObjectButtonBar,
        Q::layoutObjectGraphic,
        Q::layoutObjectChart,
        Q::layoutObjectWebViewer,
        Q::layoutTrigger,
        Q::layoutObjectTrigger,
        Q::themeDefaultStyle,
        Q::themeCustomStyle,
        Q::script,
        Q::scriptSeparator,
        Q::step,
        Q::customFunction,
        Q::account,
        Q::privilegeSet,
        Q::extendedPrivilege,
        Q::customMenuSet,
        Q::customMenu,
        Q::valueList,
        Q::valueListField,
        Q::valueListRemote,
        Q::relationship,
        Q::relationshipA,
        Q::relationshipB,
        Q::tableOccurrence,
        Q::layoutObjectFlat,
        Q::unreferencedObjects,
        Q::predicate,
        Q::predicate_AGGREGATE,
    };
    // QSet drops duplicates, so the count catches an entry that was typed twice.
    ASSERT_EQ(withList.size(), 67);
    auto controller = allFilesController();
    // The first BaseTable element of Big.fmp12 serves as context for every kind, even kinds
    // unrelated to tables.
    const XmlNode node = xpathFirstNode(fileNode(controller, QStringLiteral("Big.fmp12")), "//BaseTable");
    // Walks every value from 0 to kXMLQueryTypeCount minus 1; the result of queryTypeFromValue is
    // dereferenced, so each value in that range must map to a code.
    for (int value = 0; value < kXMLQueryTypeCount; ++value) {
        const Q code = *queryTypeFromValue(value);
        if (code == Q::file || code == Q::aggregates)
            continue;
        const BrowserItemList items = controller->batchChildrenForXMLQuery(code, node);
        const std::string where = queryTypeName(code).toStdString();
        if (!withList.contains(code)) {
            EXPECT_TRUE(items.isEmpty()) << where;
            continue;
        }
        EXPECT_FALSE(items.isEmpty()) << where;
        for (const BrowserItemPtr &item : items) {
            EXPECT_EQ(item->xmlNode, node) << where;
            EXPECT_EQ(item->queryController.lock(), controller) << where;
            // Element lists never contain greyed rows.
            EXPECT_FALSE(isGreyKind(item->code)) << where;
        }
    }
}

TEST(FixedLists, KindsOfOneFamilyShareOneList)
{
    auto controller = allFilesController();
    const XmlNode node = fileNode(controller, QStringLiteral("Big.fmp12"));
    // Flattens a list into one title-and-code-name string per row, so that two lists compare as
    // plain string lists.
    const auto summary = [&](Q code) {
        QStringList rows;
        for (const BrowserItemPtr &item : controller->batchChildrenForXMLQuery(code, node))
            rows << item->name + u' ' + queryTypeName(item->code);
        return rows;
    };
    // Pairs whose lists must be identical. Some pairs join kinds from different catalogs, such as
    // valueList and themeCustomStyle.
    const struct {
        Q kind;
        Q sameAs;
    } families[] = {
        { Q::tableFieldContainerSHADOW, Q::tableField },
        { Q::tableFieldText, Q::tableField },
        { Q::layoutSeparator, Q::layout },
        { Q::layoutObjectFlat, Q::layoutObject },
        { Q::layoutObjectTrigger, Q::layoutObject },
        { Q::layoutObjectWebViewer, Q::layoutObject },
        { Q::scriptSeparator, Q::script },
        { Q::valueList, Q::themeCustomStyle },
        { Q::relationshipB, Q::relationship },
        { Q::predicate_AGGREGATE, Q::predicate },
    };
    for (const auto &family : families)
        EXPECT_EQ(summary(family.kind), summary(family.sameAs)) << queryTypeName(family.kind).toStdString();

    // A few lists whose titles differ from their codes, or that differ from
    // their neighbours only in one title.
    EXPECT_EQ(summary(Q::account), QStringList { QStringLiteral("Privilege Set references") });
    EXPECT_EQ(summary(Q::extendedPrivilege), QStringList { QStringLiteral("Privilege Sets references") });
    EXPECT_EQ(summary(Q::themeDefaultStyle), QStringList { QStringLiteral("References referencesDefault") });
    EXPECT_EQ(summary(Q::layoutTrigger),
        (QStringList { QStringLiteral("Layout layoutObject_Hierarchy"),
            QStringLiteral("Sub-Elements layoutObject_SubReferences") }));
    EXPECT_EQ(summary(Q::tableOccurrence),
        (QStringList { QStringLiteral("Relationships tableOccurrenceRelationships"),
            QStringLiteral("Direct References references") }));
    // For the longer lists only the row counts are checked.
    EXPECT_EQ(summary(Q::table).size(), 5);
    EXPECT_EQ(summary(Q::tableField).size(), 9);
    EXPECT_EQ(summary(Q::layout).size(), 8);
    EXPECT_EQ(summary(Q::script).size(), 9);
    EXPECT_EQ(summary(Q::privilegeSet).size(), 7);
    EXPECT_EQ(summary(Q::unreferencedObjects).size(), 6);
}

TEST(FixedLists, RealSamplesGiveFullListsAndGreyMissingCatalogs)
{
    // The test depends on the DDR samples directory, through this macro.
    VANTREL_REQUIRE_DDR_SAMPLES();
    // Visits every Summary.xml below the samples directory, including those in subdirectories.
    QDirIterator it(
        test::ddrSamplesDir(), { QStringLiteral("Summary.xml") }, QDir::Files, QDirIterator::Subdirectories);
    int reports = 0;
    while (it.hasNext()) {
        const QString summary = it.next();
        auto controller = test::loadDDRIntoController(summary);
        for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
            // Files without a parsed document are skipped and not counted.
            if (!file->xmlDocument)
                continue;
            ++reports;
            const XmlNode root = file->xmlDocument->rootElement();
            const BrowserItemList items = controller->batchChildrenForXMLQuery(Q::file, root);
            ASSERT_EQ(items.size(), 36) << summary.toStdString();
            // Greying follows the presence of the catalog element: the script rows follow
            // ScriptCatalog and Themes follows ThemeCatalog, while Standard Script Steps never
            // turns grey.
            const bool hasScripts = !xpathNodes(root, "/FMPReport/File/ScriptCatalog").isEmpty();
            const bool hasThemes = !xpathNodes(root, "/FMPReport/File/ThemeCatalog").isEmpty();
            SCOPED_TRACE(summary.toStdString());
            EXPECT_EQ(rowNamed(items, u"Scripts and Groups"_s)->code, hasScripts ? Q::scripts : Q::scripts_Grey);
            EXPECT_EQ(rowNamed(items, u"Steps (flat)"_s)->code, hasScripts ? Q::stepsFlat : Q::stepsFlat_Grey);
            EXPECT_EQ(rowNamed(items, u"Standard Script Steps"_s)->code, Q::standardSteps);
            EXPECT_EQ(rowNamed(items, u"Themes"_s)->code, hasThemes ? Q::themes : Q::themes_Grey);
        }
        // The list for all files has 34 entries for every summary, whatever it contains.
        EXPECT_EQ(controller->batchChildrenForXMLQuery(Q::aggregates, XmlNode()).size(), 34);
    }
    // Requires at least one report, so that the loop cannot pass without checking anything.
    EXPECT_GT(reports, 0);

    // The samples known to lack a catalog.
    const auto rowsOf = [](const QString &relative) {
        auto controller = test::loadDDRIntoController(test::ddrSamplesDir() + relative);
        const XMLFileDataPtr file = controller->filesLargestFirst().value(0);
        return file ? controller->batchChildrenForXMLQuery(Q::file, file->xmlDocument->rootElement())
                    : BrowserItemList();
    };
    const BrowserItemList noScripts = rowsOf(QStringLiteral("/fmpvc/test_4/fmp_ddr/Summary.xml"));
    ASSERT_EQ(noScripts.size(), 36);
    // In a sample without scripts, the script rows and Steps (flat) turn grey, while the two lists
    // of script step kinds stay plain.
    const struct {
        const char16_t *name;
        Q code;
    } withoutScripts[] = {
        { u"Scripts and Groups", Q::scripts_Grey },
        { u"Scripts (flat)", Q::scriptsFlat_Grey },
        { u"Steps (flat)", Q::stepsFlat_Grey },
        { u"Standard Script Steps", Q::standardSteps },
        { u"Plugin Script Steps", Q::pluginScriptSteps },
    };
    for (const auto &row : withoutScripts)
        EXPECT_EQ(rowNamed(noScripts, QString::fromUtf16(row.name))->code, row.code);
    // A sample without a ThemeCatalog greys only the Themes row checked here.
    const BrowserItemList noThemes = rowsOf(QStringLiteral("/fmpvc/test_5/fmp_ddr/Summary.xml"));
    ASSERT_EQ(noThemes.size(), 36);
    EXPECT_EQ(rowNamed(noThemes, u"Themes"_s)->code, Q::themes_Grey);
}
