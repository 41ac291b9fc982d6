#pragma once

#include <QtWidgets/QWidget>

class QLabel;

namespace vantrel {

class AppDelegate;

// The small panel that shows the program's resident memory. Its text changes
// only when the panel is shown or Refresh is pressed.
class MemoryMonitor : public QWidget
{
    Q_OBJECT
public:
    explicit MemoryMonitor(AppDelegate &delegate, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

Q_SIGNALS:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_labelMemory = nullptr;
};

} // namespace vantrel
