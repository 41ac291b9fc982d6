#pragma once

#include "model/xmlquerytype.h"

#include <QtCore/QString>
#include <QtGui/QIcon>

namespace vantrel {

// The icon of a kind from the program's resources; a null icon for kinds
// drawn without one. Main thread only (icons are cached).
QIcon kindIcon(XMLQueryType kind);
// A named image of the resources (":/icons/<name>.svg"); null when missing.
QIcon namedImage(const QString &name);

} // namespace vantrel
