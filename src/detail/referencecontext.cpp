#include "detail/detaildatagenerator.h"

namespace vantrel {

DetailData DetailDataGenerator::referenceContextDetailData(const XmlNode &) const
{
    DetailData result;
    result.insert(QStringLiteral("detail"), QString());
    result.insert(QStringLiteral("location"), QString());
    return result;
}

} // namespace vantrel
