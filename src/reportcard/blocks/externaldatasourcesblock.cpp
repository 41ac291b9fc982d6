// Three blocks read straight from the query memory: External Data Sources,
// File Access Authorizations and Custom Menus.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

using namespace reportcard;

namespace {

// A path list holds one path per line (lines end at a carriage return); an
// empty list is one empty path, and a trailing return starts a second one.
bool hasSeveralPaths(const BrowserItem &source)
{
    return source.xmlNode && attributeValue(source.xmlNode, "pathList").split(QLatin1Char('\r')).size() != 1;
}

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateExternalDataSourcesBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList sources = resultsFor(K::fileReferences, datum);
        datum.keyValueStore.insert(QStringLiteral("EDS_externalDataSources"), sources);
        datum.keyValueStore.insert(QStringLiteral("EDS_multiRef"), itemsWhere(sources, hasSeveralPaths));
        tagDatumItems(datum);
    });

    auto block = std::make_shared<Block>(QStringLiteral("External Data Sources"));
    block->rows.append(frame.countRow(QStringLiteral("External Data Sources"),
        QStringLiteral("EDS_externalDataSources"), QStringLiteral("External Data Sources"), K::fileReferences,
        QStringLiteral(
            "Large numbers of external data sources suggest a wide-ranging network of interconnected databases."),
        QStringLiteral("External Data Sources per file")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Multi-Target"), QStringLiteral("EDS_multiRef"),
        QStringLiteral("Multi-Target External Data Sources"), K::fileReferences,
        QStringLiteral("EDS_externalDataSources"),
        QStringLiteral("Multi-target external data sources are very powerful, but can be indications of either "
                       "improperly maintained data sources, or the potential for confusion about exactly which copy "
                       "of an external data source is currently being referenced."),
        QStringLiteral("of external data sources have more than one path")));
    return block;
}

ReportCardAggregator::BlockPtr ReportCardAggregator::generateFileAccessBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        const BrowserItemList authorizations = resultsFor(K::authorizedFileAccess, datum);
        auto ofKind = [&authorizations](XMLQueryType kind) {
            return itemsWhere(authorizations, [kind](const BrowserItem &item) { return item.code == kind; });
        };
        datum.keyValueStore.insert(QStringLiteral("FAA_authorizedFileAccess"), authorizations);
        datum.keyValueStore.insert(QStringLiteral("FAA_outboundAuthorizations"), ofKind(K::outboundAuthorization));
        datum.keyValueStore.insert(QStringLiteral("FAA_inboundAuthorizations"), ofKind(K::inboundAuthorization));
        tagDatumItems(datum);
    });

    const QString all = QStringLiteral("FAA_authorizedFileAccess");
    const QString directionHelp = QStringLiteral(
        "If you have both relevant databases in your database design report, each designated access authorization "
        "should appear twice.  Once as an outbound authorization in the file where it was defined, and once as an "
        "inbound authorization in the external file that was referenced.");
    auto block = std::make_shared<Block>(QStringLiteral("File Access Authorizations"));
    block->rows.append(frame.countRow(QStringLiteral("File Access Authorizations"), all,
        QStringLiteral("File Access Authorizations"), K::authorizedFileAccess,
        QStringLiteral("File access authorizations are powerful for restricting access to particular files, but can "
                       "lead to a development challenge when trying to do something necessary which nonetheless "
                       "violates those restrictions."),
        QStringLiteral("file access authorizations per file")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Outbound"),
        QStringLiteral("FAA_outboundAuthorizations"), QStringLiteral("Outbound File Access Authorizations"),
        K::outboundAuthorization, all, directionHelp, QStringLiteral("of file access authorizations are outbound")));
    block->rows.append(frame.percentRow(indentSpaces + QStringLiteral("Inbound"),
        QStringLiteral("FAA_inboundAuthorizations"), QStringLiteral("Inbound File Access Authorizations"),
        K::inboundAuthorization, all, directionHelp, QStringLiteral("of file access authorizations are inbound")));
    return block;
}

ReportCardAggregator::BlockPtr ReportCardAggregator::generateCustomMenusBlock(const XmlNodeList &nodes)
{
    using K = XMLQueryType;
    const BlockFrame frame = runBlockFrame(nodes, [this](DatumCommon &datum) {
        datum.keyValueStore.insert(QStringLiteral("CM_customMenuSets"), resultsFor(K::customMenuSets, datum));
        datum.keyValueStore.insert(QStringLiteral("CM_customMenus"), resultsFor(K::customMenus, datum));
        datum.keyValueStore.insert(QStringLiteral("CM_customMenuItems"), resultsFor(K::customMenuItems, datum));
        tagDatumItems(datum);
    });

    auto block = std::make_shared<Block>(QStringLiteral("Custom Menus"));
    block->rows.append(frame.countRow(QStringLiteral("Custom Menu Sets"), QStringLiteral("CM_customMenuSets"),
        QStringLiteral("Custom Menu Sets"), K::customMenuSets,
        QStringLiteral("Large numbers of custom menu sets can pose a support issue when trying to make sure that each "
                       "user has the oppropriate menu items for their current context.  The more granular this "
                       "becomes, the greater the total number of menu sets to be maintained."),
        QStringLiteral("custom menu sets per file")));
    block->rows.append(frame.ratioRow(QStringLiteral("Custom Menus"), QStringLiteral("CM_customMenus"),
        QStringLiteral("Custom Menus"), K::customMenus, QStringLiteral("CM_customMenuSets"),
        QStringLiteral("Large numbers of custom menus can pose a support issue when trying to make sure that each user "
                       "has the oppropriate menu items for their current context.  The more granular this becomes, "
                       "the greater the total number of menus to be maintained."),
        QStringLiteral("custom menus per menu set")));
    block->rows.append(frame.ratioRow(QStringLiteral("Custom Menu Items"), QStringLiteral("CM_customMenuItems"),
        QStringLiteral("Custom Menu Items"), K::customMenuItems, QStringLiteral("CM_customMenus"),
        QStringLiteral("As the count of custom menu items increase, so too does complexity."),
        QStringLiteral("custom menu items per custom menu")));
    return block;
}

} // namespace vantrel
