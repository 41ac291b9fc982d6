/*
 * Checks the controller's freeform text search on the indexing fixture and on sample exports. Each
 * test builds a search item with searchItem, passes text to freeformSearchUpdated, and checks the
 * results with expectWellFormed. It then compares the set of result nodes with nodes found by
 * XPath in Main.Data.fmp12. Search text is expected to stay literal whatever quotes it holds, and
 * the item's textSearchController keeps the last criteria. The file-wide tests also check that an
 * all-files search groups its results by file, largest file first.
 */
#include "common/loadedddr.h"
#include "common/testpaths.h"

#include "model/elementkinds.h"
#include "model/textsearchcontroller.h"
#include "model/xpathhelpers.h"

#include <QtCore/QDirIterator>
#include <QtCore/QSet>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// The node defaults to null: an aggregate search over all files needs none, while a one-document
// search is given the root element to search under.
BrowserItemPtr searchItem(const QueryControllerPtr &controller, XMLQueryType code, const XmlNode &node = {})
{
    return BrowserItem::create(u"Search"_s, code, node, controller);
}

// A set ignores result order and duplicates, so duplicate owners have to be caught separately by
// expectWellFormed.
QSet<XmlNode> nodeSet(const BrowserItemList &items)
{
    QSet<XmlNode> nodes;
    for (const BrowserItemPtr &item : items)
        nodes.insert(item->xmlNode);
    return nodes;
}

// Every result item stands for an element, once, and carries that element's kind.
void expectWellFormed(const BrowserItemList &items)
{
    QSet<XmlNode> seen;
    for (const BrowserItemPtr &item : items) {
        // A fatal assertion here returns only from this helper, so the calling test goes on and
        // reports its other expectations too.
        ASSERT_FALSE(item->xmlNode.isNull());
        EXPECT_EQ(item->code, queryTypeForNode(item->xmlNode));
        // The item's name is streamed so that a failure shows which owner appeared twice.
        EXPECT_FALSE(seen.contains(item->xmlNode)) << item->name.toStdString();
        seen.insert(item->xmlNode);
    }
}

class FreeformSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before every test, so each test gets a freshly loaded controller and cannot
        // see search state left by another test.
        controller = test::loadDDRIntoController(test::fixturePath(u"indexing/Summary.xml"_s));
        main = test::loadedFile(controller, u"Main.Data.fmp12"_s);
        // A fatal failure in SetUp keeps the test body from running, so later code can dereference
        // main->xmlDocument.
        ASSERT_TRUE(main && main->xmlDocument);
    }

    XmlNode at(const char *xpath) const
    {
        const XmlNode node = xpathFirstNode(main->xmlDocument->node(), xpath);
        // EXPECT rather than ASSERT: a path that finds nothing is reported, and the null node it
        // returns then fails the set comparison too.
        EXPECT_FALSE(node.isNull()) << xpath;
        return node;
    }

    QueryControllerPtr controller;
    XMLFileDataPtr main;
};

TEST_F(FreeformSearch, TextWithBothQuoteKindsFindsItsOwners)
{
    const BrowserItemPtr item = searchItem(controller, XMLQueryType::freeformTextSearch_AGGREGATE);
    // Upper case on purpose: the occurrence is written It's "quoted".
    const BrowserItemList found = controller->freeformSearchUpdated(*item, u"'S \"QUOTED\""_s);
    expectWellFormed(found);
    EXPECT_EQ(nodeSet(found),
        (QSet<XmlNode> { at("/FMPReport/File/RelationshipGraph/TableList/Table[3]"),
            at("/FMPReport/File/ScriptCatalog/Script/StepList/Step[4]") }));
    // The criteria are stored exactly as typed, upper case included, not in any folded form used
    // for matching.
    EXPECT_EQ(item->textSearchController->previousSearchCriteria, u"'S \"QUOTED\""_s);
}

TEST_F(FreeformSearch, SearchTextCannotChangeTheQuery)
{
    // Each would match every node if it escaped its literal.
    const QString attempts[] = {
        u"') or ('a'='a"_s,
        u"x' or '1'='1"_s,
        u"\"] | //* | //*[\""_s,
        u"'\")] | //@*[(\"'"_s,
        u"'),'')] | //*[contains(.,'"_s,
    };
    for (const QString &text : attempts) {
        // Labels any failure with the attempt that caused it, since the loop body runs once per
        // string.
        SCOPED_TRACE(text.toStdString());
        const BrowserItemPtr all = searchItem(controller, XMLQueryType::freeformTextSearch_AGGREGATE);
        EXPECT_TRUE(controller->freeformSearchUpdated(*all, text).isEmpty());
        // The same string also goes through a one-document search rooted at the document element,
        // so both search kinds are checked.
        const BrowserItemPtr one
            = searchItem(controller, XMLQueryType::freeformTextSearch, main->xmlDocument->rootElement());
        EXPECT_TRUE(controller->freeformSearchUpdated(*one, text).isEmpty());
    }
}

