/*
 * Checks how QueryController::childrenForBrowserItem answers each query kind. It verifies which
 * dispatcher route every kind takes, the shape of list each route returns, and that lists from the
 * sample report, a hand-written small report and every real export hold real items. A table of
 * stored kind values per route is checked against childrenRouteForKind. The SampleDispatch fixture
 * loads the sample summary once per suite into a shared controller, which the later tests query
 * with the Orders file's document node. Further tests walk the browser tree recursively and
 * compare concurrent answers with serial ones.
 */
#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "model/elementkinds.h"
#include "model/querytypepresentation.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "query/querycontroller.h"

#include <QtCore/QDirIterator>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vantrel;
using Q = XMLQueryType;
using namespace Qt::StringLiterals;

namespace {

// The stored values of the kinds of each route, transcribed by number so
// that a kind moved to the wrong list in the dispatcher shows up here.
struct RouteCase {
    const char *name;
    ChildrenRoute route;
    // Raw stored enumeration values rather than enum names. Order within a list does not matter to
    // the checks, as the unsorted Builder list shows.
    std::vector<int> values;
};

// Each value is meant to appear in exactly one list. The first test rejects repeats and compares
// the total with the number of kinds.
const RouteCase kRouteCases[] = {
    { "FixedList", ChildrenRoute::FixedList,
        { 2, 47, 52, 54, 56, 57, 58, 59, 60, 61, 62, 63, 65, 66, 67, 68, 69, 70, 71, 72, 73, 76, 78, 80, 81, 82, 83, 84,
            85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 107, 108, 112, 114, 117, 119, 122,
            131, 143, 146, 158, 162, 165, 170, 171, 172, 175, 176, 177, 180, 235, 255, 305 } },
    { "Aggregate", ChildrenRoute::Aggregate,
        { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
            35, 243, 248, 256, 265, 266, 267, 268, 269, 270, 296, 300, 304 } },
    { "NoChildren", ChildrenRoute::NoChildren,
        { 48, 49, 51, 75, 110, 116, 130, 142, 145, 157, 161, 164, 167, 169, 174, 179, 184, 187, 189, 192, 193, 194, 221,
            222, 223, 226, 239 } },
    { "Unimplemented", ChildrenRoute::Unimplemented,
        { 0, 1, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 55, 64, 120, 124, 126, 133, 135, 137, 147, 185,
            195, 196, 212, 213, 214, 215, 216, 217, 218, 219, 220, 224, 225, 228, 229, 231, 232, 234, 237, 238, 240,
            241, 250, 257, 258, 273, 274, 275, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294, 297, 298, 301, 302,
            306 } },
    { "XPathList", ChildrenRoute::XPathList,
        { 50, 53, 74, 77, 102, 103, 104, 109, 113, 115, 118, 123, 141, 144, 148, 151, 156, 160, 163, 166, 168, 173, 183,
            188, 201, 236, 249, 303 } },
    { "Builder", ChildrenRoute::Builder, { 79, 233, 111, 121, 186, 178, 125, 136, 129, 132, 134, 242, 197, 295, 299 } },
    { "ElementReference", ChildrenRoute::ElementReference,
        { 105, 181, 182, 190, 198, 199, 200, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 244, 245, 246, 247, 251,
            252, 253, 254, 307, 308 } },
    { "RuleCallUnreferenced", ChildrenRoute::RuleCallUnreferenced,
        { 106, 127, 128, 138, 139, 140, 149, 150, 152, 153, 154, 155, 159, 191, 227, 230, 259, 260, 261, 262, 263,
            264 } },
    { "TopCallStats", ChildrenRoute::TopCallStats, { 271, 272, 276, 277, 278, 279, 280, 281, 282, 283, 284 } },
};

// Dereferences the result of queryTypeFromValue without a check, so it must only be called with
// values that name a kind.
Q kind(int value) { return *queryTypeFromValue(value); }

TEST(ChildrenRoutes, EveryKindTakesTheRouteOfItsList)
{
    // Collects every listed value, so a value placed in two lists is reported and the final size
    // can be compared with the kind count.
    QSet<int> seen;
    for (const RouteCase &routeCase : kRouteCases) {
        for (int value : routeCase.values) {
            EXPECT_FALSE(seen.contains(value)) << value << " listed twice";
            seen.insert(value);
            EXPECT_EQ(childrenRouteForKind(kind(value)), routeCase.route)
                << routeCase.name << ": " << queryTypeName(kind(value)).toStdString();
        }
    }
    // Together with the no-repeat check, equal size means every kind has exactly one listed route.
    EXPECT_EQ(seen.size(), kXMLQueryTypeCount);
    // A stored value outside the enumeration has no builder.
    EXPECT_EQ(childrenRouteForKind(static_cast<Q>(309)), ChildrenRoute::Unimplemented);
    EXPECT_EQ(childrenRouteForKind(static_cast<Q>(4000)), ChildrenRoute::Unimplemented);
}

TEST(ChildrenRoutes, UnimplementedLineNamesTheKind)
{
    // The placeholder line puts this single character on both sides of the text naming where the
    // children are built.
    const QString arrow = QString(QChar(0x2799));
    EXPECT_EQ(unimplementedPullLine(Q::fileTrigger),
        u"UNIMPLEMENTED PULL "_s + arrow + u" CODE: fileTrigger - see QueryController "_s + arrow
            + u" childrenForBrowserItem() "_s);
}

// True when the list is exactly one item with the given kind and name, which is how the dispatcher
// shapes its placeholder answers.
bool isPlaceholder(const BrowserItemList &items, Q code, const char *name)
{
    return items.size() == 1 && items.first()->code == code && items.first()->name == QString::fromUtf8(name);
}

class SampleDispatch : public ::testing::Test
{
protected:
    // Loads the sample summary once for the whole suite. Every test of the fixture reads the same
    // controller, so none of them may change it.
    static void SetUpTestSuite() { controller = test::loadDDRIntoController(test::sampleSummaryPath()); }
    static void TearDownTestSuite() { controller.reset(); }
    static XmlNode orders()
    {
        // Returns a null node when the Orders file or its document is missing, so callers check
        // isNull before relying on it.
        const XMLFileDataPtr file = controller->fileDataForName(u"Orders.fmp12"_s);
        return file && file->xmlDocument ? file->xmlDocument->node() : XmlNode();
    }
    static inline QueryControllerPtr controller;
};

// Every kind, with no node and with a file's document node: nothing throws,
// and the shape of the answer is the one its route gives.
TEST_F(SampleDispatch, EveryKindAnswersInTheShapeOfItsRoute)
{
    ASSERT_FALSE(orders().isNull());
    // Goes through stored values 0 to kXMLQueryTypeCount - 1, asking each kind twice: once with a
    // null node and once with the Orders document node.
    for (int value = 0; value < kXMLQueryTypeCount; ++value) {
        const Q code = kind(value);
        const ChildrenRoute route = childrenRouteForKind(code);
        for (const XmlNode &node : { XmlNode(), orders() }) {
            SCOPED_TRACE(queryTypeName(code).toStdString() + (node.isNull() ? " without node" : " on a file"));
            BrowserItemList children;
            ASSERT_NO_THROW(children = controller->childrenForBrowserItem(node, code));
            // NoChildren gives an empty list. Unimplemented gives the CHILDREN UNIMPLEMENTED
            // placeholder carrying the node it was asked with. The node-driven routes give the No
            // Found Items placeholder without a node and a non-empty list with one. FixedList,
            // Aggregate and TopCallStats give entries even without a node.
            switch (route) {
            case ChildrenRoute::NoChildren:
                EXPECT_TRUE(children.isEmpty());
                break;
            case ChildrenRoute::Unimplemented:
                ASSERT_TRUE(isPlaceholder(children, Q::tobeimplemented, "CHILDREN UNIMPLEMENTED"));
                EXPECT_EQ(children.first()->xmlNode, node);
                break;
            case ChildrenRoute::XPathList:
            case ChildrenRoute::Builder:
            case ChildrenRoute::ElementReference:
            case ChildrenRoute::RuleCallUnreferenced:
                if (node.isNull()) {
                    EXPECT_TRUE(isPlaceholder(children, Q::nothingfoundindicator, "No Found Items"));
                } else {
                    EXPECT_FALSE(children.isEmpty());
                }
                break;
            case ChildrenRoute::FixedList:
            case ChildrenRoute::Aggregate:
            case ChildrenRoute::TopCallStats:
                EXPECT_FALSE(children.isEmpty());
                break;
            }
            // Whatever the route, no item of an answer may be null.
            for (const BrowserItemPtr &child : std::as_const(children))
                ASSERT_TRUE(child);
        }
    }
}

TEST_F(SampleDispatch, ExemptAndUnimplementedKindsFromTheEdges)
{
    const XmlNode file = orders();
    // These kinds answer with an empty list even on a real file node.
    for (Q code : { Q::menuItem, Q::inboundAuthorization, Q::tables_Grey, Q::authorizedFileAccess_Grey })
        EXPECT_TRUE(controller->childrenForBrowserItem(file, code).isEmpty()) << queryTypeName(code).toStdString();
    // These kinds answer with the unimplemented placeholder even on a real file node.
    for (Q code : { Q::stepsFlat_Grey, Q::scriptsFlat_Grey, Q::layoutsFlat_Grey, Q::layoutObjectsFlat_Grey,
             Q::fieldsFlat_Grey, Q::customMenuItems_Grey, Q::topCallStatsLog_Grey, Q::report, Q::fileTrigger })
        EXPECT_TRUE(
            isPlaceholder(controller->childrenForBrowserItem(file, code), Q::tobeimplemented, "CHILDREN UNIMPLEMENTED"))
            << queryTypeName(code).toStdString();
}

TEST_F(SampleDispatch, LayoutAndScriptListsCarryTheirOwnKinds)
{
    const BrowserItemList layouts = controller->childrenForBrowserItem(orders(), Q::layouts);
    QSet<Q> kinds;
    for (const BrowserItemPtr &item : layouts) {
        kinds.insert(item->code);
        // Each item's kind is taken from its own node, so a folder and a layout in the same list
        // carry different kinds.
        EXPECT_EQ(item->code, queryTypeForNode(item->xmlNode));
    }
    EXPECT_TRUE(kinds.contains(Q::layout));
    EXPECT_TRUE(kinds.contains(Q::layoutGroup));

    // A folder lists its own contents, again re-kinded.
    const XmlNode folder = xpathFirstNode(orders(), "/FMPReport/File/LayoutCatalog/Group");
    const BrowserItemList inFolder = controller->childrenForBrowserItem(folder, Q::layoutGroup);
    ASSERT_FALSE(inFolder.isEmpty());
    EXPECT_EQ(inFolder.first()->xmlNode.parent(), folder);

    const BrowserItemList scripts = controller->childrenForBrowserItem(orders(), Q::scripts);
    for (const BrowserItemPtr &item : scripts)
        EXPECT_EQ(item->code, queryTypeForNode(item->xmlNode));
}

TEST_F(SampleDispatch, CatalogListsInDocumentOrder)
{
    const BrowserItemList tables = controller->childrenForBrowserItem(orders(), Q::tables);
    // Tables are listed one item per BaseTable node, in document order, each with the kind table.
    const XmlNodeList nodes = xpathNodes(orders(), "/FMPReport/File/BaseTableCatalog/BaseTable");
    ASSERT_EQ(tables.size(), nodes.size());
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(tables[i]->xmlNode, nodes[i]);
        EXPECT_EQ(tables[i]->code, Q::table);
    }
    // Fields of a table come typed.
    const BrowserItemList fields = controller->childrenForBrowserItem(nodes.first(), Q::tableFields);
    ASSERT_FALSE(fields.isEmpty());
    for (const BrowserItemPtr &field : fields)
        EXPECT_EQ(field->code, queryTypeForNode(field->xmlNode));
}

