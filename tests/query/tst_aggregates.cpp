/*
 * Checks the aggregate lists, which gather one kind of element from every loaded report into a
 * single list. Most tests share one controller, loaded once from the allfiles fixture. describe()
 * turns each item into the file name stamped in its detail data plus the element's name, so
 * expected lists compare as plain strings. The tests check largest-file-first order, that each
 * item's stamp matches the file that owns its node, that repeated requests give the same result,
 * that files without a report add nothing, and that some codes give fixed entries. The last test
 * repeats the order check on real sample exports.
 */
#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "model/xpathhelpers.h"

#include <QtCore/QDirIterator>
#include <QtCore/QHash>

#include <gtest/gtest.h>

using namespace vantrel;
using Q = XMLQueryType;
using namespace Qt::StringLiterals;

namespace {

// Detail-data key that holds the owning file's name on each aggregate item. describe() reads it,
// and so does the rank check in the real-sample test.
const QString kFileNameKey = QStringLiteral("AGGREGATE_FileName");

// Summary order Small, Missing (no report), Mid, Big; sizes Big > Mid > Small.
QueryControllerPtr allFilesController()
{
    // Function-local static: the fixture is parsed on the first call only, and every test in this
    // file shares the same controller. Tests must therefore leave it unchanged.
    static const QueryControllerPtr controller
        = test::loadDDRIntoController(test::fixturePath(QStringLiteral("allfiles/Summary.xml")));
    return controller;
}

// "File:name" per item: the file it was stamped with and its element's name
// (or the layout object's key).
QStringList describe(const BrowserItemList &items)
{
    QStringList rows;
    for (const BrowserItemPtr &item : items) {
        // An element is named by its name attribute, but a layout Object is shown by its key
        // instead. That is why layout-object rows read like "Big.fmp12:1".
        QString name = attributeValue(item->xmlNode, "name");
        if (item->xmlNode.hasName("Object"))
            name = attributeValue(item->xmlNode, "key");
        rows << item->detailData.value(kFileNameKey, QStringLiteral("<none>")) + u':' + name;
    }
    return rows;
}

} // namespace

TEST(Aggregates, FixtureFilesLoadAsExpected)
{
    // The order the aggregates rely on, and the file left out.
    QStringList names;
    // Missing.fmp12 is absent from the expected list because it has no report. Only Big, Mid and
    // Small appear, ordered by size.
    for (const XMLFileDataPtr &file : allFilesController()->filesLargestFirst())
        names << file->fileName;
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("Big.fmp12"), QStringLiteral("Mid.fmp12"), QStringLiteral("Small.fmp12") }));
}

TEST(Aggregates, PerFileListsComeLargestFileFirstWithTheirFileNames)
{
    // Each row pairs an aggregate code with the describe() rows it must give. Big's items come
    // before Mid's, and Small contributes nothing to any of these codes.
    const struct {
        Q code;
        QStringList expected;
    } cases[] = {
        { Q::tables_AGGREGATE,
            { u"Big.fmp12:Invoices"_s, u"Big.fmp12:Lines"_s, u"Big.fmp12:Payments"_s, u"Mid.fmp12:Customers"_s } },
        { Q::fieldsFlat_AGGREGATE,
            { u"Big.fmp12:id"_s, u"Big.fmp12:customer"_s, u"Big.fmp12:invoice_id"_s, u"Big.fmp12:invoice_id"_s,
                u"Mid.fmp12:id"_s } },
        // Only Big has an account catalog; the others' "No Found Items" are dropped.
        { Q::accounts_AGGREGATE, { u"Big.fmp12:Admin"_s } },
        { Q::predicates_AGGREGATE, { u"Big.fmp12:"_s } },
        // No file has value lists: nothing, not a "No Found Items" per file.
        { Q::valueLists_AGGREGATE, {} },
    };
    auto controller = allFilesController();
    for (const auto &c : cases) {
        SCOPED_TRACE(queryTypeName(c.code).toStdString());
        const BrowserItemList items = controller->buildAggregateBrowserItemList(c.code);
        EXPECT_EQ(describe(items), c.expected);
        for (const BrowserItemPtr &item : items) {
            // The stamped name must equal the name of the file the controller resolves from the
            // item's own node. A copied or wrong stamp would show up here.
            const XMLFileDataPtr file = controller->fileDataForNode(item->xmlNode);
            ASSERT_TRUE(file);
            EXPECT_EQ(item->detailData.value(kFileNameKey), file->fileName);
        }
        // The same request again gives the same elements in the same order.
        const BrowserItemList again = controller->buildAggregateBrowserItemList(c.code);
        // The sizes are asserted first so the index loop below cannot run past the end of the
        // shorter list. Equal nodes and equal detail data at each index show the list is built the
        // same way every time.
        ASSERT_EQ(again.size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(again[i]->xmlNode, items[i]->xmlNode);
            EXPECT_EQ(again[i]->detailData, items[i]->detailData);
        }
    }
}

