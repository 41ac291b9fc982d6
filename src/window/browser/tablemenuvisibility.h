#pragma once

#include "model/xmlquerytype.h"

#include <QtCore/QList>

namespace vantrel {

// Which copy items the table's context menu shows for the selected kinds.
struct TableMenuVisibility {
    bool copyForFileMaker = true;
    bool copyXMLText = true;
    bool drillDown = false;
};
TableMenuVisibility tableMenuVisibility(const QList<XMLQueryType> &selectedKinds);

} // namespace vantrel
