// Accuracy training played through the whole scene: tutorial, answers, feedback, score, replay, leaving.
#include <gtest/gtest.h>

#include <set>

#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "host/runtime/Image.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

// After a question of n notes the next follows after the scene's 0.75 s plus 0.25 s per note.
constexpr double kPauseAfterOneNote = 1.0;
// 0.75 + 3 * 0.25 = 1.5.
constexpr double kPauseAfterThreeNotes = 1.5;

// Builds the list of notes that the answer text names after a wrong reply to several notes. The
// separator goes in only once there is text before it, so {"C", "E"} gives "C, E" and an empty
// list gives an empty text.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

TEST_F(SceneTest, FirstEntryShowsTheTutorialAndAsksNothingUntilItEnds) {
    Launch();
    // The test needs a profile that has not seen the tutorial, so it stops here otherwise.
    ASSERT_TRUE(PlayerProfile::firstTimeAccuracyTraining);
    Mark();
    Press(paths::kAccuracyButton);

    EXPECT_EQ(Alpha(paths::kTutorial), 1.0f);
    EXPECT_EQ(Text(paths::kTutorialHeading), "Accuracy Training");
    EXPECT_EQ(Text(paths::kTutorialInfo).substr(0, 6), "1/4 - ");
    EXPECT_EQ(FileInt("firstTimeAccuracyTraining"), 0) << "the flag is saved when the tutorial is asked for";
    EXPECT_FALSE(Host().Reaches(KeyPath("C"))) << "the overlay covers the keyboard";

    // Waits long enough for a question to have started if the tutorial did not hold it back.
    Seconds(5);
    for (const char* counter : {"2/4 - ", "3/4 - ", "4/4 - "}) {
        Press(paths::kTutorialNext);
        EXPECT_EQ(Text(paths::kTutorialInfo).substr(0, 6), counter);
    }
    EXPECT_TRUE(NotesSinceMark().empty());
    EXPECT_EQ(Training().totalNotes, 0);
    EXPECT_EQ(Text(paths::kPrompt), "");

    // The fourth press on the button, made on the last slide, closes the tutorial and starts the
    // first question.
    Press(paths::kTutorialNext);
    EXPECT_EQ(Alpha(paths::kTutorial), 0.0f);
    EXPECT_TRUE(Host().Reaches(KeyPath("C")));
    EXPECT_EQ(Text(paths::kPrompt), texts::SingleQuestion());
    EXPECT_EQ(NotesSinceMark().size(), 1u);
    EXPECT_EQ(Text(paths::kProgressText), "0/0 (0%)") << "a question counts once it is answered";
    EXPECT_EQ(CountSinceMark("neutralSound"), 5) << "one per slide and one for the end";
}

TEST_F(SceneTest, LaterEntriesStartAtOnceAlsoAfterARestart) {
    Launch();
    Press(paths::kAccuracyButton);
    // Three presses reach the last slide and the fourth ends the tutorial, so the visits below
    // start from a finished one.
    for (int i = 0; i < 4; ++i) Press(paths::kTutorialNext);
    Press(paths::kBack);

    // The same run comes first. The second round launches the scene again and so shows that the
    // finished tutorial was remembered beyond the run.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "same run");
        if (restart) Launch();
        Mark();
        Press(paths::kAccuracyButton);
        EXPECT_EQ(Alpha(paths::kTutorial), 0.0f);
        EXPECT_EQ(Text(paths::kPrompt), texts::SingleQuestion());
        EXPECT_EQ(NotesSinceMark().size(), 1u);
        Press(paths::kBack);
    }
}