TEST(Aggregates, LayoutObjectsOfAllFilesLeaveOutParameterValues)
{
    auto controller = allFilesController();
    // The expected rows show object key 1 in both Big and Mid. Keys repeat across files, and only
    // the file prefix tells them apart.
    const BrowserItemList items = controller->buildAggregateBrowserItemList(Q::layoutObjectsFlat_AGGREGATE);
    // Big's group, the text inside it and its button, but not the object
    // under the button's ParameterValues; then Mid's field.
    EXPECT_EQ(
        describe(items), (QStringList { u"Big.fmp12:1"_s, u"Big.fmp12:2"_s, u"Big.fmp12:3"_s, u"Mid.fmp12:1"_s }));
}

TEST(Aggregates, ListsWithoutLoadedReportsAreEmpty)
{
    // One file whose report never loaded: no slot, no item.
    auto controller = QueryController::create();
    // A file entry with a name but no parsed document, standing for a report that failed to load.
    // setXMLFileDataArray makes it the controller's only file.
    auto missing = XMLFileData::create();
    missing->fileName = QStringLiteral("Missing.fmp12");
    controller->setXMLFileDataArray({ missing });
    for (Q code : { Q::tables_AGGREGATE, Q::unreferencedObjects_Fields_AGGREGATE, Q::themes_AGGREGATE,
             Q::indexedFields_AGGREGATE, Q::layoutObjectsFlat_AGGREGATE }) {
        // The code's name is streamed into the failure message so a failing code can be
        // identified.
        EXPECT_TRUE(controller->buildAggregateBrowserItemList(code).isEmpty()) << queryTypeName(code).toStdString();
    }
}

TEST(Aggregates, FixedAnswers)
{
    auto controller = allFilesController();
    // Renders each item as "name code". It appends " (no engine)" when the item's weak controller
    // reference does not lock to this controller. It also expects every item to have a null node,
    // since these entries are fixed and stand for no element.
    const auto summary = [&](Q code) {
        QStringList rows;
        for (const BrowserItemPtr &item : controller->buildAggregateBrowserItemList(code)) {
            EXPECT_TRUE(item->xmlNode.isNull()) << item->name.toStdString();
            rows << item->name + u' ' + queryTypeName(item->code)
                    + (item->queryController.lock() == controller ? u""_s : u" (no engine)"_s);
        }
        return rows;
    };
    // The unreferenced-objects aggregate gives six entries, one per object kind, each with its own
    // per-kind code.
    EXPECT_EQ(summary(Q::unreferencedObjects_AGGREGATE),
        (QStringList { u"Fields unreferencedObjects_Fields_AGGREGATE"_s,
            u"Layouts unreferencedObjects_Layouts_AGGREGATE"_s,
            u"Custom Functions unreferencedObjects_CustomFunctions_AGGREGATE"_s,
            u"Scripts unreferencedObjects_Scripts_AGGREGATE"_s,
            u"Value Lists unreferencedObjects_ValueLists_AGGREGATE"_s,
            u"Table Occurrences unreferencedObjects_TOs_AGGREGATE"_s }));
    EXPECT_EQ(summary(Q::freeformTextSearch_AGGREGATE), QStringList());
    // Each of these three codes gives a single placeholder entry with code tobeimplemented and no
    // controller attached.
    for (Q code :
        { Q::brokenReferencesFields_AGGREGATE, Q::brokenReferencesScripts_AGGREGATE, Q::brokenReferencesAll_AGGREGATE })
        EXPECT_EQ(summary(code), QStringList { u"NOT IMPLEMENTED YET tobeimplemented (no engine)"_s });
    // These codes, including the plain per-file Q::table, give one error entry. Unlike the
    // placeholders above, that entry still points at this controller.
    for (Q code : { Q::topCallStatsLog_AGGREGATE, Q::reportCard_AGGREGATE, Q::table })
        EXPECT_EQ(summary(code), QStringList { u"SHOULD NEVER HAPPEN error"_s });
}

