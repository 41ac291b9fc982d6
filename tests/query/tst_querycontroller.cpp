#include "detail/detaildatagenerator.h"
#include "graph/relationshipcrawler.h"
#include "model/xmlfiledata.h"
#include "query/querycontroller.h"
#include "sidebar/sidebargenerator.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QDate>
#include <QtCore/QVariantList>

#include <gtest/gtest.h>

#include <limits>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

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
    for (const XMLFileDataList &finished :
        { XMLFileDataList { second, other, first }, XMLFileDataList { first, other, second } }) {
        auto controller = QueryController::create();
        controller->xmlFileDataArray = finished;
        EXPECT_EQ(controller->fileDataForName(u"Shared.fmp12"_s), first);
        EXPECT_EQ(controller->fileDataForName(u"Other.fmp12"_s), other);
        EXPECT_FALSE(controller->fileDataForName(u"shared.fmp12"_s));
    }
}

TEST(QueryControllerFiles, SummaryOrdinalsFollowTheSummary)
{
    XmlParseResult parsed = XmlDocument::parse(
        R"(<FMPReport type="Summary"><File name="B" link="b"/><Group><File name="A" link="a"/></Group></FMPReport>)");
    ASSERT_TRUE(parsed.ok());
    const XMLFileDataList files = xmlFileDataListFromSummary(parsed.document->node());
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0]->summaryOrdinal, 0);
    EXPECT_EQ(files[1]->summaryOrdinal, 1);
}

TEST(QueryControllerFacades, InputsFollowTheControllerBeforeEachRequest)
{
    auto controller = QueryController::create();
    const XMLFileDataPtr file = record(u"One.fmp12"_s, 0);
    controller->xmlFileDataArray.append(file);
    controller->tableColumns.append(QVariantMap { { u"Identifier"_s, u"name"_s } });

    controller->detailDataForBrowserItem(*BrowserItem::create());
    EXPECT_EQ(controller->detailDataGenerator->myQueryController, controller.get());
    EXPECT_EQ(controller->detailDataGenerator->xmlFileDataArray, XMLFileDataList { file });
    EXPECT_EQ(controller->detailDataGenerator->relationshipCrawler->xmlFileDataArray, XMLFileDataList { file });

    controller->sidebarHTMLForBrowserItem(*BrowserItem::create());
    EXPECT_EQ(controller->sidebarGenerator->myQueryController, controller.get());
    EXPECT_EQ(controller->sidebarGenerator->tableColumns, controller->tableColumns);
    EXPECT_EQ(controller->topCallStatsProvider->queryController.lock(), controller);

    // A file appended later reaches the generator with the next request.
    const XMLFileDataPtr later = record(u"Two.fmp12"_s, 1);
    controller->xmlFileDataArray.append(later);
    controller->detailDataForBrowserItem(*BrowserItem::create());
    EXPECT_EQ(controller->detailDataGenerator->xmlFileDataArray, (XMLFileDataList { file, later }));
}

TEST(QueryControllerFacades, SidebarPageIsAWholeDocument)
{
    auto controller = QueryController::create();
    auto item = BrowserItem::create(u"<Tables>"_s, XMLQueryType::tables, XmlNode(), controller);
    const QString page = controller->sidebarHTMLForBrowserItem(*item);
    EXPECT_TRUE(page.startsWith(u"<!DOCTYPE html>"_s));
    EXPECT_FALSE(page.contains(u"<Tables>"_s));
}

TEST(ReportCardJSON, CompactTextOrEmptyWhenAValueHasNoJSONForm)
{
    const QVariantMap good { { u"title"_s, u"Card"_s },
        { u"rows"_s, QVariantList { 1, true, u"x"_s, QVariantMap { { u"k"_s, 2.5 } } } } };
    EXPECT_EQ(reportCardJSONText(good), uR"({"rows":[1,true,"x",{"k":2.5}],"title":"Card"})"_s);
    EXPECT_EQ(reportCardJSONText({}), u"{}"_s);

    const QVariantMap withDate { { u"rows"_s, QVariantList { QVariantMap { { u"when"_s, QDate(2024, 1, 2) } } } } };
    EXPECT_EQ(reportCardJSONText(withDate), QString());
    const QVariantMap withInfinity { { u"ratio"_s, std::numeric_limits<double>::infinity() } };
    EXPECT_EQ(reportCardJSONText(withInfinity), QString());
}

TEST(QueryControllerLifetime, ComponentsDoNotKeepTheControllerAlive)
{
    auto controller = QueryController::create();
    controller->prepareComponents();
    auto item = BrowserItem::create(u"x"_s, XMLQueryType::tables, XmlNode(), controller);
    const std::weak_ptr<QueryController> watcher = controller;
    controller.reset();
    EXPECT_TRUE(watcher.expired());
    EXPECT_FALSE(item->queryController.lock());
}

} // namespace
