#pragma once

namespace vantrel {

// Sets up the process (libxml2, alerts, panels, the URL door), runs the
// start-up sequence, opens the files named on the command line and hands
// control to the Qt event loop.
int runApplication(int argc, char **argv);

} // namespace vantrel
