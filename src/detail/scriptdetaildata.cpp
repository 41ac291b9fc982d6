#include "detail/detaildatagenerator.h"

namespace vantrel {

DetailData DetailDataGenerator::scriptDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::scriptGroupDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::stepDetailData(const XmlNode &) const { return {}; }

} // namespace vantrel
