// Speed training played through the whole scene: streams, taps and their verdicts, timing, leaving, statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "core/Sensitivity.h"
#include "core/Stats.h"
#include "host/text/NumberFormat.h"
#include "host/runtime/Key.h"
#include "modes/SpeedTraining.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

// Plays speed training in a headless scene: a test launches it, enters the mode, runs frames until
// a stream note starts, taps, then reads labels, sounds, counters and the preference file. The
// fixture's note helpers move the clock and leave it on the frame where the note began, so a
// response time is the frames run after that. Counters and profile are static state shared with
// the scene, so they are read after the launch. A mark has to be set before the action whose
// sounds are compared.
constexpr const char* kGreen = "<color=#00ff0066>";
constexpr const char* kRed = "<color=#ff000066>";
constexpr const char* kAmber = "<color=#ffa00066>";
// The signs the past notes give a hit, a wrong tap and a missed target beside their colours.
constexpr const char* kHit = "\u2713</color>  ";
constexpr const char* kWrong = "\u2717</color>  ";
// Like the two signs above, this ends in two spaces, and the whole-run test counts those spaces to
// count the entries of the row.
constexpr const char* kMissed = "\u2013</color>  ";
// A point of the free area below the note labels.
constexpr float kFreeX = 200, kFreeY = 600;

class SpeedTest : public SceneTest {
protected:
    SpeedTraining& Speed() const { return *SpeedTraining::instance; }
    // Looks the target up by the live index, so the answer changes as soon as the training moves
    // on to the next run. The bounds-checked access throws rather than reading past the list.
    const std::string& Target() const {
        return Speed().targetNotes.at(static_cast<size_t>(Speed().currentTargetNoteIndex));
    }

    void Enter() {
        // With the flag still set, the press would open the tutorial and the announcement of the
        // target would wait until it is closed.
        PlayerProfile::firstTimeSpeedTraining = false;
        Press(paths::kSpeedButton);
    }
    void TapFree() { Host().Tap(kFreeX, kFreeY); }

    // Runs frames until the next stream note starts, and returns its pitch name; the clock is then
    // at the frame that started it.
    std::string NextNote() {
        // The start time tells one note from the next. The name would not do, since the same pitch
        // can come twice in a row.
        const double before = Speed().playedNoteTime;
        // At 60 frames a second this gives up after about 333 seconds, so a stream that has
        // stopped fails the test instead of hanging it.
        for (int frame = 0; frame < 20000; ++frame) {
            Host().Frames(1);
            if (!Speed().playedNote.empty() && Speed().playedNoteTime != before) return Speed().playedNote;
        }
        ADD_FAILURE() << "no stream note started";
        return {};
    }
    // Runs to the next stream note that is the target (or, with false, is not).
    void NextNoteThat(bool isTarget) {
        // A stream of twelve holds its target at least three times, so from the start of a run the
        // target comes by the tenth note at the latest.
        for (int i = 0; i < 100; ++i)
            if ((NextNote() == Target()) == isTarget) return;
        ADD_FAILURE() << "no such note came";
    }
    // This is the lifetime counter, which a new launch reads back from the preference file, and
    // not the one of the current session.
    int TotalTaps() const { return Stats::speedTraining_totalTaps; }
};

TEST_F(SpeedTest, StreamsHoldTheTargetThriceAndOnlyNaturals) {
    Launch();
    const std::set<std::string> naturals{"C", "D", "E", "F", "G", "A", "B"};
    // The streams are random, so each of the seven targets is tried 28 or 29 times: 200 is 28
    // times 7 plus 4, and the first four targets get the extra run.
    for (int run = 0; run < 200; ++run) {
        const std::string target = Speed().targetNotes[static_cast<size_t>(run % 7)];
        const auto stream = Speed().CreateNoteStream(target);
        ASSERT_EQ(stream.size(), 12u);
        // Three is a lower bound, so a stream may hold its target more often.
        EXPECT_GE(std::ranges::count(stream, target), 3);
        for (const auto& note : stream) EXPECT_TRUE(naturals.contains(note)) << note;
    }
}

