#pragma once

#include <QtCore/QString>

namespace vantrel::detail {

// The text of a custom menu item's keyboard shortcut from the stored key
// (a character code) and modifier (a bit set: 1 Shift, 2 Caps Lock, 4 Ctrl,
// 8 Alt/Option, 16 Command), both as decimal texts: "Shift+Command + N".
// Empty when the key does not read as a number; without modifier bits, or
// without a readable modifier, only the character. A key that is no valid
// XML character (0, a surrogate, beyond the Unicode range) adds nothing.
QString menuItemShortcutText(const QString &keyText, const QString &modifierText);

} // namespace vantrel::detail
