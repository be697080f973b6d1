// The app in a browser page: the browser drives the frames (init, one pass per animation frame,
// the events SDL queued, quit), and the data folder lives in IndexedDB.
#pragma once

#include <functional>

#include "host/sdl/SdlApp.h"

namespace kv {

// Once this tab owns the data (WebDataLock), loads the data folder from IndexedDB, then starts the
// app in the page's canvas; returns at once, and the browser runs the app from then on.
// `saveStores` writes the app's stores to the preference store (WebPage::SaveSoon runs it).
void StartWebApp(SceneBuilder buildScene, std::function<void()> saveStores);

}  // namespace kv
