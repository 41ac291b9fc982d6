#pragma once

#include <QtCore/QString>

namespace vantrel {

// One level of the browser path a Refresh remembers.
struct RestorationMemoryNode {
    QString id;
    QString filterText;
    QString filterSetting;
    QString freeformSearchText;
};

} // namespace vantrel
