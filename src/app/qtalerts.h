#pragma once

#include "platform/alerts.h"

namespace vantrel {

// The two alerts as modal Qt message boxes.
class QtAlerts : public Alerts
{
public:
    bool showAlert(const QString &message, const QString &informative) override;
    bool showCancelAlert(const QString &message, const QString &informative) override;
    int showQuestion(const QString &message, const QString &informative, const QStringList &buttons) override;
};

} // namespace vantrel
