// The browser's platform services.
#include "host/web/WebServices.h"

#include "host/storage/JsonLinesAnswerHistory.h"
#include "host/sdl/JsonLinesAnalytics.h"
#include "host/web/IndexedDbPreferenceStore.h"
#include "host/web/WebGyroscope.h"
#include "host/web/WebResourceLoader.h"
#include "host/web/WebShareSheet.h"
#include "host/web/WebSoundOutput.h"
#include "host/web/WebUriOpener.h"

namespace kv {

// Builds the browser's set of platform services and hands them back by value, each one owned by a
// unique_ptr in the result. The asset folder feeds the resource loader, while the history, the
// preferences and the analytics log share the data folder.
HostServices MakeWebServices(const AppFolders& folders) {
    HostServices services;
    services.resources = std::make_unique<WebResourceLoader>(folders.assets);
    services.history = std::make_unique<JsonLinesAnswerHistory>(folders.data);
    // The history must be set before this line, which dereferences its pointer.
    services.prefs = std::make_unique<IndexedDbPreferenceStore>(folders.data, *services.history);
    services.gyroscope = std::make_unique<WebGyroscope>();
    services.uri = std::make_unique<WebUriOpener>();
    services.share = std::make_unique<WebShareSheet>();
    services.sound = std::make_unique<WebSoundOutput>();
    // The data folder is kept in IndexedDB, so the analytics stay in the browser's storage.
    services.analytics = std::make_unique<JsonLinesAnalytics>(folders.data / "analytics.jsonl");
    return services;
}

}  // namespace kv
