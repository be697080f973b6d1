// Runs the app on the headless host from the command line: a scripted session or a screenshot.
#pragma once

#include <ostream>

#include "app/AppOptions.h"

// Checks the whole script, starts the app headless, runs the steps, and then (screenshot mode)
// runs a second of frames and writes the last frame as PNG, and delivers the quit notice.
// Returns the exit status: 0 done, 2 a problem with the script or one of its steps (no quit
// notice then), 1 a screenshot that could not be written. Messages go to `err`.
int RunHeadless(const AppOptions& options, std::ostream& err);