TEST_F(SceneTest, OneNoteAnsweredRightThenWrong) {
    Launch();
    EnterTrainingWithoutTutorial();
    EXPECT_EQ(Text(paths::kModeName), kv::Localization::Get("UNIVERSAL.HEADER.ACCURACY_TRAINING"));
    // With one note per question the list has one entry; at() throws if it is empty instead of
    // reading past the end.
    const std::string target = Targets().at(0);
    // Set after the question has started to sound, so only the reply to the key press is compared.
    Mark();
    PressKey(target);
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"correctSound"});
    EXPECT_EQ(Text(paths::kPrompt), texts::Correct());
    EXPECT_EQ(Text(paths::kProgressText), "1/1 (100%)");
    EXPECT_FALSE(Key(target).interactable());
    EXPECT_FALSE(Host().Get<kv::Button>(paths::kReplay).interactable());
    // Colours and the bar are read a quarter of a second after the press rather than at once,
    // since they take time to get there.
    Seconds(0.25);
    EXPECT_EQ(Key(target).color(), kCorrectColor);
    EXPECT_EQ(Fill(), 1.0f);

    // 0.25 + 0.7 = 0.95 s after the answer, just short of the pause of 1.0 s; the next step goes
    // to 1.05 s and past it.
    Seconds(kPauseAfterOneNote - 0.3);
    EXPECT_EQ(Text(paths::kPrompt), texts::Correct()) << "still the pause";
    Seconds(0.1);
    EXPECT_EQ(Text(paths::kPrompt), texts::SingleQuestion());
    EXPECT_EQ(Text(paths::kProgressText), "1/1 (100%)") << "the new question counts once it is answered";
    EXPECT_TRUE(Key(target).interactable());
    // The feedback colour is gone and the key has its own again, which depends on whether it is a
    // sharp.
    EXPECT_EQ(Key(target).color(), target.ends_with("#") ? kBlackKeyColor : kWhiteKeyColor);

    // Read again, because the second question has its own target.
    const std::string next = Targets().at(0);
    const std::string wrong = WrongNote();
    Mark();
    PressKey(wrong);
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"incorrectSound"});
    EXPECT_EQ(Text(paths::kPrompt), texts::IncorrectSingle() + " " + next + ".");
    EXPECT_EQ(Text(paths::kProgressText), "1/2 (50%)");
    Seconds(0.25);
    // After a wrong answer both keys are marked, the one that was asked for and the one pressed.
    EXPECT_EQ(Key(next).color(), kCorrectColor);
    EXPECT_EQ(Key(wrong).color(), kIncorrectColor);
    EXPECT_FALSE(Key(next).interactable());
    EXPECT_FALSE(Key(wrong).interactable());
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

TEST_F(SceneTest, ScoreTextCountsTheVisit) {
    Launch();
    EnterTrainingWithoutTutorial();
    // The statistics may already hold earlier answers, so the test compares the difference, while
    // the score text counts this visit alone.
    const int before = Stats::accuracyTraining_correctNotes;
    for (int i = 0; i < 9; ++i) {
        // Two of the nine answers are wrong, which leaves 7/9 = 77.8 percent, shown as 78.
        PressKey(i == 2 || i == 5 ? WrongNote() : Targets().at(0));
        // Lets the next question come before the next answer, as presses during the pause are
        // ignored. The last answer needs no wait because its score shows at once.
        if (i < 8) Seconds(kPauseAfterOneNote);
    }
    EXPECT_EQ(Text(paths::kProgressText), "7/9 (78%)");
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Fill(), 7.0f / 9);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes - before, 7);
}

