#pragma once

#include <QtCore/QStringList>

namespace vantrel {

// The alert in which the comparison windows say issue lines: what the loads
// said of reports (read in recovery mode, or refused) and what a run left
// out, one line each, in the words ddrprobe lists. Nothing is shown for no
// lines.
void showComparisonIssues(const QStringList &issues);

} // namespace vantrel
