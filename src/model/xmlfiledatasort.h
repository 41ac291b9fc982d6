#pragma once

#include "model/xmlfiledata.h"

namespace vantrel {

// Largest report first; records of equal size keep their order.
void sortXMLFileDataByByteSizeDescending(XMLFileDataList &records);

} // namespace vantrel
