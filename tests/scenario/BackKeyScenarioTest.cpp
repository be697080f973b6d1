// Escape and Android's Back key close what is on top or leave the mode screen; the help button shows a mode's tutorial
// over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "core/Stats.h"
#include "host/runtime/Key.h"
#include "host/runtime/PanelGroup.h"
#include "modes/SpeedTraining.h"
#include "modes/Test.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

using GameState = GameManager::GameState;
constexpr const char* kHelp = "HeaderPanel/HelpButton";

// Every test starts from the scene launched in SetUp. The two table-driven tests launch again for
// each of their cases, so a case never inherits the screen or the counts of the one before it.
class BackKeyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Launch();
    }
    // Clears the first-time flags so that a mode's button leads straight into the mode instead of
    // its tutorial. Where a test launches again, this comes after Launch().
    static void Seen() {
        PlayerProfile::firstTimeAccuracyTraining = false;
        PlayerProfile::firstTimeSpeedTraining = false;
        PlayerProfile::firstTimeTesting = false;
    }
    // A panel counts as open when it takes input, whatever its alpha, so a panel that is still
    // drawn but lets presses through reads as closed.
    bool Open(const std::string& panel) { return Host().Get<kv::PanelGroup>(panel).blocksRaycasts(); }
    GameState State() const { return GameManager::instance->gameState; }
};

// The table pairs a way to open something with what must hold after a single press. Most cases end
// on the menu; those that stack one thing on another check that the press took away just the top
// layer.
TEST_F(BackKeyTest, EachKeyClosesWhatIsOnTopOrLeavesTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> open;
        // What must hold after one press of the key.
        std::function<bool()> after;
    };
    // The path is taken and captured by value because the returned closure is kept in the table
    // and runs long after this call has ended.
    const auto enter = [this](std::string path) {
        return [this, path] {
            Seen();
            Press(path);
        };
    };
    // Both halves are needed: the state could already be Menu while the menu panel still refuses
    // presses.
    const auto onMenu = [this] { return State() == GameState::Menu && Open(paths::kMenu); };
    const Case cases[] = {
        {"accuracy training", enter(paths::kAccuracyButton), onMenu},
        {"speed training", enter(paths::kSpeedButton), onMenu},
        {"a test", enter(paths::kTestButton), onMenu},
        {"free play", enter("MenuPanel/FreePlayButton"), onMenu},
        {"the settings", enter("MenuPanel/SettingsButton"), onMenu},
        {"the statistics", enter(paths::kStatsButton), onMenu},
        {"the test selection", enter(paths::kTestSelectButton),
         [&] { return onMenu() && !Open(paths::kTestSelectPopup); }},
        {"the profile", enter(paths::kProfileButton), [&] { return onMenu() && !Open(paths::kProfile); }},
        {"the reset question",
         [this] {
             // The question lies over the profile, so one press must close the question and leave
             // the profile open beneath it.
             Press(paths::kProfileButton);
             Press(paths::kProfileReset);
         },
         [this] { return Open(paths::kProfile) && !Open(paths::kResetConfirm); }},
        {"the insight into the answers",
         [this] {
             // The insight is opened from the statistics screen, so the state must still be Stats
             // afterwards; going on to the menu would mean that one press closed two things.
             Press(paths::kStatsButton);
             Press("StatsPanel/InsightButton");
         },
         [this] { return State() == GameState::Stats && !Open("InsightPanel"); }},
        {"the rating prompt", [] { GameEvents::message_showRatingPopup.Invoke(); },
         [&] { return onMenu() && !Open("RatingPopup"); }},
        {"a tutorial",
         [this] {
             // Set to true explicitly so that the tutorial does show. Closing it must lead into
             // the mode with a question ready, not back to the menu.
             PlayerProfile::firstTimeAccuracyTraining = true;
             Press(paths::kAccuracyButton);
         },
         [this] { return !Open(paths::kTutorial) && State() == GameState::AccuracyTraining && !Targets().empty(); }},
        {"the menu, with nothing open", [] {}, onMenu},
    };
    // The 13 cases run once for each key, 26 launches in all, so the two keys are held to the same
    // behaviour.
    for (const kv::Key key : {kv::Key::Escape, kv::Key::Back}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (key == kv::Key::Escape ? ", escape" : ", back"));
            Launch();
            c.open();
            // What was opened gets half a second to settle before the key, and the key's effect
            // gets a full second before it is judged.
            Seconds(0.5);
            Host().PressKey(key);
            Seconds(1);
            EXPECT_TRUE(c.after());
        }
    }
}

