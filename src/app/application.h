#pragma once

namespace vantrel {

// Sets up the process (libxml2, preferences, alerts) and hands control to the
// Qt event loop.
int runApplication(int argc, char **argv);

} // namespace vantrel
