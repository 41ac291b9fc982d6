#include "model/xmlfiledata.h"

namespace vantrel {

XMLFileDataList xmlFileDataListFromSummary(const XmlNode &)
{
    return {};
}

qint64 detailDataTotal(const XMLFileDataList &, const QString &)
{
    return 0;
}

} // namespace vantrel
