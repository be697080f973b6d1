// The element tree at the main moments of a session, compared as text with the dumps in tests/golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "SceneFixture.h"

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
        EXPECT_EQ(tree, Read(file)) << "the tree differs from " << file
                                    << "; if the change is meant, KEYVORA_UPDATE_GOLDEN=1 rewrites it";
    }
};

// One session played in order, each moment's steps running after those before it.
TEST_F(GoldenDumpTest, SessionMomentsMatchTheirDumps) {
    const struct {
        const char* name;
        std::function<void()> steps;
    } moments[] = {
        {"start", [] {}},
        {"menu", [&] { Seconds(0.5); }},
        {"tutorial-first",
         [&] {
             Press(paths::kAccuracyButton);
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
    };
    Launch(1);
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        moment.steps();
        ExpectGolden(moment.name);
    }
}

}  // namespace
}  // namespace scenario
