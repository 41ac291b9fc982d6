#include "query/querycontroller.h"

#include "platform/logging.h"
#include "topcallstats/topcallstatsprovider.h"

namespace vantrel {

BrowserItemList QueryController::batchChildrenForXMLQuery(XMLQueryType code, const XmlNode &)
{
    if (code == XMLQueryType::file || code == XMLQueryType::aggregates)
        topCallStatsProvider->queryController = weak_from_this();
    qCDebug(lcQuery) << "batchChildrenForXMLQuery: DEFAULT CASE!!!";
    return {};
}

} // namespace vantrel
