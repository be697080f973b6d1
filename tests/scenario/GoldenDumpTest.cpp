// The element tree at the main moments of a session, compared as text with the dumps in tests/golden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/GameEvents.h"
#include "host/headless/HeadlessResourceLoader.h"
#include "modes/Test.h"
#include "notes/NoteDatabase.h"
#include "support/LateFolderLoader.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(__FILE__).parent_path().parent_path() / "golden";

// KEYVORA_UPDATE_GOLDEN=1 rewrites the golden files from the trees of this build instead of
// comparing, after a change to the layout that is meant.
bool Updating() {
    const char* value = std::getenv("KEYVORA_UPDATE_GOLDEN");
    return value && std::string(value) == "1";
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first lines that differ, as "-golden" and "+now" pairs, so a failure names what moved.
std::string Differences(const std::string& golden, const std::string& now) {
    const auto before = Lines(golden);
    const auto after = Lines(now);
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < std::max(before.size(), after.size()) && shown < 10; ++i) {
        const std::string* b = i < before.size() ? &before[i] : nullptr;
        const std::string* a = i < after.size() ? &after[i] : nullptr;
        if (b && a && *b == *a) continue;
        out += "line " + std::to_string(i + 1) + ":\n";
        if (b) out += "  -" + *b + "\n";
        if (a) out += "  +" + *a + "\n";
        ++shown;
    }
    return out;
}

class GoldenDumpTest : public SceneTest {
protected:
    void ExpectGolden(const std::string& name) {
        const fs::path file = kGoldenDir / (name + ".txt");
        const std::string tree = Host().Dump();
        if (Updating()) {
            std::ofstream(file, std::ios::binary) << tree;
            return;
        }
        ASSERT_TRUE(fs::exists(file)) << file << " is missing; KEYVORA_UPDATE_GOLDEN=1 writes it";
        const std::string golden = Read(file);
        EXPECT_TRUE(tree == golden) << "the tree differs from " << file
                                    << " (KEYVORA_UPDATE_GOLDEN=1 rewrites it if the change is meant):\n"
                                    << Differences(golden, tree);
    }

    kv::HeadlessResourceLoader assets{KEYVORA_ASSETS_DIR};
    kvtest::LateFolderLoader late{assets};
};

// One session played in order, each moment's steps running after those before it. The piano's
// samples are still on their way when the app starts, and arrive while its first mode waits.
TEST_F(GoldenDumpTest, SessionMomentsMatchTheirDumps) {
    const struct {
        const char* name;
        std::function<void()> steps;
    } moments[] = {
        {"start", [] {}},
        {"menu", [&] { Seconds(0.5); }},
        {"sample-loading", [&] { Press(paths::kAccuracyButton); }},
        {"tutorial-first",
         [&] {
             for (Instrument instrument : AllInstruments()) late.Arrive(NoteDatabase::InstrumentFolder(instrument));
             Seconds(1);
         }},
        {"tutorial-last",
         [&] {
             for (int i = 0; i < 3; ++i) Press(paths::kTutorialNext);
         }},
        {"training-asking",
         [&] {
             Press(paths::kTutorialNext);
             Seconds(2);
         }},
        {"training-right",
         [&] {
             for (const auto& note : Targets()) PressKey(note);
             Seconds(0.3);
         }},
        {"training-wrong",
         [&] {
             Seconds(2);  // the next question
             PressKey(WrongNote());
             Seconds(0.3);
         }},
        {"menu-again",
         [&] {
             Press(paths::kBack);
             Seconds(1);
         }},
        {"speed-announcing",
         [&] {
             Press(paths::kSpeedButton);
             for (int i = 0; i < 3; ++i) Press(paths::kTutorialNext);
             Seconds(1);
         }},
        {"speed-tapped",
         [&] {
             Seconds(1.6);  // the first stream note
             Host().Tap(200, 600);
             Seconds(0.3);
         }},
        {"test-popup",
         [&] {
             Press(paths::kBack);
             Seconds(1);
             Press(paths::kTestSelectButton);
         }},
        {"test-asking",
         [&] {
             Press(paths::LevelButton(1));
             for (int i = 0; i < 4; ++i) Press(paths::kTutorialNext);
             Seconds(1);
         }},
        {"test-passed",
         [&] {
             while (Host().Reaches(paths::TestKey(::Test::instance->targetNote))) {
                 Press(paths::TestKey(::Test::instance->targetNote));
                 Seconds(1.5);
             }
             Seconds(2);
         }},
        {"rating-prompt",
         [&] {
             for (int i = 0; i < 3; ++i) GameEvents::testEnded.Invoke({true, 1});
             Seconds(0.1);
         }},
        {"insight",
         [&] {
             Press("RatingPopup/LaterButton");
             Press(paths::kEndMenu);
             Seconds(1);
             Press(paths::kStatsButton);
             Seconds(1);
             Press("StatsPanel/InsightButton");
         }},
        {"insight-trend", [&] { Press("InsightPanel/Tabs/Trend"); }},
    };
    // No sample is in yet: the first mode waits for one of its instruments.
    for (Instrument instrument : AllInstruments()) late.Hold(NoteDatabase::InstrumentFolder(instrument), 0.4f);
    resources = &late;
    Launch(1);
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        moment.steps();
        ExpectGolden(moment.name);
    }
}

}  // namespace
}  // namespace scenario
