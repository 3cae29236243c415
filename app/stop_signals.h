// SIGTERM and SIGINT ask a headless run to end as a quit does, so that its
// save is closed cleanly; a second one ends the process at once.
#pragma once

namespace app {

void catchStopSignals();
bool stopRequested();

}  // namespace app