TEST_F(SceneTest, ThreeNotesAnsweredRightRightWrong) {
    Launch();
    // Set before training is entered, so that the first question already has three notes.
    Settings::numberOfTargetNotes = 3;
    EnterTrainingWithoutTutorial();
    EXPECT_EQ(Text(paths::kPrompt), texts::MultipleQuestion());
    EXPECT_EQ(Text(paths::kProgressText), "0/0 (0%)");
    const auto targets = Targets();
    ASSERT_EQ(targets.size(), 3u);
    // A set drops duplicates, so three entries mean three different names.
    EXPECT_EQ(std::set<std::string>(targets.begin(), targets.end()).size(), 3u) << "three different notes";

    Mark();
    // The second note is answered first, since the targets may be found in any order.
    PressKey(targets[1]);
    EXPECT_EQ(Text(paths::kPrompt), texts::Correct() + " 1/3");
    EXPECT_EQ(Text(paths::kProgressText), "1/1 (100%)");
    EXPECT_FALSE(Key(targets[1]).interactable());
    EXPECT_TRUE(Key(targets[0]).interactable()) << "only the answered key is locked";
    PressKey(targets[0]);
    EXPECT_EQ(Text(paths::kPrompt), texts::Correct() + " 2/3");
    const std::string wrong = WrongNote();
    // One wrong key ends the question although a target is still open. The score is then 2 of 3,
    // as each key press that was judged counts once.
    PressKey(wrong);
    EXPECT_EQ(Text(paths::kPrompt), texts::IncorrectMultiple() + " " + Joined(targets) + ".");
    EXPECT_EQ(Text(paths::kProgressText), "2/3 (67%)");
    EXPECT_EQ(CountSinceMark("correctSound"), 2);
    EXPECT_EQ(CountSinceMark("incorrectSound"), 1);
    Seconds(0.25);
    // The third target is marked too, though it was never pressed.
    for (const auto& name : targets) EXPECT_EQ(Key(name).color(), kCorrectColor) << name;
    EXPECT_EQ(Key(wrong).color(), kIncorrectColor);

    // The answers came while the first note was still sounding: the rest of the playback is dropped.
    EXPECT_TRUE(NotesSinceMark().empty());
    // 0.25 + 1.15 = 1.4 s after the last answer, still inside the pause of 1.5 s; the next step
    // makes it 1.55 s.
    Seconds(kPauseAfterThreeNotes - 0.35);
    EXPECT_NE(Text(paths::kPrompt), texts::MultipleQuestion()) << "still the pause";
    Seconds(0.15);
    EXPECT_EQ(Text(paths::kPrompt), texts::MultipleQuestion());
    EXPECT_EQ(Training().totalNotes, 3) << "the next question counts nothing before its answers";
    EXPECT_EQ(Text(paths::kProgressText), "2/3 (67%)");
}

TEST_F(SceneTest, OctavesAlternateAcrossNotesAndQuestions) {
    Launch();
    Settings::numberOfTargetNotes = 3;
    Mark();
    EnterTrainingWithoutTutorial();
    // Lets all three notes sound before the answers, because answering drops the rest of the
    // playback.
    Seconds(2.1);
    const auto first = Targets();
    for (const auto& name : first) PressKey(name);
    // The pause after the first question, then the same time again for the second playback.
    Seconds(kPauseAfterThreeNotes + 2.1);
    const auto second = Targets();

    const auto played = NotesSinceMark();
    ASSERT_EQ(played.size(), 6u);
    // The alternation does not start afresh with a question: three is odd, so the second question
    // begins with octave 4.
    const char* octaves[] = {"5", "4", "5", "4", "5", "4"};
    for (size_t i = 0; i < played.size(); ++i) {
        const auto sample = ParseSample(played[i]);
        // Samples 0 to 2 belong to the first question and 3 to 5 to the second, so sample 4 is
        // compared with second[1].
        const auto& name = i < 3 ? first[i] : second[i - 3];
        EXPECT_EQ(sample.note, name + octaves[i]) << played[i];
        // Compared with the first sample of the same playback, 0 or 3; the two questions may
        // differ in instrument.
        EXPECT_EQ(sample.instrument, ParseSample(played[i < 3 ? 0 : 3]).instrument) << "one instrument per playback";
    }
}

struct RepeatCase {
    const char* name;
    int notesPerQuestion;
    // True where a wrong answer plays the asked note again in place of the incorrect sound.
    bool replaysTheNote;
};

// Joins the scene helpers with the test parameter, so a TEST_P body can use both.
class RepeatOnIncorrectTest : public SceneTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatOnIncorrectTest, WrongAnswerWithRepeatOn) {
    Launch();
    Settings::repeatNoteOnIncorrect = true;
    Settings::numberOfTargetNotes = GetParam().notesPerQuestion;
    EnterTrainingWithoutTutorial();
    // Lets the question finish playing, so a note heard after the mark below comes from the
    // answer.
    Seconds(2);
    const auto targets = Targets();
    Mark();
    PressKey(WrongNote());
    if (GetParam().replaysTheNote) {
        ASSERT_EQ(NotesSinceMark().size(), 1u);
        // The replay has to keep the octave that was asked, not only the name of the note.
        EXPECT_EQ(ParseSample(NotesSinceMark()[0]).note, targets[0] + Training().targetNotes[0].octave);
        EXPECT_EQ(CountSinceMark("incorrectSound"), 0);
    } else {
        EXPECT_TRUE(NotesSinceMark().empty());
        EXPECT_EQ(CountSinceMark("incorrectSound"), 1);
    }
    Mark();
    // The pause for this number of notes plus a small margin: 1.05 s for one note and 1.3 s for
    // two.
    Seconds(0.75 + 0.25 * GetParam().notesPerQuestion + 0.05);
    EXPECT_FALSE(NotesSinceMark().empty()) << "the next question still follows";
    EXPECT_EQ(Training().totalNotes, 1) << "the wrong answer counts once, whatever the notes per question";
}