TEST(Aggregates, RealSamplesComeLargestFileFirst)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const Q perFileKinds[] = {
        Q::tables_AGGREGATE,
        Q::fieldsFlat_AGGREGATE,
        Q::serializedFields_AGGREGATE,
        Q::layouts_AGGREGATE,
        Q::layoutsFlat_AGGREGATE,
        Q::scripts_AGGREGATE,
        Q::scriptsFlat_AGGREGATE,
        Q::stepsFlat_AGGREGATE,
        Q::customFunctions_AGGREGATE,
        Q::relationships_AGGREGATE,
        Q::tableOccurrences_AGGREGATE,
        Q::fileReferences_AGGREGATE,
        Q::accounts_AGGREGATE,
        Q::privilegeSets_AGGREGATE,
        Q::extendedPrivileges_AGGREGATE,
        Q::customMenuSets_AGGREGATE,
        Q::customMenus_AGGREGATE,
        Q::valueLists_AGGREGATE,
        Q::themes_AGGREGATE,
        Q::customMenuItems_AGGREGATE,
        Q::predicates_AGGREGATE,
        Q::indexedFields_AGGREGATE,
        Q::layoutObjectsFlat_AGGREGATE,
    };
    // Finds every Summary.xml under the samples folder, including in sub-folders. Each one is
    // loaded as a separate DDR.
    QDirIterator it(
        test::ddrSamplesDir(), { QStringLiteral("Summary.xml") }, QDir::Files, QDirIterator::Subdirectories);
    // Counts the items checked across all samples, so the test fails if the samples produced
    // nothing to check.
    int itemsSeen = 0;
    while (it.hasNext()) {
        const QString summary = it.next();
        auto controller = test::loadDDRIntoController(summary);
        // The rank of each report's own file name, largest report first.
        QHash<QString, int> rank;
        for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
            // The rank is keyed by the name written inside each report, the same value aggregate
            // items are stamped with, rather than by file->fileName.
            const QString name = xpathFirstStringValue(file->xmlDocument->node(), "/FMPReport/File/@name");
            // A new name gets the current map size as its rank, and a repeated name keeps its
            // earlier, smaller rank. Example: A gets 0 and B gets 1. When A appears again, the
            // size is 2 but rank.value(A) is 0, so min(0, 2) keeps A at 0.
            rank.insert(name, std::min(rank.value(name, int(rank.size())), int(rank.size())));
        }
        for (Q code : perFileKinds) {
            const std::string where = summary.toStdString() + ' ' + queryTypeName(code).toStdString();
            // Ranks must never go down within one list, so an item of a smaller file can never
            // come before one of a larger file. Starting at 0 covers the first item.
            int lastRank = 0;
            for (const BrowserItemPtr &item : controller->buildAggregateBrowserItemList(code)) {
                ++itemsSeen;
                // The "No Found Items" entries of the individual files must be dropped from
                // per-file aggregates.
                EXPECT_NE(item->code, Q::nothingfoundindicator) << where;
                ASSERT_TRUE(item->detailData.contains(kFileNameKey)) << where;
                // A stamp that names no known report gets -1. That fails the ASSERT_GE, because
                // lastRank is never below 0.
                const int r = rank.value(item->detailData.value(kFileNameKey), -1);
                ASSERT_GE(r, lastRank) << where;
                lastRank = r;
            }
        }
    }
    EXPECT_GT(itemsSeen, 0);
}
