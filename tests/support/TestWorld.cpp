// The world of a test on the headless platform services.
#include "support/TestWorld.h"

#include <utility>

namespace kvtest {

TestWorld::TestWorld(std::vector<StaticsReset> resets) : resets_(std::move(resets)) {
    services.prefs = &prefs;
    services.resources = &resources;
    services.sound = &sound;
    services.gyroscope = &gyroscope;
    services.capture = &capture;
    services.share = &share;
    services.uri = &uri;
    services.analytics = &analytics;
    services.history = &history;
    services.assetsRoot = KEYVORA_ASSETS_DIR;
}

TestWorld::~TestWorld() {
    Reset();
    kv::Platform::Install({});
}

void TestWorld::Install() {
    kv::Platform::Install(services);
    Reset();
}

void TestWorld::Reset() const {
    for (StaticsReset reset : resets_) reset();
}

}  // namespace kvtest
