#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel {

// The short human label of where a Calculation element sits ("Hide
// Condition", "Script Parameter", "Set Field: Repetition" ...), read from its
// parent's name, a few ancestors' names and script step ids. "UNDEFINED"
// without a parent; the parent's own name when no rule applies. Stateless.
QString calculationLocationLabel(const XmlNode &calculation);

} // namespace vantrel
