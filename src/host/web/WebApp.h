// The app in a browser page: the browser drives the frames (init, one pass per animation frame,
// the events SDL queued, quit), and the data folder lives in IndexedDB.
#pragma once

#include "host/sdl/SdlApp.h"

namespace kv {

// Loads the data folder from IndexedDB, then starts the app in the page's canvas and returns at
// once; the browser runs it from then on.
void StartWebApp(SceneBuilder buildScene);

}  // namespace kv
