#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace vantrel {

// While one window waits for work on a worker thread, the rest of the
// program keeps taking input (its menu bar, its menus, other windows), but
// the window's own clicks, keys and shortcuts are held back: they would
// change the lists the work is filling. Held events are handed to their
// receivers again, in the order they came, when the deferral ends, so
// nothing typed or clicked meanwhile is lost.
//
// Installed on the application while it lives; one per wait, nested waits
// each hold their own.
class InputDeferral : public QObject
{
    Q_OBJECT
public:
    // `window`: the top-level widget whose input waits. Its menu bar is
    // left alone; what its own menus would do is the caller's to switch off.
    explicit InputDeferral(QWidget *window);
    ~InputDeferral() override;

    // Whether `event` for `receiver` is held back while this deferral lives.
    bool holds(QObject *receiver, const QEvent *event) const;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    QPointer<QWidget> m_window;
    std::vector<Held> m_held;
};

} // namespace vantrel
