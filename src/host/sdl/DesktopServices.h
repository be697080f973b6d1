// The desktop's platform services: files in the data folder, samples decoded on worker threads,
// the SQLite answer history, the system's URI opener and a share overlay.
#pragma once

#include "host/sdl/HostServices.h"

namespace kv {

HostServices MakeDesktopServices(const AppFolders& folders);

}  // namespace kv
