/*
 * Shows a slash-separated path as a row of flat tool buttons, one per level, rebuilt whenever the
 * path text changes. Clicking a button emits that button's level index.
 */
#include "window/browser/pathcontrol.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

namespace vantrel {

PathControl::PathControl(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch stays last, keeping the buttons packed at the left across rebuilds.
    m_layout->addStretch(1);
}

void PathControl::setPath(const QString &path)
{
    // An unchanged path keeps its buttons.
    if (path == m_path)
        return;
    m_path = path;
    // Removes every item but the trailing stretch, deleting each button with its layout item.
    while (m_layout->count() > 1) {
        QLayoutItem *item = m_layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    const QStringList parts = path.split(QLatin1Char('/'));
    // The first part, before the leading "/", is empty.
    for (int level = 0; level + 1 < parts.size(); ++level) {
        QString name = parts.at(level + 1);
        name.replace(QStringLiteral("%2F"), QStringLiteral("/"));
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setText(level == 0 ? name : QStringLiteral("\u203A ") + name);
        button->setToolTip(name);
        connect(button, &QToolButton::clicked, this, [this, level] { Q_EMIT levelClicked(level); });
        // Inserting at `level` keeps the buttons in order, ahead of the stretch.
        m_layout->insertWidget(level, button);
    }
}

} // namespace vantrel
