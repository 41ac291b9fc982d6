#pragma once

#include <QtCore/QStringList>

namespace vantrel {

class AppDelegate;

// Sets up the process (libxml2, alerts, panels, the URL door), runs the
// start-up sequence, opens the files named on the command line and hands
// control to the Qt event loop.
int runApplication(int argc, char **argv);

// The launch as the desktop drives it: the start-up sequence, then the
// command line's arguments. Addresses of the program's own scheme are handed
// to the URL event handler; every other argument is a file to open, all of
// them in one request, so the empty window is not opened.
void launchApplication(AppDelegate &delegate, const QStringList &arguments);

} // namespace vantrel
