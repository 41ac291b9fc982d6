/*
 * Builds the tool window with a selectable memory label and a Refresh button. The button goes
 * straight to the delegate's refreshMemoryConsumption, and the label's text changes only through
 * setText. Closing the window emits closedByUser.
 */
#include "app/memorymonitor.h"

#include "app/appdelegate.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace vantrel {

MemoryMonitor::MemoryMonitor(AppDelegate &delegate, QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Memory Monitor"));
    setObjectName(QStringLiteral("windowMemory"));
    m_labelMemory = new QLabel(this);
    m_labelMemory->setObjectName(QStringLiteral("labelMemory"));
    m_labelMemory->setMinimumWidth(140);
    m_labelMemory->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), this);
    connect(refresh, &QPushButton::clicked, &delegate, &AppDelegate::refreshMemoryConsumption);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_labelMemory, 1);
    layout->addWidget(refresh);
}

void MemoryMonitor::setText(const QString &text)
{
    m_labelMemory->setText(text);
}

QString MemoryMonitor::text() const
{
    return m_labelMemory->text();
}

void MemoryMonitor::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The signal is emitted on every close event that reaches the window, after the base handler
    // has run.
    Q_EMIT closedByUser();
}

} // namespace vantrel
