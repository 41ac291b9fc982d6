#include "query/querycontroller.h"

#include "topcallstats/topcallstatsprovider.h"

namespace vantrel {

QueryController::QueryController()
    : topCallStatsProvider(std::make_unique<TopCallStatsProvider>())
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

QString QueryController::sidebarHTMLForBrowserItem(const BrowserItem &)
{
    // Detail pages are built by the sidebar generator; until it is attached an
    // item's page is made when the window first shows it.
    return QString();
}

} // namespace vantrel
