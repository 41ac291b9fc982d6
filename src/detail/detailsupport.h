#pragma once

#include "model/nodelists.h"

#include <QtCore/QString>

// Small texts shared by the detail data families; the node-list operations
// they share with the detail pages are in model/nodelists.h.
namespace vantrel::detail {

// The text of a count.
inline QString countText(qsizetype count) { return QString::number(count); }
inline QString flagText(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace vantrel::detail