TEST_F(SpeedTest, TheShuffleMovesEveryEntry) {
    Launch();
    // Each entry holds its own index, so an entry equal to its position has not moved. An ordinary
    // random shuffle leaves some entry in place in half or more of its runs at these sizes, so
    // fifty runs would show it. For size 2 the one accepted result is 1, 0.
    for (int size = 2; size <= 9; ++size) {
        for (int run = 0; run < 50; ++run) {
            std::vector<int> list(static_cast<size_t>(size));
            for (int i = 0; i < size; ++i) list[static_cast<size_t>(i)] = i;
            SpeedTraining::ShuffleList(list);
            for (int i = 0; i < size; ++i) EXPECT_NE(list[static_cast<size_t>(i)], i) << "size " << size;
        }
    }
    // A single entry has nowhere to go, so the shuffle has to return it unchanged and must not
    // keep looking for another place.
    std::vector<int> one{5};
    EXPECT_EQ(SpeedTraining::ShuffleList(one), std::vector<int>{5});
}

TEST_F(SpeedTest, FirstEntryShowsTheTutorialWhichTakesTapsThenTheTargetIsAnnounced) {
    Launch();
    Mark();
    Press(paths::kSpeedButton);
    EXPECT_EQ(Alpha(paths::kTutorial), 1.0f);
    EXPECT_EQ(Text(paths::kTutorialHeading), "Speed Training");
    // The flag is in the file as soon as the tutorial opens, before the player has finished it.
    EXPECT_EQ(FileInt("firstTimeSpeedTraining"), 0);
    Press(paths::kTutorialNext);
    EXPECT_NE(Text(paths::kTutorialInfo).find("Space or Enter"), std::string::npos) << "the tap slide";
    // Neither this tap nor the Space after it may count as an answer; the total of 0 at the end of
    // the test proves it.
    TapFree();
    Host().PressKey(kv::Key::Space);
    Press(paths::kTutorialNext);
    Press(paths::kTutorialNext);
    EXPECT_EQ(Alpha(paths::kTutorial), 0.0f);
    // The mark was set before the mode was entered, so a list of exactly one entry also shows that
    // no note sounded beneath the open tutorial.
    EXPECT_EQ(NotesSinceMark(), std::vector<std::string>{"Audio/Notes/Voice/C4"});
    EXPECT_EQ(Text(paths::kCurrentNote), "C");
    EXPECT_EQ(Text(paths::kSpeedPrompt), kv::Localization::Get("SPEED_TRAINING.MESSAGE.INSTRUCTION"));
    EXPECT_EQ(Text(paths::kProgressText), "C - " + kv::Localization::Get("MODE.TRAINING_PROGRESS") + " 0/12");
    EXPECT_EQ(TotalTaps(), 0);
}

TEST_F(SpeedTest, ARightAndAWrongTapWithTheirTextsMarksSoundsAndCounters) {
    Launch();
    Enter();
    NextNoteThat(true);
    Host().Frames(36);  // the tap's frame comes next: 37 frames, 0.617 s after the note started
    Mark();
    TapFree();
    // 37 frames at 60 a second are 0.6167 s, shown with two decimals as 0.62.
    EXPECT_EQ(Text(paths::kSpeedPrompt), texts::Correct() + " 0.62s");
    EXPECT_EQ(Text(paths::kCurrentNote), kGreen + Target() + "</color>");
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"correctSound"});
    EXPECT_EQ(Stats::speedTraining_correctTaps, 1);
    EXPECT_EQ(Stats::currentSession_speedTraining_correctTaps, 1);
    EXPECT_NEAR(Stats::speedTraining_averageResponseTime, 37.0 / 60, 1e-4);

    NextNoteThat(false);
    // A copy is needed, because the name played changes when the next note starts.
    const std::string wrong = Speed().playedNote;
    Mark();
    Host().PressKey(kv::Key::Enter);
    EXPECT_EQ(Text(paths::kSpeedPrompt), kv::Localization::Get("MODE.MESSAGE.INCORRECT"));
    EXPECT_EQ(Text(paths::kCurrentNote), kRed + wrong + "</color>");
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"incorrectSound"});
    EXPECT_EQ(TotalTaps(), 2);
    EXPECT_EQ(Stats::currentSession_speedTraining_totalTaps, 2);
    EXPECT_EQ(Stats::speedTraining_correctTaps, 1) << "a wrong tap counts in the total only";

    // The verdict is looked for in the past notes once the following note has started. The wrong
    // tap was the last note before it and so ends the row, while the hit may have other notes
    // after it.
    NextNote();
    const std::string past = Text(paths::kPastNotes);
    EXPECT_NE(past.find(kGreen + Target() + kHit), std::string::npos) << past;
    EXPECT_TRUE(past.ends_with(kRed + wrong + kWrong)) << past;
}

