#pragma once

#include <QtCore/QString>

namespace vantrel::nametexts {

// Spaces (Unicode Zs) and tabs removed from both ends; line breaks stay, as
// the display names trim only what is left after stripLineBreaks.
QString trimmedSpaces(const QString &text);

} // namespace vantrel::nametexts
