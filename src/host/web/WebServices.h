// The browser's platform services: the data folder in IndexedDB, samples streamed per instrument,
// the Web Share API, links in a new tab, motion events for the gyroscope.
#pragma once

#include "host/sdl/HostServices.h"

namespace kv {

HostServices MakeWebServices(const AppFolders& folders);

}  // namespace kv
