#include "detail/detaildatagenerator.h"

namespace vantrel {

DetailData DetailDataGenerator::tableDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::fieldDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::serializedFieldDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::fieldReferenceDetailData(const XmlNode &) const { return {}; }
DetailData DetailDataGenerator::generalReferenceDetailData(const XmlNode &) const { return {}; }

} // namespace vantrel
