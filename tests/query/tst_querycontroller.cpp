/*
 * Covers controller behavior beyond item building: picking a file by name when two files share it,
 * and numbering files in summary order. It also covers components that read files and table
 * columns supplied after they were created, the sidebar page, JSON text for report cards, and
 * freeing a controller once its last owner lets go.
 */
#include "common/loadedddr.h"
#include "common/testpaths.h"
#include "detail/detaildatagenerator.h"
#include "model/xmlfiledata.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

#include <QtCore/QDate>
#include <QtCore/QVariantList>

#include <gtest/gtest.h>

#include <limits>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Builds a bare file record with a name and a summary ordinal but no parsed document.
XMLFileDataPtr record(const QString &name, int summaryOrdinal)
{
    auto file = XMLFileData::create();
    file->fileName = name;
    file->summaryOrdinal = summaryOrdinal;
    return file;
}

// The files arrive in the order their loads finish; two files of one name
// are told apart by the summary's order, whatever that finishing order was.
TEST(QueryControllerFiles, SharedNameFindsTheFirstInSummaryOrder)
{
    const XMLFileDataPtr first = record(u"Shared.fmp12"_s, 0);
    const XMLFileDataPtr other = record(u"Other.fmp12"_s, 1);
    const XMLFileDataPtr second = record(u"Shared.fmp12"_s, 2);
    // Both finishing orders must give the record with ordinal 0, so lookup follows summaryOrdinal,
    // not position in the list.
    for (const XMLFileDataList &finished :
        { XMLFileDataList { second, other, first }, XMLFileDataList { first, other, second } }) {
        auto controller = QueryController::create();
        controller->setXMLFileDataArray(finished);
        EXPECT_EQ(controller->fileDataForName(u"Shared.fmp12"_s), first);
        EXPECT_EQ(controller->fileDataForName(u"Other.fmp12"_s), other);
        // Names compare case-sensitively, so the lowercase name finds nothing.
        EXPECT_FALSE(controller->fileDataForName(u"shared.fmp12"_s));
    }
}

TEST(QueryControllerFiles, SummaryOrdinalsFollowTheSummary)
{
    XmlParseResult parsed = XmlDocument::parse(
        R"(<FMPReport type="Summary"><File name="B" link="b"/><Group><File name="A" link="a"/></Group></FMPReport>)");
    ASSERT_TRUE(parsed.ok());
    // Ordinals count File elements in document order, including those inside a Group, so B gets 0
    // and A gets 1.
    const XMLFileDataList files = xmlFileDataListFromSummary(parsed.document->node());
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0]->summaryOrdinal, 0);
    EXPECT_EQ(files[1]->summaryOrdinal, 1);
}

// The components are made with the controller, before any file is loaded;
// what the import adds afterwards, file by file, and the columns the window
// sets later are what their requests read.
TEST(QueryControllerFacades, ComponentsReadFilesAndColumnsGivenAfterTheyWereMade)
{
    // This controller only loads and parses the fixture's files; a separate controller receives
    // them below.
    const QueryControllerPtr loaded = test::loadDDRIntoController(test::fixturePath(u"detail/families/Summary.xml"_s));
    const XMLFileDataPtr detailFile = loaded->fileDataForName(u"Detail.fmp12"_s);
    ASSERT_TRUE(detailFile && detailFile->xmlDocument);
    const XmlNode object = xpathFirstNode(detailFile->xmlDocument->node(), "//Object[@key='2']");
    ASSERT_FALSE(object.isNull());

    auto controller = QueryController::create();
    auto item = BrowserItem::create(u"o"_s, XMLQueryType::layoutObjectField, object, controller);
    // (The crawler keeps every answer for the import, so nothing is asked
    // before the files are in, as in the window.)
    for (const XMLFileDataPtr &file : loaded->xmlFileDataArray())
        controller->appendXMLFileData(file);
    // populateLayoutObjectDetailData writes into the item's detailData, which the two checks below
    // read.
    controller->detailDataGenerator().populateLayoutObjectDetailData({ item });
    EXPECT_EQ(item->detailData.value(u"LAYOUTOBJECT_RelationalSteps"_s), u"1"_s);
    EXPECT_EQ(item->detailData.value(u"LAYOUTOBJECT_BaseTable"_s), u"Lines"_s);

    // Without a column whose identifier is LAYOUTOBJECT_BaseTable the title is absent. After
    // setTableColumns, the same item's page shows it.
    EXPECT_FALSE(controller->sidebarHTMLForBrowserItem(*item).contains(u"Base of the object"_s));
    controller->setTableColumns(
        { QVariantMap { { u"Identifier"_s, u"LAYOUTOBJECT_BaseTable"_s }, { u"Title"_s, u"Base of the object"_s } } });
    const QString page = controller->sidebarHTMLForBrowserItem(*item);
    EXPECT_TRUE(page.contains(u"Base of the object"_s));
}

TEST(QueryControllerFacades, SidebarPageIsAWholeDocument)
{
    auto controller = QueryController::create();
    auto item = BrowserItem::create(u"<Tables>"_s, XMLQueryType::tables, XmlNode(), controller);
    const QString page = controller->sidebarHTMLForBrowserItem(*item);
    // The page is a full HTML document, and the item's name, which contains angle brackets, does
    // not appear verbatim.
    EXPECT_TRUE(page.startsWith(u"<!DOCTYPE html>"_s));
    EXPECT_FALSE(page.contains(u"<Tables>"_s));
}

TEST(ReportCardJSON, CompactTextOrEmptyWhenAValueHasNoJSONForm)
{
    const QVariantMap good { { u"title"_s, u"Card"_s },
        { u"rows"_s, QVariantList { 1, true, u"x"_s, QVariantMap { { u"k"_s, 2.5 } } } } };
    // QVariantMap orders its keys, so rows comes before title, and nested lists and maps keep
    // their values.
    EXPECT_EQ(reportCardJSONText(good), uR"({"rows":[1,true,"x",{"k":2.5}],"title":"Card"})"_s);
    EXPECT_EQ(reportCardJSONText({}), u"{}"_s);

    const QVariantMap withDate { { u"rows"_s, QVariantList { QVariantMap { { u"when"_s, QDate(2024, 1, 2) } } } } };
    // A date nested in the rows, or an infinite double, has no JSON form, and either one makes the
    // whole result empty.
    EXPECT_EQ(reportCardJSONText(withDate), QString());
    const QVariantMap withInfinity { { u"ratio"_s, std::numeric_limits<double>::infinity() } };
    EXPECT_EQ(reportCardJSONText(withInfinity), QString());
}

TEST(QueryControllerLifetime, ComponentsDoNotKeepTheControllerAlive)
{
    auto controller = QueryController::create();
    auto item = BrowserItem::create(u"x"_s, XMLQueryType::tables, XmlNode(), controller);
    const std::weak_ptr<QueryController> watcher = controller;
    controller.reset();
    // The item's weak pointer did not keep the controller alive, so resetting the only shared
    // pointer destroyed it.
    EXPECT_TRUE(watcher.expired());
    EXPECT_FALSE(item->queryController.lock());
}

} // namespace
