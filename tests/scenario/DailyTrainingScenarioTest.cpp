// Daily training played on the whole scene: its tutorial once, trials of the set only, guided rows
// in the history, late answers, the path kept across a restart and reset with the profile.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "core/GuidedPath.h"
#include "core/PlayerProfile.h"
#include "host/runtime/Image.h"
#include "modes/DailyTraining.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

constexpr const char* kDailyButton = "MenuPanel/DailyTrainingButton";
constexpr const char* kDailyPrompt = "DailyTrainingPanel/Prompt";
constexpr const char* kMastered = "MenuPanel/ProfileBox/Mastered";

// The tests read progress from two places: the running mode for the trial under way, and the
// history for what has been stored. Answers are given through the keyboard on the panel, as a
// player would.
class DailyTrainingTest : public SceneTest {
protected:
    DailyTraining& Daily() const { return *DailyTraining::instance; }
    std::string DailyKey(const std::string& pitch) const { return "DailyTrainingPanel/Keyboard/" + pitch; }
    // Built anew from the stored state at each call, so it shows what was saved and not what the
    // mode holds in memory.
    GuidedPath StoredPath() { return GuidedPath::FromStored(Host().history().PathState()); }

    // Works with or without the tutorial: Next is pressed at most four times, and not at all when
    // the tutorial is hidden.
    void Enter() {
        Press(kDailyButton);
        Seconds(0.5);
        for (int i = 0; i < 4 && Alpha(paths::kTutorial) > 0; ++i) Press(paths::kTutorialNext);
        Seconds(0.5);
    }
    // Answers the trial under way right, after `thinking` seconds, and waits for the next.
    void AnswerRight(double thinking) {
        Seconds(thinking);
        // A press with no trial open would answer nothing. The assertion ends just this helper, so
        // the calling test goes on and its own counts fail too.
        ASSERT_TRUE(Daily().trialOpen);
        Press(DailyKey(Daily().target.name));
        Seconds(2);
    }
};

// The first visit goes through the tutorial by hand, since the flag has to be checked while the
// tutorial is still on screen.
TEST_F(DailyTrainingTest, TrialsAskTheSetKeepGuidedRowsAndThePathOutlivesARestart) {
    Launch();
    Press(kDailyButton);
    Seconds(0.5);
    ASSERT_GT(Alpha(paths::kTutorial), 0);
    EXPECT_EQ(FileInt("firstTimeDailyTraining"), 0) << "marked seen as it shows";
    for (int i = 0; i < 4; ++i) Press(paths::kTutorialNext);
    Seconds(0.5);
    // A fixed copy of the starting path. The keys and all six targets are held against it, so the
    // set asked from must not grow during these answers.
    const GuidedPath start = GuidedPath::Start();
    for (const std::string pitch : {"C", "D", "E", "F", "F#", "G#", "B"}) {
        SCOPED_TRACE(pitch);
        EXPECT_EQ(Host().Get<kv::Button>(DailyKey(pitch)).interactable(), start.InSet(GuidedPath::IndexOf(pitch)));
    }
    EXPECT_EQ(Text("DailyTrainingPanel/Pitches"), "Your notes: C  E  G#");
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(start.InSet(GuidedPath::IndexOf(Daily().target.name)));
        AnswerRight(0.4);
    }
    const auto rows = Host().history().Read(0, false);
    ASSERT_EQ(rows.size(), 6u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.mode, "guided");
        EXPECT_TRUE(row.correct);
    }
    Press(paths::kBack);
    Seconds(1);

    Launch();
    const GuidedPath path = StoredPath();
    // Which pitches were asked is left open; just their counts together must make six, one for
    // each answer.
    EXPECT_EQ(std::accumulate(path.askedSinceJoined.begin(), path.askedSinceJoined.end(), 0), 6);
    EXPECT_EQ(path.recentRight, std::vector<bool>(6, true));
    EXPECT_EQ(Text(kMastered), "0 of 12 pitches mastered");
    Enter();
    EXPECT_EQ(Alpha(paths::kTutorial), 0) << "the tutorial shows once";
    EXPECT_TRUE(Daily().trialOpen);
}

TEST_F(DailyTrainingTest, AnAnswerAfterTheWindowShowsAsLateAndCountsAsNotRight) {
    Launch();
    PlayerProfile::firstTimeDailyTraining = false;
    Enter();
    // Dividing by 1000.0 keeps the fraction of a second: a window of 2500 ms would give 2.7 s with
    // the margin, where whole numbers would give 2.2 s and fall inside it.
    Seconds(GuidedPath::kStartWindowMs / 1000.0 + 0.2);
    EXPECT_EQ(Host().Get<kv::Label>("DailyTrainingPanel/RingText").text(), "late");
    EXPECT_EQ(Host().Get<kv::Image>("DailyTrainingPanel/Ring").color(), Daily().lateColor);
    // The right key, but too late. The path stores it as not right while the history row stays
    // correct, so the two records are meant to differ here.
    Press(DailyKey(Daily().target.name));
    Seconds(0.1);
    EXPECT_NE(Text(kDailyPrompt).find("late"), std::string::npos) << Text(kDailyPrompt);
    EXPECT_EQ(StoredPath().recentRight, std::vector<bool>{false});
    EXPECT_TRUE(Host().history().Read(0, false).back().correct) << "the history keeps that it was right";
}

TEST_F(DailyTrainingTest, AResetOfTheProfileStartsThePathAgain) {
    Launch();
    PlayerProfile::firstTimeDailyTraining = false;
    Enter();
    AnswerRight(0.4);
    Press(paths::kBack);
    Seconds(1);
    // Without a path that has moved on, the comparison after the reset would pass even if the
    // reset did nothing.
    ASSERT_NE(StoredPath(), GuidedPath::Start());
    Press(paths::kProfileButton);
    Press(paths::kProfileReset);
    Press(paths::kResetConfirmed);
    EXPECT_EQ(StoredPath(), GuidedPath::Start());
    // The test set this flag to false at its start, so a stored 1 shows that the reset brings the
    // tutorial back.
    EXPECT_EQ(FileInt("firstTimeDailyTraining"), 1);
    EXPECT_EQ(Host().history().Read(0, false).size(), 1u) << "the answers stay";
}

}  // namespace
}  // namespace scenario