// A report without base tables, layouts with a folder and a separator, and a
// field reference naming a field that does not exist.
const char kSmallReport[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<FMPReport type="Report" version="19.0.1"><File name="Small.fmp12">
 <BaseTableCatalog/>
 <LayoutCatalog>
  <Layout id="1" name="Home"><Object type="Field" key="1"><FieldObj><Field table="Gone" id="99" name="Missing"/></FieldObj></Object></Layout>
  <Layout id="2" name="-"/>
  <Group id="3" name="Folder"><Layout id="4" name="Inner"/></Group>
 </LayoutCatalog>
</File></FMPReport>)";

TEST(FixtureDispatch, EmptyCatalogSeparatorsAndUnresolvedReferences)
{
    XmlParseResult parsed = XmlDocument::parse(QByteArray(kSmallReport));
    ASSERT_TRUE(parsed.ok());
    const XmlNode file = parsed.document->node();
    // A fresh controller with no file appended, so these answers come from the parsed node alone.
    auto controller = QueryController::create();

    // An empty BaseTableCatalog gives the No Found Items placeholder, not an empty list.
    EXPECT_TRUE(
        isPlaceholder(controller->childrenForBrowserItem(file, Q::tables), Q::nothingfoundindicator, "No Found Items"));

    const BrowserItemList layouts = controller->childrenForBrowserItem(file, Q::layouts);
    // Three entries in catalog order: a layout, the separator named -, and the folder. The
    // folder's inner layout is not listed at this level.
    ASSERT_EQ(layouts.size(), 3);
    EXPECT_EQ(layouts[0]->code, Q::layout);
    EXPECT_EQ(layouts[1]->code, Q::layoutSeparator);
    EXPECT_EQ(layouts[2]->code, Q::layoutGroup);

    const XmlNode layout = xpathFirstNode(file, "//Layout");
    // A reference to a field of a table that does not exist is still listed, as a fieldReference
    // item on its own Field node.
    const BrowserItemList references = controller->childrenForBrowserItem(layout, Q::fieldReferences);
    ASSERT_EQ(references.size(), 1);
    EXPECT_EQ(references[0]->code, Q::fieldReference);
    EXPECT_EQ(references[0]->xmlNode, xpathFirstNode(layout, ".//Field"));
}

