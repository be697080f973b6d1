// The installed platform services.
#include "host/Platform.h"

#include <cassert>

namespace kv {

// Keeps one process-wide set of services that the static accessors read. Of gathers the parts into
// such a set by storing their addresses, so the parts must outlive their use; the paths and the
// splash callback are assigned by value. Install has to come before the accessors that return a
// service, because those require a pointer to be there.
PlatformServices PlatformServices::Of(const Parts& parts) {
    PlatformServices services;
    services.prefs = &parts.prefs;
    services.history = &parts.history;
    services.resources = &parts.resources;
    services.sound = &parts.sound;
    services.gyroscope = &parts.gyroscope;
    services.capture = &parts.capture;
    services.share = &parts.share;
    services.uri = &parts.uri;
    services.analytics = &parts.analytics;
    services.assetsRoot = parts.assetsRoot;
    services.temporaryCachePath = parts.temporaryCachePath;
    services.splashFinished = parts.splashFinished;
    return services;
}

namespace {
PlatformServices& Current() {
    // Built on first use, so it is ready even when another static's initialization asks for it.
    static PlatformServices services;
    return services;
}

template <class T>
T& Required(T* service) {
    assert(service && "platform service not installed");
    return *service;
}
}  // namespace

// Replaces the whole set, so a field left unset in the new one does not keep its earlier value.
// References to the set itself stay valid and show the new content.
void Platform::Install(const PlatformServices& services) { Current() = services; }
const PlatformServices& Platform::Services() { return Current(); }
PreferenceStore& Platform::Prefs() { return Required(Current().prefs); }
ResourceLoader& Platform::Resources() { return Required(Current().resources); }
SoundOutput& Platform::Sound() { return Required(Current().sound); }
Gyroscope& Platform::Gyro() { return Required(Current().gyroscope); }
ScreenCapture& Platform::Capture() { return Required(Current().capture); }
ShareSheet& Platform::Share() { return Required(Current().share); }
UriOpener& Platform::Uri() { return Required(Current().uri); }
AnalyticsClient& Platform::Analytics() { return Required(Current().analytics); }
AnswerHistory& Platform::History() { return Required(Current().history); }
const std::filesystem::path& Platform::AssetsRoot() { return Current().assetsRoot; }
const std::filesystem::path& Platform::TemporaryCachePath() { return Current().temporaryCachePath; }
const std::string& Platform::PackageId() { return Current().packageId; }
// Without a callback the splash counts as finished, so a host that has none need not install one.
bool Platform::SplashFinished() { return !Current().splashFinished || Current().splashFinished(); }

}  // namespace kv
