#include "window/common/windowplacement.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace vantrel {

namespace {

// A title bar and borders, for a window whose frame is not known yet.
constexpr int kAssumedTitleBar = 32;
constexpr int kAssumedBorder = 4;

} // namespace

QRect rectInside(const QRect &frame, const QRect &available)
{
    if (!available.isValid())
        return frame;
    QRect placed = frame;
    placed.setWidth(std::min(frame.width(), available.width()));
    placed.setHeight(std::min(frame.height(), available.height()));
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
    return placed;
}

void placeOnScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame's margins: as drawn once shown, else as a window manager
    // commonly draws them.
    const QRect inner = window->geometry();
    QMargins margins(kAssumedBorder, kAssumedTitleBar, kAssumedBorder, kAssumedBorder);
    if (window->testAttribute(Qt::WA_WState_Created) && window->frameGeometry() != inner) {
        const QRect outer = window->frameGeometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom());
    }
    // A window never sized takes its size hint when shown; it keeps that
    // unless the screen is too small for it.
    const bool sized = window->testAttribute(Qt::WA_Resized);
    const QSize size = (sized ? window->size() : window->sizeHint().expandedTo(window->minimumSizeHint()))
                           .expandedTo(window->minimumSize())
                           .boundedTo(window->maximumSize());
    // A window's position is that of its frame's corner, shown or not.
    const QRect frame = rectInside(QRect(window->pos(), size.grownBy(margins)), available);
    const QSize inside = frame.size().shrunkBy(margins).boundedTo(size);
    if (inside != size || (sized && inside != window->size()))
        window->resize(inside.expandedTo(window->minimumSize()));
    if (frame.topLeft() != window->pos())
        window->move(frame.topLeft());
}

void showOnScreen(QWidget *window)
{
    if (!window)
        return;
    if (!window->isVisible())
        placeOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vantrel