TEST_F(SpeedTest, EachWayOfTappingCountsButNotOnTheHeaderNorUnderTheTutorial) {
    const struct {
        const char* way;
        std::function<void(kv::HeadlessHost&)> tap;
        int counted;
    } ways[] = {
        {"finger", [](kv::HeadlessHost& h) { h.Tap(kFreeX, kFreeY); }, 1},
        {"mouse", [](kv::HeadlessHost& h) { h.Click(kFreeX, kFreeY); }, 1},
        {"space", [](kv::HeadlessHost& h) { h.PressKey(kv::Key::Space); }, 1},
        {"enter", [](kv::HeadlessHost& h) { h.PressKey(kv::Key::Enter); }, 1},
        {"another key", [](kv::HeadlessHost& h) { h.PressKey(kv::Key::A); }, 0},
        {"back button", [](kv::HeadlessHost& h) { h.Press(paths::kBack); }, 0},
        {"the header strip", [](kv::HeadlessHost& h) { h.Tap(200, 50); }, 0},
        {"space under the tutorial of the help button",
         [](kv::HeadlessHost& h) {
             h.Press("HeaderPanel/HelpButton");
             // Half a second is well inside the 1.75 s interval of a note, so the key is ignored
             // because of the tutorial and not because the note has run out.
             h.RunSeconds(0.5);
             h.PressKey(kv::Key::Space);
         },
         0},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Every row starts from a new launch, since some rows leave the mode or open the tutorial
        // and the expected total counts one row alone.
        Launch();
        Enter();
        NextNote();
        w.tap(Host());
        EXPECT_EQ(TotalTaps(), w.counted);
    }
}

TEST_F(SpeedTest, ASecondTapAndATapDuringTheAnnouncementAreIgnored) {
    Launch();
    Enter();
    // One second after entering, the target is still being announced and no stream note has
    // started, so there is nothing to answer.
    Seconds(1);
    TapFree();
    EXPECT_EQ(TotalTaps(), 0) << "during the announcement";
    NextNote();
    Mark();
    TapFree();
    TapFree();
    // The key is a different input from the taps before it, yet the note already has its answer:
    // one note takes one verdict, whatever the way of tapping.
    Host().PressKey(kv::Key::Space);
    EXPECT_EQ(TotalTaps(), 1);
    EXPECT_EQ(SoundsSinceMark().size(), 1u);
}

TEST_F(SpeedTest, NotesComeEveryIntervalAndUpToHalfASecondLaterAfterATap) {
    Launch();
    Enter();
    // The first note is left out of the measurement, because the time before it includes the
    // announcement.
    NextNote();
    double start = Host().time();
    for (int i = 0; i < 3; ++i) {
        NextNote();
        // A note can start on a frame only, so the gap may be off by one frame; the tiny extra
        // allows for rounding in the summed time.
        EXPECT_NEAR(Host().time() - start, 1.75, 1.0 / 60 + 1e-6);
        start = Host().time();
    }
    TapFree();
    NextNote();
    const double gap = Host().time() - start;
    // The lower bound lies one frame above the plain interval, so a gap that the tap did not
    // lengthen fails. The upper bound is 1.75 s plus the half second, with two frames of slack.
    EXPECT_GT(gap, 1.75 + 1.0 / 60);
    EXPECT_LE(gap, 2.25 + 2.0 / 60);
}

TEST_F(SpeedTest, ATapInThePauseAfterTheTwelfthNoteCountsAgainstIt) {
    Launch();
    Enter();
    for (int i = 0; i < 12; ++i) NextNote();
    const std::string twelfth = Speed().playedNote;
    Seconds(1.9);  // past the note's interval, into the pause before the run's summary
    // These two checks hold the premise of the test: the note is already hidden and the summary is
    // not yet up, so the tap falls into the pause between them.
    ASSERT_EQ(Text(paths::kCurrentNote), "?");
    ASSERT_FALSE(Host().Find("SpeedTrainingPanel/Summary")->activeSelf());
    TapFree();
    EXPECT_EQ(TotalTaps(), 1);
    // The first run's target is C, and the random twelfth note may or may not be C, so each check
    // below allows for both verdicts.
    EXPECT_EQ(Stats::speedTraining_correctTaps, twelfth == "C" ? 1 : 0);
    EXPECT_EQ(Text(paths::kCurrentNote), (twelfth == "C" ? kGreen : kRed) + twelfth + "</color>");
    Seconds(1);
    EXPECT_TRUE(Text(paths::kPastNotes)
                    .ends_with((twelfth == "C" ? kGreen : kRed) + twelfth + (twelfth == "C" ? kHit : kWrong)));
    // Whichever verdict it was, one of the two counts is 1 and the other 0; the eleven untapped
    // notes go into misses and correct rejections.
    EXPECT_EQ(Stats::speedTrainingRuns["C"].hits + Stats::speedTrainingRuns["C"].falseAlarms, 1);
}

