// The pitch check through the whole scene: its introduction once, and a check left halfway, kept
// in the answer history as such and never shown as finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "modes/PitchCheck.h"
#include "screens/CheckRun.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

constexpr const char* kCheckButton = "StatsPanel/PitchCheckButton";
constexpr const char* kResults = "PitchCheckResultsPanel";
constexpr double kNextNote = 2.0;  // more than the masker between two notes

class PitchCheckTest : public SceneTest {
protected:
    void OpenCheck() {
        Press(paths::kStatsButton);
        Press(kCheckButton);
    }
    PitchCheck& Check() const { return *PitchCheck::instance; }
    // Answers the note being asked with its own pitch.
    void AnswerRight() {
        ASSERT_TRUE(Check().asking);
        Press("PitchCheckPanel/Keyboard/" + Check().trials[static_cast<size_t>(Check().current)].pitch);
        Seconds(kNextNote);
    }
    bool ResultsShown() { return Host().Reaches(std::string(kResults) + "/MenuButton"); }
};

TEST_F(PitchCheckTest, TheIntroductionComesOnceThenTheCheckStarts) {
    Launch();
    ASSERT_TRUE(PlayerProfile::firstTimePitchCheck);
    OpenCheck();
    EXPECT_TRUE(Host().Reaches(paths::kTutorialNext)) << "the introduction covers the first check";
    EXPECT_EQ(FileInt("firstTimePitchCheck"), 0) << "kept as seen at once";
    EXPECT_EQ(Check().current, -1) << "no note under the introduction";
    for (int i = 0; i < 4; ++i) Press(paths::kTutorialNext);
    Seconds(0.5);
    EXPECT_TRUE(Check().asking);

    Launch();
    OpenCheck();
    Seconds(0.5);
    EXPECT_FALSE(Host().Reaches(paths::kTutorialNext));
    EXPECT_TRUE(Check().asking);
}

// Five answers, then the back button: the five stay in the history under the check's id, the
// check counts as left halfway, and no results come; a finished check after it is complete.
TEST_F(PitchCheckTest, ACheckLeftHalfwayIsKeptAndNeverShownAsFinished) {
    Launch();
    PlayerProfile::firstTimePitchCheck = false;
    OpenCheck();
    Seconds(0.5);
    for (int i = 0; i < 5; ++i) AnswerRight();
    const int64_t halfway = Check().checkId;
    Press(paths::kBack);
    Seconds(3);
    EXPECT_FALSE(ResultsShown());
    EXPECT_FALSE(Check().lastScore.has_value());

    const auto rows = Host().history().Read(0, false);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.mode, "check");
        EXPECT_EQ(row.checkId, halfway);
        EXPECT_TRUE(row.correct);
    }
    auto runs = CheckRun::All(rows, PitchCheck::kTrials);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].complete);
    EXPECT_EQ(runs[0].answered, 5);

    OpenCheck();
    Seconds(0.5);
    for (int i = 0; i < PitchCheck::kTrials; ++i) AnswerRight();
    EXPECT_TRUE(ResultsShown());
    EXPECT_EQ(Text(std::string(kResults) + "/Accuracy"), "36 of 36 right (100 %)");
    runs = CheckRun::All(Host().history().Read(0, false), PitchCheck::kTrials);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].complete);
    EXPECT_TRUE(runs[1].complete);
    EXPECT_NE(runs[1].id, halfway);

    // The insight overlay's chart draws the finished check only and counts the other apart.
    Press(std::string(kResults) + "/StatsButton");
    Press("StatsPanel/InsightButton");
    EXPECT_EQ(Text("InsightPanel/Trend/Checks/Summary"), "Pitch checks finished: 1; left halfway: 1. Line: guessing");
    EXPECT_TRUE(Host().Find("InsightPanel/Trend/Checks/Bars/Check0")->activeSelf());
    EXPECT_FALSE(Host().Find("InsightPanel/Trend/Checks/Bars/Check1")->activeSelf());
}

}  // namespace
}  // namespace scenario
