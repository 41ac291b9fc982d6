#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "platform/logging.h"
#include "reportcard/reportcardaggregator.h"
#include "sidebar/sidebargenerator.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <cmath>

namespace vantrel {

QueryController::QueryController()
    : m_topCallStatsProvider(std::make_unique<TopCallStatsProvider>(m_files))
    , m_reportCardAggregator(std::make_unique<ReportCardAggregator>(this))
    , m_detailDataGenerator(std::make_unique<DetailDataGenerator>(this, m_files))
    , m_sidebarGenerator(std::make_unique<SidebarGenerator>(this))
    , m_references(std::make_unique<References>(*this, m_files, *m_detailDataGenerator))
    , m_usage(std::make_unique<Usage>(*this, m_files, *m_detailDataGenerator))
    , m_calculations(std::make_unique<Calculations>(*this, m_files, *m_detailDataGenerator))
{ }

QueryController::~QueryController()
{
    // The records go first: they hold the parsed reports, the largest share
    // of what the controller keeps alive.
    m_files.clear();
}

std::shared_ptr<QueryController> QueryController::create() { return std::make_shared<QueryController>(); }

// The inputs change only here, on the main thread between requests; the
// components read the files through their view, and the crawler, which keeps
// a list of its own, is given the new one before any crawl can see it.
void QueryController::appendXMLFileData(const XMLFileDataPtr &file)
{
    m_files.append(file);
    m_detailDataGenerator->filesChanged();
}

void QueryController::setXMLFileDataArray(const XMLFileDataList &files)
{
    m_files.assign(files);
    m_detailDataGenerator->filesChanged();
}

// The page builder keeps nothing between requests; a new one takes the
// columns.
void QueryController::setTableColumns(const QList<QVariantMap> &columns)
{
    m_tableColumns = columns;
    m_sidebarGenerator = std::make_unique<SidebarGenerator>(this, m_tableColumns);
}

std::pair<BrowserItemList, QString> QueryController::reportCardForNodes(
    const XmlNodeList &nodes, const std::function<void(int done, int total, const QString &stage)> &progress)
{
    const std::lock_guard locker(m_reportCardMutex);
    auto [items, document] = m_reportCardAggregator->generateReportCardData(nodes, progress);
    if (m_reportCardAggregator->wasCancelled())
        return {};
    return { items, reportCardJSONText(document) };
}

DetailData QueryController::detailDataForBrowserItem(const BrowserItem &item) const
{
    return m_detailDataGenerator->detailDataForBrowserItem(item);
}

// The page is not traced as text: it may hold passwords and calculations.
QString QueryController::sidebarHTMLForBrowserItem(const BrowserItem &item) const
{
    const QString page = wrapInHTMLPage(m_sidebarGenerator->sidebarTextForBrowserItem(item));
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

} // namespace vantrel