TEST_F(SpeedTest, AWholeRunShowsItsProgressAndReturnsToTheMenuAfterB) {
    Launch();
    Enter();
    const std::string progress = "E - " + kv::Localization::Get("MODE.TRAINING_PROGRESS") + " 5/12";
    // E is the third target, so its fifth note is the 29th of the training: 12 for C, 12 for D and
    // 5. The limit of 60 leaves room and still ends the loop.
    for (int i = 0; i < 60 && Text(paths::kProgressText) != progress; ++i) NextNote();
    ASSERT_EQ(Text(paths::kProgressText), progress);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Fill(), 5.0f / 12);

    for (int i = 0; i < 200 && GameManager::instance->gameState == GameManager::GameState::SpeedTraining; ++i)
        Seconds(1);
    // The loop above also ends when its 200 seconds are used up, so the state has to be checked to
    // know that the training really finished.
    EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::Menu);
    // The index stays on B after the end; entering the mode again is what sets it back to C.
    EXPECT_EQ(Speed().currentTargetNoteIndex, 6);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Text(paths::kProgressText), "");
    const std::string past = Text(paths::kPastNotes);
    EXPECT_EQ(std::ranges::count(past, ' '), 2 * 12) << "the notes of B's run only, two spaces each";
    // Nothing was tapped in this test, so a run counts as played even without a single answer.
    for (const auto& target : Speed().targetNotes) EXPECT_TRUE(Stats::speedTrainingRuns[target].Ran()) << target;
}

