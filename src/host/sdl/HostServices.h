// The platform services a windowed host hands to the app, made by the platform it runs on: the
// desktop's (DesktopServices) or a browser's.
#pragma once

#include <functional>
#include <memory>

#include "host/AnalyticsClient.h"
#include "host/AnswerHistory.h"
#include "host/Gyroscope.h"
#include "host/PreferenceStore.h"
#include "host/ResourceLoader.h"
#include "host/ShareSheet.h"
#include "host/SoundOutput.h"
#include "host/UriOpener.h"
#include "host/sdl/AppFolders.h"

namespace kv {

class Element;

struct HostServices {
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<AnswerHistory> history;
    std::unique_ptr<ResourceLoader> resources;
    std::unique_ptr<Gyroscope> gyroscope;
    std::unique_ptr<UriOpener> uri;
    std::unique_ptr<ShareSheet> share;
    std::unique_ptr<AnalyticsClient> analytics;
    // The platform's own sound, where it has one; without it the host opens an SDL audio device.
    std::unique_ptr<SoundOutput> sound;
    // Adds the services' own overlays above every screen, once the scene is built; may be empty.
    std::function<void(Element& root)> attachOverlays;
};

// Makes the services for the app's folders.
using HostServicesFactory = std::function<HostServices(const AppFolders& folders)>;

}  // namespace kv
