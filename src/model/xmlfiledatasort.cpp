/*
 * Reorders file records in place by byteSize, largest first, and keeps equal sizes in their input
 * order.
 */
#include "model/xmlfiledatasort.h"

#include <algorithm>

namespace vantrel {

void sortXMLFileDataByByteSizeDescending(XMLFileDataList &records)
{
    std::stable_sort(records.begin(), records.end(), [](const XMLFileDataPtr &a, const XMLFileDataPtr &b) {
        return a->byteSize > b->byteSize;
    });
}

} // namespace vantrel
