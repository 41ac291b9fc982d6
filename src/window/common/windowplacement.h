#pragma once

#include <QtCore/QRect>

class QWidget;

namespace vantrel {

// Where a window of this frame goes to lie wholly inside `available`: moved
// in by the least distance, and shrunk first where it is larger.
QRect rectInside(const QRect &frame, const QRect &available);

// Places a top-level window fully on the screen it will show on (the one
// under its position, else the primary) before it is shown: every window of
// the program opens with its title bar and its edges in reach. The frame the
// window manager adds is counted once the window has been shown; before
// that, its contents are kept inside with a margin for it.
void placeOnScreen(QWidget *window);

// placeOnScreen, then show, raise and activate.
void showOnScreen(QWidget *window);

} // namespace vantrel
