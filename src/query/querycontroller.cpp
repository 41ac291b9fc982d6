#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "graph/relationshipcrawler.h"
#include "model/xmlfiledatasort.h"
#include "platform/logging.h"
#include "query/references/referencesupport.h"
#include "reportcard/reportcardaggregator.h"
#include "sidebar/sidebargenerator.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>

namespace vantrel {

QueryController::QueryController()
    : topCallStatsProvider(std::make_unique<TopCallStatsProvider>())
    , myReportCardAggregator(std::make_unique<ReportCardAggregator>())
    , detailDataGenerator(std::make_unique<DetailDataGenerator>())
    , sidebarGenerator(std::make_unique<SidebarGenerator>())
    , m_references(std::make_unique<References>(*this))
    , m_usage(std::make_unique<Usage>(*this))
    , m_calculations(std::make_unique<Calculations>(*this))
{ }

QueryController::~QueryController()
{
    // The records go first: they hold the parsed reports, the largest share
    // of what the controller keeps alive.
    xmlFileDataArray.clear();
}

std::shared_ptr<QueryController> QueryController::create() { return std::make_shared<QueryController>(); }

// Every input is written only when it differs from the controller's current
// value. The values change on the main thread between requests (the import
// appends files), never during a parallel section, so the facades can call
// this from concurrent blocks: there it only reads, and readers never race.
void QueryController::prepareComponents()
{
    if (detailDataGenerator->myQueryController != this)
        detailDataGenerator->myQueryController = this;
    if (detailDataGenerator->xmlFileDataArray != xmlFileDataArray)
        detailDataGenerator->xmlFileDataArray = xmlFileDataArray;
    if (detailDataGenerator->relationshipCrawler->xmlFileDataArray != xmlFileDataArray)
        detailDataGenerator->relationshipCrawler->xmlFileDataArray = xmlFileDataArray;
    if (sidebarGenerator->myQueryController != this)
        sidebarGenerator->myQueryController = this;
    if (sidebarGenerator->tableColumns != tableColumns)
        sidebarGenerator->tableColumns = tableColumns;
    if (myReportCardAggregator->myQueryController != this)
        myReportCardAggregator->myQueryController = this;
    if (topCallStatsProvider->queryController.lock().get() != this)
        topCallStatsProvider->queryController = weak_from_this();
}

std::pair<BrowserItemList, QString> QueryController::reportCardForNodes(
    const XmlNodeList &nodes, const std::function<void(int done, int total, const QString &stage)> &progress)
{
    prepareComponents();
    auto [items, document] = myReportCardAggregator->generateReportCardData(nodes, progress);
    if (myReportCardAggregator->wasCancelled())
        return {};
    return { items, reportCardJSONText(document) };
}

DetailData QueryController::detailDataForBrowserItem(const BrowserItem &item)
{
    prepareComponents();
    return detailDataGenerator->detailDataForBrowserItem(item);
}

// The page is not traced as text: it may hold passwords and calculations.
QString QueryController::sidebarHTMLForBrowserItem(const BrowserItem &item)
{
    prepareComponents();
    const QString page = wrapInHTMLPage(sidebarGenerator->sidebarTextForBrowserItem(item));
    qCDebug(lcSidebar) << "sidebar page built for" << queryTypeName(item.code);
    return page;
}

namespace {

// Why a value cannot be written as JSON, or none. JSON holds maps, lists,
// texts, finite numbers, Booleans and null; a date, a byte array or an
// infinite number has no JSON form.
std::optional<QString> jsonWriteProblem(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
        return std::nullopt;
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(value.toDouble()))
            return QStringLiteral("Invalid number value (non-finite) in JSON write");
        return std::nullopt;
    case QMetaType::QStringList:
        return std::nullopt;
    case QMetaType::QVariantList:
        for (const QVariant &element : value.toList()) {
            if (auto problem = jsonWriteProblem(element))
                return problem;
        }
        return std::nullopt;
    case QMetaType::QVariantMap:
        for (const QVariant &element : value.toMap()) {
            if (auto problem = jsonWriteProblem(element))
                return problem;
        }
        return std::nullopt;
    case QMetaType::QVariantHash:
        for (const QVariant &element : value.toHash()) {
            if (auto problem = jsonWriteProblem(element))
                return problem;
        }
        return std::nullopt;
    default:
        return QStringLiteral("Invalid type in JSON write (") + QString::fromLatin1(value.typeName())
            + QLatin1Char(')');
    }
}

} // namespace

QString reportCardJSONText(const QVariantMap &document)
{
    if (const auto problem = jsonWriteProblem(QVariant(document))) {
        qCInfo(lcReportCard).noquote() << *problem;
        return QString();
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(document)).toJson(QJsonDocument::Compact));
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

// xmlFileDataArray is in the order the loads finished, which varies from run
// to run; among files of one name the summary's order decides.
XMLFileDataPtr QueryController::fileDataForName(const QString &fileName) const
{
    XMLFileDataPtr found;
    for (const XMLFileDataPtr &file : xmlFileDataArray) {
        if (file->fileName == fileName && (!found || file->summaryOrdinal < found->summaryOrdinal))
            found = file;
    }
    return found;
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

// A summary may list a report under a sub-folder, and a name with several
// dots need not give the link the rule rebuilds; the record knows its own.
QString QueryController::fileLinkForNode(const XmlNode &node) const
{
    if (const XMLFileDataPtr file = fileDataForNode(node))
        return file->fileLink;
    return fileLinkForFileName(reportFileName(node));
}

// The element's file is the loaded file of that name; a name no loaded file
// carries falls back to the link its report would have.
QString QueryController::fileLinkForLoadedFileName(const QString &fileName) const
{
    if (const XMLFileDataPtr file = fileDataForName(fileName)) {
        if (file->xmlDocument && !file->xmlDocument->isNull())
            return file->fileLink;
    }
    return fileLinkForFileName(fileName);
}

} // namespace vantrel
