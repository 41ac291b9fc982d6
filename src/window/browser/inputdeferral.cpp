/*
 * Holds back user input meant for one top-level window by filtering every event the application
 * delivers. `holds` decides which events wait. `eventFilter` stores a clone of each held event and
 * swallows the original. The destructor posts the stored clones back, in the order they arrived,
 * to each receiver that still exists.
 */
#include "window/browser/inputdeferral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

namespace vantrel {

namespace {

// Only these event types wait; paint, resize, timer and other events pass, so the window keeps
// drawing meanwhile.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// Walks up the parent chain, starting with `object` itself, so an object counts as owned by
// itself.
bool isOwnedBy(const QObject *object, const QObject *owner)
{
    for (; object; object = object->parent()) {
        if (object == owner)
            return true;
    }
    return false;
}

} // namespace

InputDeferral::InputDeferral(QWidget *window)
    : m_window(window)
{
    // A filter on the application sees each event for every object before its receiver does.
    QCoreApplication::instance()->installEventFilter(this);
}

InputDeferral::~InputDeferral()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // A receiver deleted meanwhile reads as null through its QPointer, and its held event is freed
    // with the unique_ptr.
    for (Held &held : m_held) {
        if (held.receiver)
            QCoreApplication::postEvent(held.receiver, held.event.release());
    }
}

bool InputDeferral::holds(QObject *receiver, const QEvent *event) const
{
    // Once the window is gone, its QPointer is null and nothing more is held.
    if (!m_window || !receiver || !isUserInput(event->type()))
        return false;
    // A shortcut goes to its action or shortcut object: the window's own
    // ones wait, the program's (the shared menus) do not.
    if (event->type() == QEvent::Shortcut)
        return isOwnedBy(receiver, m_window);
    auto *widget = qobject_cast<QWidget *>(receiver);
    // The check compares top-level windows, so input for a separate dialog or another window
    // passes.
    if (!widget || widget->window() != m_window)
        return false;
    if (auto *main = qobject_cast<QMainWindow *>(m_window.data())) {
        const QWidget *bar = main->menuWidget();
        if (bar && (widget == bar || bar->isAncestorOf(widget)))
            return false;
    }
    return true;
}

bool InputDeferral::eventFilter(QObject *receiver, QEvent *event)
{
    if (!holds(receiver, event))
        return false;
    // A clone is kept because the original ends with its delivery; returning true keeps it from
    // its receiver now.
    m_held.push_back({ receiver, std::unique_ptr<QEvent>(event->clone()) });
    return true;
}

} // namespace vantrel