// Walks the sample the way the browser opens it, from each file item and
// from "All Files", three levels deep: every list is answered, and every
// item of a list is a real item.
TEST_F(SampleDispatch, WalkingTheSampleTreeAnswersEveryList)
{
    // Asks for an item's children and requires a non-empty answer unless the route is NoChildren.
    // It then descends into each child until depth reaches 0. It is held in a std::function so the
    // lambda can call itself.
    std::function<void(const BrowserItemPtr &, int)> walk = [&](const BrowserItemPtr &item, int depth) {
        SCOPED_TRACE(item->name.toStdString() + " (" + queryTypeName(item->code).toStdString() + ")");
        BrowserItemList children;
        ASSERT_NO_THROW(children = controller->childrenForBrowserItem(item->xmlNode, item->code));
        if (childrenRouteForKind(item->code) != ChildrenRoute::NoChildren) {
            EXPECT_FALSE(children.isEmpty());
        }
        if (depth == 0)
            return;
        for (const BrowserItemPtr &child : std::as_const(children)) {
            ASSERT_TRUE(child);
            walk(child, depth - 1);
        }
    };
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        ASSERT_TRUE(file->xmlDocument);
        // Each file starts from a file item walked three levels deep. The All Files aggregate,
        // which has a null node, is walked two levels.
        walk(BrowserItem::create(file->fileName, Q::file, file->xmlDocument->node(), controller), 3);
    }
    walk(BrowserItem::create(u"All Files"_s, Q::aggregates, XmlNode(), controller), 2);
}

