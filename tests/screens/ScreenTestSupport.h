// Shared fixture of the screen component tests: a bare runtime with a game manager, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "core/CoreStatics.h"
#include "core/GameManager.h"
#include "host/runtime/Element.h"
#include "host/storage/MemoryPreferenceStore.h"
#include "host/runtime/Runtime.h"
#include "host/headless/RecordingSoundOutput.h"
#include "notes/NotesStatics.h"
#include "support/TestWorld.h"

namespace screentest {

constexpr float kFrame = 1.0f / 60.0f;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Install();
        gameManager = &Root().AddChild<kv::Element>("Systems").AddComponent<GameManager>();
    }
    void TearDown() override { world.Reset(); }

    kv::Element& Root() { return runtime.Root(); }
    // Starts the scene and runs its first frame.
    void Begin() { Frames(1); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time += kFrame;
            runtime.Frame(time, kFrame);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    void Enter(GameManager::GameState state) { gameManager->StartMode(state); }

    kvtest::TestWorld world{{&ResetCoreStatics, &ResetNotesStatics}};
    kv::MemoryPreferenceStore& prefs = world.prefs;
    kv::RecordingSoundOutput& sound = world.sound;
    kv::Runtime runtime;
    GameManager* gameManager = nullptr;
    double time = 0;
};

}  // namespace screentest
