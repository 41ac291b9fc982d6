/*
 * Shows the given issue lines as one alert, joined by carriage returns; no lines shows nothing.
 */
#include "window/comparison/comparisonissues.h"

#include "platform/alerts.h"

namespace vantrel {

void showComparisonIssues(const QStringList &issues)
{
    if (!issues.isEmpty())
        showAlert(QStringLiteral("Comparison Issues Found!"), issues.join(QLatin1Char('\r')));
}

} // namespace vantrel