// The case name ends the test name, as in WrongAnswerWithRepeatOn/OneNote, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Questions, RepeatOnIncorrectTest,
                         ::testing::Values(RepeatCase{"OneNote", 1, true}, RepeatCase{"TwoNotes", 2, false}),
                         [](const ::testing::TestParamInfo<RepeatCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SceneTest, PressesDuringThePauseChangeNothing) {
    Launch();
    EnterTrainingWithoutTutorial();
    const std::string target = Targets().at(0);
    PressKey(target);
    // Well inside the pause of 1.0 s, so the presses below all fall between two questions.
    Seconds(0.2);
    const std::string prompt = Text(paths::kPrompt);
    const std::string score = Text(paths::kProgressText);
    const int correct = Stats::accuracyTraining_correctNotes;
    Mark();
    for (const char* name : {"C", "F#", "B"}) {
        // The answered key is left out because it shows its feedback colour, which would fail the
        // colour check. The comparison is by text, since target is a std::string.
        if (name == target) continue;
        PressKey(name);
        EXPECT_EQ(Key(name).color(), std::string(name).ends_with("#") ? kBlackKeyColor : kWhiteKeyColor);
    }
    EXPECT_TRUE(SoundsSinceMark().empty());
    EXPECT_EQ(Text(paths::kPrompt), prompt);
    EXPECT_EQ(Text(paths::kProgressText), score);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, correct);
}

TEST_F(SceneTest, ReplayDrawsANewInstrumentAndChangesNoScore) {
    Launch();
    EnterTrainingWithoutTutorial();
    const std::string note = Targets().at(0) + Training().targetNotes[0].octave;
    const int asked = Stats::accuracyTraining_totalNotes;
    Mark();
    // Twelve draws make a chance repeat unlikely: even with just two equally likely instruments,
    // all twelve would agree once in 2048 runs.
    for (int i = 0; i < 12; ++i) Press(paths::kReplay);
    std::set<std::string> instruments;
    for (const auto& path : NotesSinceMark()) {
        // The instrument may change from one replay to the next, but the note and its octave may
        // not.
        EXPECT_EQ(ParseSample(path).note, note);
        instruments.insert(ParseSample(path).instrument);
    }
    EXPECT_EQ(NotesSinceMark().size(), 12u);
    EXPECT_GT(instruments.size(), 1u);
    EXPECT_EQ(Text(paths::kProgressText), "0/0 (0%)");
    // A replay must not count as another question in the lasting statistics either.
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, asked);
}

TEST_F(SceneTest, LeavingToTheMenuEmptiesTheBarAndStopsTheMode) {
    Launch();
    // With two notes one right answer leaves the question open, so the mode is left in the middle
    // of it.
    Settings::numberOfTargetNotes = 2;
    EnterTrainingWithoutTutorial();
    PressKey(Targets().at(0));
    // The score is 1/1, so the bar is on its way to 1.0; this short wait catches it part way.
    Seconds(0.05);
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_LT(Fill(), 0.5f) << "the bar is still filling";
    Mark();
    Press(paths::kBack);
    // Read without letting time pass: the bar is emptied at once and does not run back.
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Text(paths::kProgressText), "");
    Seconds(style::kScreenFadeSeconds);
    EXPECT_EQ(Alpha(paths::kMenu), 1.0f);
    EXPECT_EQ(Alpha(paths::kHeader), 0.0f);
    EXPECT_EQ(Alpha(paths::kTraining), 0.0f);
    EXPECT_EQ(CountSinceMark("neutralSound"), 1);
    // Longer than the pause between questions, so a fill, a playback or a next question that had
    // outlived the mode would show up here.
    Seconds(3);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(NotesSinceMark().empty()) << "the playback stopped with the mode";
}

}  // namespace
}  // namespace scenario