// The report card and the TopCallStats lists ask from concurrent blocks:
// the answers are those of the main thread.
TEST_F(SampleDispatch, ConcurrentRequestsAnswerAsSerialOnes)
{
    // The kinds whose lists are compared between serial and concurrent requests.
    const Q kinds[] = { Q::file, Q::tables, Q::layouts, Q::scripts, Q::stepsFlat, Q::layoutObjectsFlat, Q::fieldsFlat,
        Q::serializedFields, Q::valueLists, Q::tableOccurrences };
    // Reduces a list to name|kind strings, so lists from separate calls compare by content rather
    // than by item pointer.
    const auto names = [](const BrowserItemList &items) {
        QStringList list;
        for (const BrowserItemPtr &item : items)
            list.append(item->name + u'|' + queryTypeName(item->code));
        return list;
    };
    std::vector<QStringList> serial;
    for (Q code : kinds)
        serial.push_back(names(controller->childrenForBrowserItem(orders(), code)));
    // Four requests per kind. Request i asks for kind i modulo the kind count: with these 10
    // kinds, request 13 asks for kinds[3] and is compared with serial[3].
    std::vector<QStringList> concurrent(std::size(kinds) * 4);
    // Each block writes only its own slot, so the blocks share nothing but the controller and the
    // read-only kinds array.
    Dispatch::concurrentForEach(concurrent.size(), [&](std::size_t i) {
        concurrent[i] = names(controller->childrenForBrowserItem(orders(), kinds[i % std::size(kinds)]));
    });
    for (std::size_t i = 0; i < concurrent.size(); ++i)
        EXPECT_EQ(concurrent[i], serial[i % std::size(kinds)])
            << queryTypeName(kinds[i % std::size(kinds)]).toStdString();
}

// Every list of every file of the real exports is answered: catalogs that
// come and go with the version, names with any character, a truncated report.
TEST(RealDDRDispatch, EveryFileListAnswers)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    // Finds every Summary.xml below the samples folder at any depth and loads each into its own
    // controller.
    QDirIterator it(test::ddrSamplesDir(), { u"Summary.xml"_s }, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString summary = it.next();
        SCOPED_TRACE(summary.toStdString());
        const QueryControllerPtr controller = test::loadDDRIntoController(summary);
        for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
            // Files without a loaded or non-null document are skipped and not counted.
            if (!file->xmlDocument || file->xmlDocument->isNull())
                continue;
            ++files;
            // The file item's children are the lists shown under a file, each then asked for its
            // own children.
            const BrowserItemList lists = controller->childrenForBrowserItem(file->xmlDocument->node(), Q::file);
            ASSERT_FALSE(lists.isEmpty());
            for (const BrowserItemPtr &list : lists) {
                SCOPED_TRACE(list->name.toStdString());
                BrowserItemList children;
                ASSERT_NO_THROW(children = controller->childrenForBrowserItem(list->xmlNode, list->code));
                if (childrenRouteForKind(list->code) != ChildrenRoute::NoChildren) {
                    EXPECT_FALSE(children.isEmpty());
                }
            }
        }
    }
    // At least ten files must have been walked, so an empty or mostly unloaded sample folder makes
    // the test fail instead of pass.
    EXPECT_GE(files, 10);
}

} // namespace
