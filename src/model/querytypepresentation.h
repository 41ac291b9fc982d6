#pragma once

#include "model/xmlquerytype.h"

#include <QtCore/QString>

namespace vantrel {

// The explanatory text the detail page shows for a kind. Never empty.
QString queryTypeHelpText(XMLQueryType kind);

// The icon name of a kind (through its single-file kind), or empty text for
// the kinds drawn without an icon. The window loads ":/icons/<name>.svg".
QString queryTypeImageName(XMLQueryType kind);

enum class DisplayArrows { BasicRight, UpRight, DownRight };
QString arrowGlyph(DisplayArrows arrow);

} // namespace vantrel
