#pragma once

#include "model/browseritem.h"
#include "model/xmlfiledata.h"

#include <memory>

namespace vantrel {

class QueryController;
class RelationshipCrawler;

// Fills the detailData of an item from its element: the table's columns and
// the facts the sidebar, report card and exports reuse. Its inputs are handed
// over by the controller before any parallel section; it refers back to the
// controller without owning it.
class DetailDataGenerator
{
public:
    DetailDataGenerator();
    ~DetailDataGenerator();

    QueryController *myQueryController = nullptr;
    XMLFileDataList xmlFileDataArray;
    std::shared_ptr<RelationshipCrawler> relationshipCrawler;

    DetailData detailDataForBrowserItem(const BrowserItem &item) const;
    void populateLayoutObjectDetailData(const BrowserItemList &items) const;
    // The two keys "detail" and "location" saying where an element sits.
    DetailData referenceContextDetailData(const XmlNode &element) const;
};

} // namespace vantrel