// Each stream note is a trial of the run: a target let pass is marked missed, and the run ends with
// its summary, which the statistics keep for the target; the next run starts with an empty row.
TEST_F(SpeedTest, ARunMarksItsMissedTargetsEndsWithItsSummaryAndIsKeptPerTarget) {
    Launch();
    Enter();
    Stats::SpeedRunStats expected;
    // One target and one other note are tapped in the run, so hits and wrong taps are both 1
    // whatever the random stream holds.
    bool tappedTarget = false, tappedOther = false;
    for (int i = 0; i < 12; ++i) {
        const bool isTarget = NextNote() == Target();
        // 29 frames and the tap's own frame make 30, which is 0.50 s.
        Host().Frames(29);  // the tap comes half a second after the note
        const bool tap = isTarget ? !tappedTarget : !tappedOther;
        if (tap) TapFree();
        (isTarget ? tappedTarget : tappedOther) |= tap;
        // The nested choice yields the counter itself, so the increment lands on exactly one of
        // the four outcomes for each note.
        ++(isTarget ? (tap ? expected.hits : expected.misses)
                    : (tap ? expected.falseAlarms : expected.correctRejections));
    }
    // This runs past the last note's interval and the pause after it, to a moment when the summary
    // is up and has not yet closed.
    Seconds(1.75 + 1.1);
    ASSERT_TRUE(Host().Find("SpeedTrainingPanel/Summary")->activeSelf());
    const std::string past = Text(paths::kPastNotes);
    const auto count = [&past](const std::string& entry) {
        int n = 0;
        for (size_t at = past.find(entry); at != std::string::npos; at = past.find(entry, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(kGreen + std::string("C") + kHit), 1);
    EXPECT_EQ(count(kAmber + std::string("C") + kMissed), expected.misses);
    EXPECT_EQ(count(kWrong), 1);

    // The expected values come from the same formula class the game has at hand, applied to the
    // test's own tally. This checks the counts and their display, not the formula.
    const Sensitivity sensitivity =
        Sensitivity::Of(expected.hits, expected.misses, expected.falseAlarms, expected.correctRejections);
    const Stats::SpeedRunStats& kept = Stats::speedTrainingRuns["C"];
    EXPECT_EQ(kept.hits, 1);
    EXPECT_EQ(kept.misses, expected.misses);
    EXPECT_EQ(kept.falseAlarms, 1);
    EXPECT_EQ(kept.correctRejections, expected.correctRejections);
    EXPECT_FLOAT_EQ(kept.dPrime, sensitivity.dPrime);
    const std::string summary = Text("SpeedTrainingPanel/Summary/Text");
    // Hits and misses together are the targets of the stream: with three of them the text reads 1
    // of 3 and 2 misses.
    EXPECT_NE(summary.find("Hits: 1 of " + std::to_string(1 + expected.misses) +
                           ". Misses: " + std::to_string(expected.misses) + "."),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Wrong taps: 1."), std::string::npos) << summary;
    // Both taps came 30 frames after their note, so the mean is 0.50 s.
    EXPECT_NE(summary.find("Mean response time: 0.50 s"), std::string::npos) << summary;
    EXPECT_NE(summary.find(kv::NumberFormat::Format(sensitivity.dPrime, "0.0") + ", bias c " +
                           kv::NumberFormat::Format(sensitivity.bias, "0.0")),
              std::string::npos)
        << summary;
    Mark();
    TapFree();
    EXPECT_EQ(TotalTaps(), 2) << "a tap on the summary is no answer";

    Seconds(Speed().summaryTime);
    EXPECT_FALSE(Host().Find("SpeedTrainingPanel/Summary")->activeSelf());
    EXPECT_EQ(Text(paths::kCurrentNote), "D");
    EXPECT_EQ(Text(paths::kPastNotes), "") << "the row shows the run under way only";
    // The pause notice makes the app write its preferences, so the file can be read right after
    // it.
    Host().Notice(kv::HeadlessHost::AppNotice::Pause);
    EXPECT_EQ(FileInt("speedTrainingRun_hits_C"), 1);
    EXPECT_EQ(FileInt("speedTrainingRun_falseAlarms_C"), 1);
    Press(paths::kBack);
    Press(paths::kStatsButton);
    EXPECT_EQ(Text("StatsPanel/SpeedRuns/C/Caught"), "1/" + std::to_string(1 + expected.misses));
    EXPECT_EQ(Text("StatsPanel/SpeedRuns/C/WrongTaps"), "1");
    EXPECT_EQ(Text("StatsPanel/SpeedRuns/C/DPrime"), kv::NumberFormat::Format(sensitivity.dPrime, "0.0"));
    EXPECT_EQ(Text("StatsPanel/SpeedRuns/D/Caught"), "\u2013") << "D's run was left before its end";
}

TEST_F(SpeedTest, LeavingHalfwayAndComingBackStartsAgainFromC) {
    Launch();
    Enter();
    // Twelve notes of C and two of D bring the index off zero, without which the later check for a
    // restart would prove nothing.
    for (int i = 0; i < 14; ++i) NextNote();  // into the stream of D
    TapFree();
    Press(paths::kBack);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Text(paths::kProgressText), "");
    // Three seconds are longer than the longest gap between notes, 2.25 s after a tap, so a note
    // still pending would have come due.
    Seconds(3);
    EXPECT_FALSE(Text(paths::kPastNotes).empty()) << "the labels keep their texts while away";

    Mark();
    Press(paths::kSpeedButton);
    EXPECT_EQ(Speed().currentTargetNoteIndex, 0);
    EXPECT_EQ(Text(paths::kPastNotes), "");
    EXPECT_EQ(Text(paths::kCurrentNote), "C");
    EXPECT_EQ(Text(paths::kFutureNotes), "?");
    EXPECT_EQ(NotesSinceMark(), std::vector<std::string>{"Audio/Notes/Voice/C4"});
}

TEST_F(SpeedTest, TheTapStatisticsReachThePreferenceFile) {
    Launch();
    Enter();
    NextNoteThat(true);
    Host().Frames(29);
    TapFree();  // 0.5 s
    NextNoteThat(false);
    // This tap comes one frame after its note and must stay out of the average: counting it would
    // give about 0.26 s instead of the 0.5 s expected below.
    TapFree();
    Host().Notice(kv::HeadlessHost::AppNotice::Pause);
    EXPECT_EQ(FileInt("speedTraining_totalTaps"), 2);
    EXPECT_EQ(FileInt("speedTraining_correctTaps"), 1);

    // The second launch reads the lifetime figures back from the file, while the session's figures
    // start again at zero.
    Launch();
    EXPECT_EQ(Stats::speedTraining_totalTaps, 2);
    EXPECT_NEAR(Stats::speedTraining_averageResponseTime, 0.5, 1e-4);
    EXPECT_EQ(Stats::currentSession_speedTraining_totalTaps, 0);
}

}  // namespace
}  // namespace scenario
