#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "loading/relationshipcrawler.h"
#include "model/xmlfiledatasort.h"
#include "platform/logging.h"
#include "reportcard/reportcardaggregator.h"
#include "sidebar/sidebargenerator.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace vantrel {

QueryController::QueryController()
    : topCallStatsProvider(std::make_unique<TopCallStatsProvider>())
    , myReportCardAggregator(std::make_unique<ReportCardAggregator>())
    , detailDataGenerator(std::make_unique<DetailDataGenerator>())
    , sidebarGenerator(std::make_unique<SidebarGenerator>())
{
}

QueryController::~QueryController()
{
    // The records go first: they hold the parsed reports, the largest share
    // of what the controller keeps alive.
    xmlFileDataArray.clear();
}

std::shared_ptr<QueryController> QueryController::create()
{
    return std::make_shared<QueryController>();
}

void QueryController::prepareComponents()
{
    detailDataGenerator->myQueryController = this;
    detailDataGenerator->xmlFileDataArray = xmlFileDataArray;
    detailDataGenerator->relationshipCrawler->xmlFileDataArray = xmlFileDataArray;
    sidebarGenerator->myQueryController = this;
    sidebarGenerator->tableColumns = tableColumns;
    myReportCardAggregator->myQueryController = this;
    topCallStatsProvider->queryController = weak_from_this();
}

std::pair<BrowserItemList, QString> QueryController::reportCardForNodes(const XmlNodeList &nodes)
{
    myReportCardAggregator->myQueryController = this;
    auto [items, document] = myReportCardAggregator->generateReportCardData(nodes);
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(document)).toJson(QJsonDocument::Compact);
    return {items, QString::fromUtf8(json)};
}

DetailData QueryController::detailDataForBrowserItem(const BrowserItem &item)
{
    // The generator's inputs are handed over by prepareComponents() before
    // any parallel section; here only the main-thread path refreshes them.
    return detailDataGenerator->detailDataForBrowserItem(item);
}

QString QueryController::sidebarHTMLForBrowserItem(const BrowserItem &item)
{
    return wrapInHTMLPage(sidebarGenerator->sidebarTextForBrowserItem(item));
}

XMLFileDataPtr QueryController::fileDataForNode(const XmlNode &node) const
{
    const auto *identity = node.documentIdentity();
    if (!identity)
        return {};
    for (const XMLFileDataPtr &file : xmlFileDataArray) {
        if (file->xmlDocument && file->xmlDocument->identity() == identity)
            return file;
    }
    return {};
}

XMLFileDataPtr QueryController::fileDataForName(const QString &fileName) const
{
    for (const XMLFileDataPtr &file : xmlFileDataArray) {
        if (file->fileName == fileName)
            return file;
    }
    return {};
}

XMLFileDataList QueryController::filesLargestFirst() const
{
    XMLFileDataList files;
    for (const XMLFileDataPtr &file : xmlFileDataArray) {
        if (file->xmlDocument && !file->xmlDocument->isNull())
            files.append(file);
    }
    sortXMLFileDataByByteSizeDescending(files);
    return files;
}

} // namespace vantrel
