#include "reportcard/reportcardaggregator.h"

namespace vantrel {

std::pair<BrowserItemList, QVariantMap> ReportCardAggregator::generateReportCardData(const XmlNodeList &)
{
    return {};
}

} // namespace vantrel
