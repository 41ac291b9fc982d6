#pragma once

#include <QtCore/QString>

namespace vantrel {

// The program's version text, shown by the About window, the support mails,
// the system information and the report card header.
inline const QString applicationVersion = QStringLiteral("18.0.1");

} // namespace vantrel
