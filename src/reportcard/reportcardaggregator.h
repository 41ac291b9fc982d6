#pragma once

#include "model/browseritem.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace vantrel {

class QueryController;

// Builds the report card items and document over the files it is given.
class ReportCardAggregator
{
public:
    QueryController *myQueryController = nullptr;

    std::pair<BrowserItemList, QVariantMap> generateReportCardData(const XmlNodeList &nodes);
};

} // namespace vantrel
