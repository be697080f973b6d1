// The world of a test on the headless platform services.
#include "support/TestWorld.h"

#include <utility>

#include "host/runtime/HostStatics.h"

namespace kvtest {

// Fills the service table from the world's own headless members and brackets a test with resets:
// Install puts the platform in place before it resets the statics, while the destructor resets
// them first and then clears the platform.
TestWorld::TestWorld(std::vector<StaticsReset> resets)
    : services(kv::PlatformServices::Of({
          .prefs = prefs,
          .history = history,
          .resources = resources,
          .sound = sound,
          .gyroscope = gyroscope,
          .capture = capture,
          .share = share,
          .uri = uri,
          .analytics = analytics,
          .assetsRoot = KEYVORA_ASSETS_DIR,
          .temporaryCachePath = {},
          .splashFinished = nullptr,
      })),
      resets_(std::move(resets)) {}

TestWorld::~TestWorld() {
    Reset();
    // The installed table refers to members of this object, which are destroyed next.
    kv::Platform::Install({});
}

void TestWorld::Install() {
    kv::Platform::Install(services);
    Reset();
}

void TestWorld::Reset() const {
    kv::ResetHostStatics();
    for (StaticsReset reset : resets_) reset();
}

}  // namespace kvtest
