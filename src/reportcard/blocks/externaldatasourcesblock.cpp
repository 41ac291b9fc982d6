// The External Data Sources block: the file references, and those that list
// more than one path.
#include "model/xpathhelpers.h"
#include "reportcard/blocks/blockhelpers.h"
#include "reportcard/reportcardaggregator.h"

namespace vantrel {

namespace {

using namespace Qt::StringLiterals;
using namespace reportcard;

// A path list holds one path per line (lines end at a carriage return); an
// empty list is one empty path, and a trailing return starts a second one.
bool hasSeveralPaths(const BrowserItem &source)
{
    return source.xmlNode && attributeValue(source.xmlNode, "pathList").split(QLatin1Char('\r')).size() != 1;
}

void collectExternalDataSources(const Card &card, Card::DatumCommon &datum)
{
    const BrowserItemList sources = card.resultsFor(K::fileReferences, datum);
    datum.keyValueStore.insert(u"EDS_externalDataSources"_s, sources);
    datum.keyValueStore.insert(u"EDS_multiRef"_s, itemsWhere(sources, hasSeveralPaths));
    Card::tagDatumItems(datum);
}

const QList<Card::RowSpec> kRows {
    { .figure = Figure::count,
        .title = u"External Data Sources"_s,
        .id = u"EDS_externalDataSources"_s,
        .itemName = u"External Data Sources"_s,
        .query = K::fileReferences,
        .help = u"Large numbers of external data sources suggest a wide-ranging network of interconnected databases."_s,
        .label = u"External Data Sources per file"_s },
    { .figure = Figure::percent,
        .indent = 1,
        .title = u"Multi-Target"_s,
        .id = u"EDS_multiRef"_s,
        .itemName = u"Multi-Target External Data Sources"_s,
        .query = K::fileReferences,
        .base = u"EDS_externalDataSources"_s,
        .help = u"Multi-target external data sources are very powerful, but can be indications of either improperly "
                u"maintained data sources, or the potential for confusion about exactly which copy of an external "
                u"data source is currently being referenced."_s,
        .label = u"of external data sources have more than one path"_s },
};

} // namespace

ReportCardAggregator::BlockPtr ReportCardAggregator::generateExternalDataSourcesBlock(const XmlNodeList &nodes)
{
    return runBlockFrame(nodes, [this](DatumCommon &datum) {
        collectExternalDataSources(*this, datum);
    }).block(u"External Data Sources"_s, kRows);
}

} // namespace vantrel