// Answers every note right until the state leaves Testing, so the length of a test is not written
// down here. The assertion after the loop makes sure that it ended on the result screen and not
// somewhere else.
TEST_F(BackKeyTest, TheEndOfATestGoesBackToTheMenu) {
    Seen();
    Press(paths::kTestButton);
    Seconds(1.5);
    while (State() == GameState::Testing) {
        Press(paths::TestKey(::Test::instance->targetNote));
        Seconds(1.5);
    }
    ASSERT_EQ(State(), GameState::EndOfTest);
    Host().PressKey(kv::Key::Escape);
    // Checked with no wait in between: the state must have changed by the time PressKey returns.
    EXPECT_EQ(State(), GameState::Menu);
}

// The help button shows the mode's tutorial over it from the first slide; nothing plays beneath it,
// and when it ends the mode goes on where it was: the same question or note, nothing counted twice
// or lost, the tutorial still marked seen.
TEST_F(BackKeyTest, HelpShowsTheTutorialOverTheModeAndGoesOnWhereItWas) {
    // The instance is looked up at each use, here and for the test below, because every case
    // launches the scene again and a pointer kept from before could refer to the old one.
    const auto training = [] { return AccuracyTraining::instance; };
    const auto test = [] { return ::Test::instance; };
    // Keeps the note and drops the instrument, so that played samples can be compared with a
    // question stored as name plus octave, such as "C#4".
    const auto sounding = [](const std::vector<std::string>& samples) {
        std::vector<std::string> notes;
        for (const auto& sample : samples) notes.push_back(ParseSample(sample).note);
        return notes;
    };
    // The level is set directly, so the event has to be raised by hand for listeners to learn of
    // it. Starting from 3 is what makes the level 4 expected after a full pass meaningful. The
    // second's wait lets the first note be asked.
    const auto enterTest = [this] {
        PlayerProfile::playerLevel = 3;
        GameEvents::playerLevelChanged.Invoke();
        Press(paths::kTestButton);
        Seconds(1);
    };
    // With `wait` the next note has been asked on return; without it the mode is still in the
    // pause after the answer, which is the moment some cases need.
    const auto answerTest = [this, test](bool wait) {
        Press(paths::TestKey(test()->targetNote));
        if (wait) Seconds(1.5);
    };
    struct Case {
        const char* name;
        // Brings the mode to the moment of the press.
        std::function<void()> reach;
        // What must hold once the tutorial has ended, given the notes played since it ended.
        std::function<void(const std::vector<std::string>& notes)> after;
    };
    // Shared by the closures through reference: `reach` writes what it saw before the help button,
    // and `after` compares with it. Each `reach` sets the ones its own `after` reads, so values
    // left by an earlier case do no harm.
    std::string progress;
    std::vector<std::string> question;
    std::string testNote;
    int played = 0;
    const Case cases[] = {
        {"accuracy training, a question asked",
         [&] {
             Press(paths::kAccuracyButton);
             Seconds(2);
             // A wrong answer first, so that the progress text has a count which the tutorial
             // could lose or double.
             Press(KeyPath(WrongNote()));
             Seconds(2);  // the next question
             progress = Text(paths::kProgressText);
             question.clear();
             for (const auto& note : training()->targetNotes) question.push_back(note.name + note.octave);
         },
         [&](const std::vector<std::string>& notes) {
             // Compares the whole list, so a note missing, added or out of order fails as well as
             // a wrong one.
             EXPECT_EQ(sounding(notes), question) << "the same question, played again";
             EXPECT_EQ(Text(paths::kProgressText), progress);
         }},
        {"accuracy training, in the pause after an answer",
         [&] {
             Press(paths::kAccuracyButton);
             Seconds(2);
             // No wait after the answer, so the help button is pressed before the next question
             // comes.
             for (const auto& name : Targets()) PressKey(name);
             progress = Text(paths::kProgressText);
         },
         [&](const std::vector<std::string>& notes) {
             EXPECT_EQ(notes.size(), 1u) << "the next question";
             EXPECT_EQ(training()->correctNotes, 1) << "the answer before it still counts";
             EXPECT_EQ(training()->totalNotes, 1) << "and the next question, not answered yet, does not";
         }},
        {"a test, a note asked",
         [&] {
             enterTest();
             // One answer and the wait put the second note on: two notes played, one of them
             // answered. That is why the sum of the note statistics is expected to be played - 1,
             // here 1.
             answerTest(true);
             testNote = Text(paths::kProgressText);
             question = {test()->targetNote + test()->targetOctave};
             played = test()->playedNotes;
         },
         [&](const std::vector<std::string>& notes) {
             // The full sample path is compared, so a change of instrument fails even when the
             // note is the same.
             EXPECT_EQ(notes, std::vector<std::string>{"Audio/Notes/" + InstrumentName(test()->targetInstrument) + "/" +
                                                       question.front()})
                 << "the same note on the same instrument";
             EXPECT_EQ(test()->playedNotes, played);
             EXPECT_EQ(Text(paths::kProgressText), testNote);
             int counted = 0;
             for (const auto& [name, stats] : Stats::recentTestNoteStats) counted += stats.totalOccurences;
             EXPECT_EQ(counted, played - 1) << "each answer counted once, the note asked (played) not yet";
         }},
        {"a test, in the pause after an answer",
         [&] {
             enterTest();
             answerTest(false);
             // Read during the pause, before the next note is asked, so exactly one more is
             // expected once the mode goes on.
             played = test()->playedNotes;
         },
         [&](const std::vector<std::string>& notes) {
             EXPECT_EQ(notes.size(), 1u) << "the next note";
             EXPECT_EQ(test()->playedNotes, played + 1);
             EXPECT_EQ(test()->correctNotes, 1);
         }},
        {"a test, its last answer given",
         [&] {
             enterTest();
             while (test()->playedNotes < test()->notesToPlay) answerTest(true);
             // The loop stops once the last note has been asked. Answering that one without
             // waiting opens the tutorial while the end of the test is still pending, and the end
             // must then come after the tutorial.
             answerTest(false);
         },
         [&](const std::vector<std::string>&) {
             EXPECT_EQ(State(), GameState::EndOfTest);
             EXPECT_EQ(PlayerProfile::playerLevel, 4) << "the test passed in full";
         }},
        {"speed training, a stream under way",
         [&] {
             Press(paths::kSpeedButton);
             Seconds(5);
             // The target has no octave of its own here; it is announced by the voice in octave 4,
             // so "C" is expected as the sample "C4".
             question = {SpeedTraining::instance->targetNotes[0] + "4"};
         },
         [&](const std::vector<std::string>& notes) {
             // front() on an empty list is undefined, so the check must stop here. The assertion
             // leaves just this closure; the loop over the cases goes on.
             ASSERT_FALSE(notes.empty());
             EXPECT_EQ(notes.front(), "Audio/Notes/Voice/" + question.front()) << "the same target, announced again";
             EXPECT_EQ(SpeedTraining::instance->currentTargetNoteIndex, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Launch() before Seen(), so that the flags are cleared for the scene the case will use.
        Launch();
        Seen();
        c.reach();
        Mark();
        Press(kHelp);
        EXPECT_TRUE(Open(paths::kTutorial));
        EXPECT_TRUE(Text(paths::kTutorialInfo).starts_with("1/"));
        // Longer than the waits that bring on the next question elsewhere in this test, so a
        // question still pending beneath the tutorial would have been heard by now.
        Seconds(4);
        EXPECT_TRUE(NotesSinceMark().empty()) << "nothing plays beneath the tutorial";
        // Marked a second time so that `after` receives just the notes played once the tutorial is
        // being closed.
        Mark();
        Host().PressKey(kv::Key::Escape);
        Seconds(1.5);
        EXPECT_FALSE(Open(paths::kTutorial));
        c.after(NotesSinceMark());
        EXPECT_FALSE(PlayerProfile::firstTimeAccuracyTraining || PlayerProfile::firstTimeSpeedTraining ||
                     PlayerProfile::firstTimeTesting);
    }
}

// Only the last slide's button says that it starts the mode; a tutorial shown again starts as a next.
TEST_F(BackKeyTest, TheLastSlidesButtonReadsAsAStart) {
    const auto startShown = [this] { return Host().Find("TutorialPanel/NextButton/StartText")->activeSelf(); };
    Press(paths::kAccuracyButton);
    for (int slide = 1; slide < 4; ++slide) {
        EXPECT_FALSE(startShown()) << "slide " << slide;
        Press(paths::kTutorialNext);
    }
    EXPECT_TRUE(startShown());
    EXPECT_FALSE(Host().Find("TutorialPanel/NextButton/Icon")->activeSelf());
    // The fourth press ends the tutorial. Help then shows the same panel again, which must have
    // gone back from the start text left on by the last slide.
    Press(paths::kTutorialNext);
    Press(kHelp);
    EXPECT_FALSE(startShown());
}

TEST_F(BackKeyTest, HelpIsOfferedOnlyOnTheScreensOfModesWithATutorial) {
    Seen();
    const struct {
        const char* opener;
        bool help;
    } cases[] = {
        {paths::kAccuracyButton, true},      {paths::kSpeedButton, true},         {paths::kTestButton, true},
        {"MenuPanel/FreePlayButton", false}, {"MenuPanel/SettingsButton", false}, {paths::kStatsButton, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        Press(c.opener);
        // PressProblem gives an empty text when a press would reach the button, so this asks
        // whether help can be used, not merely whether it exists.
        EXPECT_EQ(Host().PressProblem(kHelp).empty(), c.help);
        // Back to the menu, where the next opener is.
        Press(paths::kBack);
    }
}

}  // namespace
}  // namespace scenario
