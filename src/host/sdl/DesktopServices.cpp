// The desktop's platform services.
#include "host/sdl/DesktopServices.h"

#include "host/storage/FilePreferenceStore.h"
#include "host/sqlite/SqliteAnswerHistory.h"
#include "host/sdl/DesktopShareSheet.h"
#include "host/sdl/JsonLinesAnalytics.h"
#include "host/sdl/SdlGyroscope.h"
#include "host/sdl/SdlResourceLoader.h"
#include "host/sdl/SdlUriOpener.h"

namespace kv {

HostServices MakeDesktopServices(const AppFolders& folders) {
    HostServices services;
    // The samples decode on worker threads while the rest is set up; the scene's loads before
    // its first frame then wait only for what is not done yet.
    auto resources = std::make_unique<SdlResourceLoader>(folders.assets);
    resources->Prefetch("Audio");
    services.resources = std::move(resources);
    services.prefs = std::make_unique<FilePreferenceStore>(folders.data);
    services.history = std::make_unique<SqliteAnswerHistory>(folders.data);
    services.gyroscope = std::make_unique<SdlGyroscope>();
    services.uri = std::make_unique<SdlUriOpener>();
    auto share = std::make_unique<DesktopShareSheet>(*services.uri);
    services.attachOverlays = [sheet = share.get()](Element& root) { sheet->AttachOverlay(root); };
    services.share = std::move(share);
    services.analytics = std::make_unique<JsonLinesAnalytics>(folders.data / "analytics.jsonl");
    return services;
}

}  // namespace kv
