#include "window/browser/progressbaradapter.h"

#include <QtWidgets/QProgressBar>

#include <algorithm>
#include <cmath>

namespace vantrel {

ProgressBarAdapter::ProgressBarAdapter(QProgressBar *bar)
    : m_bar(bar)
{ }

void ProgressBarAdapter::setMinimum(double value)
{
    m_minimum = value;
    apply();
}

void ProgressBarAdapter::setMaximum(double value)
{
    m_maximum = value;
    apply();
}

double ProgressBarAdapter::value() const { return m_value; }

void ProgressBarAdapter::setValue(double value)
{
    m_value = value;
    apply();
}

void ProgressBarAdapter::setIndeterminate(bool on)
{
    m_indeterminate = on;
    apply();
}

void ProgressBarAdapter::startAnimation()
{
    if (m_bar)
        m_bar->show();
}

void ProgressBarAdapter::stopAnimation() { }

void ProgressBarAdapter::hide()
{
    if (m_bar)
        m_bar->hide();
}

void ProgressBarAdapter::apply()
{
    if (!m_bar)
        return;
    // QProgressBar repaints at once when its value or range moves, and a
    // window holding web views composes all of itself for every such
    // repaint: a pull's steps would keep the main thread from its event loop
    // for as long. The bar is drawn with the next ordinary update instead.
    const bool updates = m_bar->updatesEnabled();
    m_bar->setUpdatesEnabled(false);
    if (m_indeterminate) {
        m_bar->setRange(0, 0);
    } else {
        const int minimum = int(std::lround(m_minimum));
        const int maximum = std::max(minimum, int(std::lround(m_maximum)));
        m_bar->setRange(minimum, maximum);
        m_bar->setValue(std::clamp(int(std::lround(m_value)), minimum, maximum));
    }
    m_bar->setUpdatesEnabled(updates);
    m_bar->update();
}

} // namespace vantrel
