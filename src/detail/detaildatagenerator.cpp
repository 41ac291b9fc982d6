#include "detail/detaildatagenerator.h"

#include "loading/relationshipcrawler.h"

namespace vantrel {

DetailDataGenerator::DetailDataGenerator()
    : relationshipCrawler(RelationshipCrawler::create())
{
}

DetailDataGenerator::~DetailDataGenerator() = default;

DetailData DetailDataGenerator::detailDataForBrowserItem(const BrowserItem &) const
{
    return {};
}

void DetailDataGenerator::populateLayoutObjectDetailData(const BrowserItemList &) const
{
}

DetailData DetailDataGenerator::referenceContextDetailData(const XmlNode &element) const
{
    DetailData result;
    result.insert(QStringLiteral("detail"), QString());
    result.insert(QStringLiteral("location"), QString());
    Q_UNUSED(element);
    return result;
}

} // namespace vantrel
