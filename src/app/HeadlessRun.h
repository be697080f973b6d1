// Runs the app on the headless host from the command line: a scripted session or a screenshot.
#pragma once

#include <ostream>

#include "app/AppOptions.h"

// The exit status of a run with a data folder whose closing save, or some of whose answers, did
// not reach the disk.
inline constexpr int kExitSaveFailed = 3;

// Checks the whole script, takes the data folder, starts the app headless, runs the steps, and
// then (screenshot mode) runs a second of frames and writes the last frame as PNG, and delivers
// the quit notice. Returns the exit status: 0 done; 1 a screenshot that could not be written;
// 2 a script that cannot be read, a problem with it or one of its steps (no quit notice then),
// or a data folder in use by another instance (nothing run); 3 (kExitSaveFailed) the closing
// save failed, or answers of the run could not be written to the answer history. Messages go to
// `err` (the history's own to stderr).
int RunHeadless(const AppOptions& options, std::ostream& err);
