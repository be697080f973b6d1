// The world of a test: the headless platform services installed, and the statics of the layers
// under test put back before and after.
#pragma once

#include <vector>

#include "host/storage/MemoryAnswerHistory.h"
#include "host/storage/MemoryPreferenceStore.h"
#include "host/Platform.h"
#include "host/headless/HeadlessResourceLoader.h"
#include "host/headless/HeadlessScreenCapture.h"
#include "host/headless/NoGyroscope.h"
#include "host/headless/RecordingAnalytics.h"
#include "host/headless/RecordingShareSheet.h"
#include "host/headless/RecordingSoundOutput.h"
#include "host/headless/RecordingUriOpener.h"

namespace kvtest {

// A layer's reset of its own statics (ResetCoreStatics, ResetNotesStatics, ...).
using StaticsReset = void (*)();

//   kvtest::TestWorld world{{&ResetCoreStatics, &ResetNotesStatics}};
//   world.services.sound = &mySound;  // a fake of the test's own, where it shows the fault
//   world.Install();
class TestWorld {
public:
    // The resets of the layers under test, bottom up; the host's own statics are always reset first.
    explicit TestWorld(std::vector<StaticsReset> resets = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Installs `services` as the platform, then puts the statics back.
    void Install();
    // Puts the host's and the layers' statics back, bottom up.
    void Reset() const;

    kv::MemoryPreferenceStore prefs;
    kv::HeadlessResourceLoader resources{KEYVORA_ASSETS_DIR};
    kv::RecordingSoundOutput sound;
    kv::NoGyroscope gyroscope;
    kv::HeadlessScreenCapture capture;
    kv::RecordingShareSheet share;
    kv::RecordingUriOpener uri;
    kv::RecordingAnalytics analytics;
    kv::MemoryAnswerHistory history;
    // The services above, the built assets, and a splash screen that has finished.
    kv::PlatformServices services;

private:
    std::vector<StaticsReset> resets_;
};

}  // namespace kvtest
