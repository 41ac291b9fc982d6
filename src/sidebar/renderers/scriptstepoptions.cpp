#include "sidebar/sidebargenerator.h"

namespace vantrel {

// The step options are not rendered yet: a step page shows its common rows
// only.
QString SidebarGenerator::scriptStepOptionsHTML(const BrowserItem &) const { return {}; }

} // namespace vantrel