TEST_F(FreeformSearch, OneDocumentSearchListsEachOwnerOnce)
{
    const BrowserItemPtr item
        = searchItem(controller, XMLQueryType::freeformTextSearch, main->xmlDocument->rootElement());
    // The relationship and the import step each hold two hits.
    const BrowserItemList found = controller->freeformSearchUpdated(*item, u"items 2"_s);
    expectWellFormed(found);
    // Five owners are expected even though two of them hold two hits each; expectWellFormed has
    // already checked that none is listed twice.
    EXPECT_EQ(nodeSet(found),
        (QSet<XmlNode> {
            at("/FMPReport/File/RelationshipGraph/TableList/Table[2]"),
            at("/FMPReport/File/RelationshipGraph/RelationshipList/Relationship[1]"),
            at("/FMPReport/File/ValueListCatalog/ValueList[1]"),
            at("/FMPReport/File/ScriptCatalog/Script/StepList/Step[5]"),
            at("/FMPReport/File/ScriptCatalog/Script/StepList/Step[7]"),
        }));
    EXPECT_EQ(item->textSearchController->previousSearchCriteria, u"items 2"_s);
    EXPECT_FALSE(item->textSearchController->previousFoundNodeArray.isEmpty());
}

TEST_F(FreeformSearch, EmptyTextAndOtherKindsGiveNothing)
{
    const BrowserItemPtr all = searchItem(controller, XMLQueryType::freeformTextSearch_AGGREGATE);
    // A nonempty search runs first, so the empty search that follows must also clear the earlier
    // results and criteria rather than find nothing from a fresh state.
    EXPECT_FALSE(controller->freeformSearchUpdated(*all, u"Items"_s).isEmpty());
    EXPECT_TRUE(controller->freeformSearchUpdated(*all, QString()).isEmpty());
    EXPECT_EQ(all->textSearchController->previousSearchCriteria, QString());

    // A one-document search with no node and an item of another kind both give an empty list
    // instead of searching.
    const BrowserItemPtr noNode = searchItem(controller, XMLQueryType::freeformTextSearch);
    EXPECT_TRUE(controller->freeformSearchUpdated(*noNode, u"Items"_s).isEmpty());
    const BrowserItemPtr otherKind = searchItem(controller, XMLQueryType::file, main->xmlDocument->rootElement());
    EXPECT_TRUE(controller->freeformSearchUpdated(*otherKind, u"Items"_s).isEmpty());
}

TEST(FreeformSearchOnSamples, AllFilesResultComesLargestFileFirst)
{
    auto controller = test::loadDDRIntoController(test::sampleSummaryPath());
    const BrowserItemPtr item = searchItem(controller, XMLQueryType::freeformTextSearch_AGGREGATE);
    // Every report names the solution's folder in its File element.
    const BrowserItemList found = controller->freeformSearchUpdated(*item, u"workshop solution"_s);
    expectWellFormed(found);

    XMLFileDataList order;
    // Tracks the file of each result in turn; a file that shows up again after another file means
    // its items were split up.
    for (const BrowserItemPtr &result : found) {
        const XMLFileDataPtr file = controller->fileDataForNode(result->xmlNode);
        ASSERT_TRUE(file);
        if (order.isEmpty() || order.last() != file) {
            ASSERT_FALSE(order.contains(file)) << "items of one file are not together";
            order.append(file);
        }
    }
    // The order in which files first appear must equal filesLargestFirst; the sample summary has
    // three files.
    EXPECT_EQ(order, controller->filesLargestFirst());
    EXPECT_EQ(order.size(), 3);
}

TEST(FreeformSearchOnSamples, RealExportsSearchCleanly)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // libxml2's translate() grows its result a character at a time; under a
    // sanitizer every growth is slow, and the long style sheets of the real
    // exports take the better part of an hour.
    GTEST_SKIP() << "too slow under a sanitizer";
#endif
    VANTREL_REQUIRE_DDR_SAMPLES();
    // Walks every Summary.xml found anywhere under the samples directory.
    QDirIterator summaries(test::ddrSamplesDir(), { u"Summary.xml"_s }, QDir::Files, QDirIterator::Subdirectories);
    bool foundQuotedName = false;
    while (summaries.hasNext()) {
        const QString path = summaries.next();
        SCOPED_TRACE(path.toStdString());
        auto controller = test::loadDDRIntoController(path);
        // One text with both quote kinds, one with a double quote in a name, and a single common
        // letter that matches widely in every export.
        for (const QString &text : { u"'\""_s, u"WITH \" DOUBLE"_s, u"a"_s }) {
            const BrowserItemPtr item = searchItem(controller, XMLQueryType::freeformTextSearch_AGGREGATE);
            const BrowserItemList found = controller->freeformSearchUpdated(*item, text);
            expectWellFormed(found);
            // Set only when the double-quote text finds something in some export, so the check
            // after the loop covers all exports together.
            if (text == u"WITH \" DOUBLE"_s && !found.isEmpty())
                foundQuotedName = true;
        }
    }
    // The naming test export has fields called field name with " double quote.
    EXPECT_TRUE(foundQuotedName);
}

} // namespace
