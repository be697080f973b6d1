// A monkey on the whole scene: thousands of random taps, presses and notices, then the file holds
// exactly what memory held.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "host/storage/FilePreferenceStore.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Selectable.h"

namespace scenario {
namespace {

constexpr int kSteps = 5000;

// The paths of every control below `root` that a press can reach now.
void PressablePaths(const kv::HeadlessHost& host, const kv::Element& root, std::vector<std::string>& paths) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        const kv::Element& child = *root.child(i);
        if (!child.activeInHierarchy()) continue;
        if (dynamic_cast<const kv::Selectable*>(&child) && host.PressProblem(child.Path()).empty())
            paths.push_back(child.Path());
        PressablePaths(host, child, paths);
    }
}

class MonkeyScenarioTest : public SceneTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    // One random act of a player who does not know the app: mostly presses on what can be
    // pressed, taps anywhere, waits, and the notices a phone sends.
    void Act(std::mt19937_64& random) {
        const int roll = static_cast<int>(random() % 100);
        if (roll < 45) {
            std::vector<std::string> paths;
            PressablePaths(Host(), Host().Root(), paths);
            if (!paths.empty()) Host().Press(paths[random() % paths.size()]);
        } else if (roll < 80) {
            std::uniform_real_distribution<float> x(0, kv::Runtime::kCanvasWidth), y(0, kv::Runtime::kCanvasHeight);
            Host().Tap(x(random), y(random));
        } else if (roll < 92) {
            Host().Frames(static_cast<long>(random() % 90));
        } else {
            static const kv::HeadlessHost::AppNotice kNotices[] = {
                kv::HeadlessHost::AppNotice::Pause, kv::HeadlessHost::AppNotice::Resume,
                kv::HeadlessHost::AppNotice::FocusLost, kv::HeadlessHost::AppNotice::FocusGained};
            Host().Notice(kNotices[random() % std::size(kNotices)]);
        }
        if (Host().runtime().FocusedInputField()) Host().Type("Monkey " + std::to_string(random() % 1000));
    }
};

TEST_P(MonkeyScenarioTest, AfterThousandsOfRandomActsTheFileHoldsWhatMemoryHeld) {
    Launch(GetParam());
    std::mt19937_64 random(GetParam());
    for (int step = 0; step < kSteps; ++step) Act(random);
    Host().Notice(kv::HeadlessHost::AppNotice::Quit);

    const auto& store = dynamic_cast<const kv::FilePreferenceStore&>(Host().prefs());
    EXPECT_TRUE(store.lastFlushSucceeded());
    std::ifstream in(store.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, kv::FilePreferenceStore::Serialize(store.values()));
    kv::FilePreferenceStore::Values onDisk;
    std::string reason;
    EXPECT_TRUE(kv::FilePreferenceStore::Parse(text, onDisk, reason)) << reason;

    // The next start reads it all back.
    Launch(GetParam());
    const auto& reopened = dynamic_cast<const kv::FilePreferenceStore&>(Host().prefs());
    EXPECT_TRUE(reopened.setAsidePath().empty());
    for (const auto& [key, value] : onDisk) EXPECT_TRUE(reopened.HasKey(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyScenarioTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace scenario
