// The answer history filled by play through the whole scene: one row per answer of each mode, as its sounds say.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "host/runtime/Key.h"
#include "host/text/Localization.h"
#include "host/AnswerRecord.h"
#include "music/NoteNames.h"
#include "modes/SpeedTraining.h"
#include "modes/Test.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

// Seconds the player waits before each answer, and what the row may show of it at 60 frames a second.
constexpr double kThinking = 0.5;
constexpr int kThinkingMinMs = 480, kThinkingMaxMs = 560;

class AnswerHistoryTest : public SceneTest {
protected:
    std::vector<kv::AnswerRecord> Rows() { return Host().history().Read(0, false); }
    // The instrument and sounding note of the latest note sample played.
    NoteSample LastNote() const { return ParseSample(NotesSinceMark().back()); }

    void ExpectRow(const kv::AnswerRecord& row, const std::string& mode, const NoteSample& asked,
                   const std::string& answered, bool correct) {
        EXPECT_EQ(row.mode, mode);
        EXPECT_EQ(row.instrument, asked.instrument);
        EXPECT_EQ(row.askedPitch + std::to_string(row.askedOctave), asked.note);
        EXPECT_EQ(row.answered, answered);
        EXPECT_EQ(row.correct, correct);
        EXPECT_GE(row.responseMs, kThinkingMinMs);
        EXPECT_LE(row.responseMs, kThinkingMaxMs);
        EXPECT_EQ(row.session, Host().history().session());
    }
};

TEST_F(AnswerHistoryTest, AccuracyTrainingKeepsEachAnswerAcrossARestart) {
    Launch();
    Mark();
    EnterTrainingWithoutTutorial();
    Seconds(kThinking);
    const NoteSample first = LastNote();
    const std::string wrong = WrongNote();
    PressKey(wrong);  // ends the question
    Mark();
    for (int frame = 0; frame < 600 && NotesSinceMark().empty(); ++frame) Host().Frames(1);
    ASSERT_FALSE(NotesSinceMark().empty()) << "no next question";
    Seconds(kThinking - 1.0 / 60);
    const NoteSample again = LastNote();
    PressKey(Targets().front());

    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    ExpectRow(rows[0], "accuracy", first, wrong, false);
    ExpectRow(rows[1], "accuracy", again, Targets().front(), true);
    EXPECT_LE(rows[0].atMs, rows[1].atMs);

    Launch();
    EXPECT_EQ(Rows(), rows);
}

TEST_F(AnswerHistoryTest, ALevelTestKeepsEachAnswer) {
    Launch();
    PlayerProfile::firstTimeTesting = false;
    Mark();
    GameEvents::modeButtonPressed.Invoke(GameManager::GameState::Testing);
    GameEvents::message_startTest.Invoke(1);
    Seconds(kThinking);
    const NoteSample asked = LastNote();
    const std::string target = ::Test::instance->targetNote;
    Press(paths::TestKey(target));

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    ExpectRow(rows[0], "test", asked, target, true);
}

TEST_F(AnswerHistoryTest, SpeedTrainingKeepsEachTapAsAnAnswer) {
    Launch();
    PlayerProfile::firstTimeSpeedTraining = false;
    Press(paths::kSpeedButton);
    SpeedTraining& speed = *SpeedTraining::instance;
    Mark();
    for (int frame = 0; frame < 2000 && speed.playedNote.empty(); ++frame) Host().Frames(1);
    ASSERT_FALSE(speed.playedNote.empty());
    const NoteSample asked = LastNote();
    Seconds(kThinking);
    const bool isTarget = speed.playedNote == speed.targetNotes.front();
    Host().Tap(200, 600);

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    ExpectRow(rows[0], "speed", asked, "tap", isTarget);
}

// The header, the statistics and the history count the same answers: questions left open by Back
// or by the help button count nowhere, and each note answered of a question counts once.
TEST_F(AnswerHistoryTest, AccuracyFiguresCountTheAnswersTheHistoryKeeps) {
    Launch();
    Settings::numberOfTargetNotes = 3;
    EnterTrainingWithoutTutorial();
    PressKey(Targets().at(0));  // right, then the question is left with two notes open
    Press(paths::kBack);
    EnterTrainingWithoutTutorial();
    PressKey(Targets().at(1));
    PressKey(WrongNote());  // right and wrong: two answers
    Seconds(1.5);
    Press("HeaderPanel/HelpButton");  // the tutorial over the next question, which then goes on
    Host().PressKey(kv::Key::Escape);
    Seconds(1);
    PressKey(Targets().at(2));

    int right = 0;
    const auto rows = Rows();
    for (const auto& row : rows) right += row.correct ? 1 : 0;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(right, 3);
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 4);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, 3);
    EXPECT_EQ(Stats::currentSession_accuracyTraining_totalNotes, 4);
    EXPECT_EQ(Text(paths::kProgressText), "2/3 (67%)") << "the visit goes on over the help button";
    Press(paths::kBack);
    Press(paths::kStatsButton);
    EXPECT_EQ(Text("StatsPanel/LifetimeAccuracy"), kv::Localization::Get("STATS.LIFETIME_ACCURACY", "75%"));
}

// The insight overlay counts this session's answers in its grid, and every run's under "All".
TEST_F(AnswerHistoryTest, TheInsightGridCountsTheAnswersOfTheChosenSpan) {
    const auto playOneRightAnswer = [this] {
        EnterTrainingWithoutTutorial();
        PressKey(Targets().front());
        Press(paths::kBack);
    };
    // The grid's counts summed: on its diagonal, and in all.
    const auto counts = [this] {
        std::pair<int, int> sums;
        for (const auto& asked : NoteNames())
            for (const auto& named : NoteNames()) {
                const int count = std::stoi(Text("InsightPanel/Confusion/" + asked + "/" + named + "/Count"));
                (asked == named ? sums.first : sums.second) += count;
            }
        return sums;
    };
    Launch();
    playOneRightAnswer();
    Launch();
    playOneRightAnswer();
    EnterTrainingWithoutTutorial();
    PressKey(WrongNote());
    Press(paths::kBack);
    Press(paths::kStatsButton);
    Press("StatsPanel/InsightButton");
    EXPECT_EQ(counts(), std::make_pair(1, 1)) << "this session: one right, one wrong";
    Press("InsightPanel/Span/All");
    EXPECT_EQ(counts(), std::make_pair(2, 1));
    Press("InsightPanel/CloseButton");
    EXPECT_FALSE(Host().Reaches("InsightPanel/Span/All"));
}

}  // namespace
}  // namespace scenario
