#pragma once

#include "loading/importhost.h"

#include <QtCore/QPointer>

class QProgressBar;

namespace vantrel {

// The import's progress bar over a QProgressBar. An indeterminate bar is a
// busy indicator (range 0 to 0); "animating" means shown.
class ProgressBarAdapter : public ProgressBar
{
public:
    explicit ProgressBarAdapter(QProgressBar *bar);

    void setMinimum(double value) override;
    void setMaximum(double value) override;
    double value() const override;
    void setValue(double value) override;
    void setIndeterminate(bool on) override;
    void startAnimation() override;
    void stopAnimation() override;
    void hide() override;

    bool isIndeterminate() const { return m_indeterminate; }

private:
    void apply();

    QPointer<QProgressBar> m_bar;
    double m_minimum = 0;
    double m_maximum = 100;
    double m_value = 0;
    bool m_indeterminate = false;
};

} // namespace vantrel
