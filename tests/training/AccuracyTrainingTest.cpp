// Accuracy training: entering and leaving, answers, scores, sounds, several notes, octaves, replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "TrainingWorld.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"

namespace training {
namespace {

// Drives a trainer through game events and simulated time and checks the log of what came out, so
// an expected list fixes both the lines and their order. The usual path is Build, then the
// settings, then Enter, which asks and plays the first question; Press answers it, and Run lets
// the pause pass until the next question is set. Many tests note the log's length first and look
// just at what follows. Settings and statistics are shared statics, so tests that loop over cases
// rebuild the world for each one.
std::string Fill(float value) { return "fill " + std::to_string(value); }

class AccuracyTrainingTest : public TrainingWorld {
protected:
    // `from` is a log length taken before the step under test, so the result is exactly what that
    // step and later ones added.
    std::vector<std::string> Since(size_t from) const { return {log.lines.begin() + from, log.lines.end()}; }
    std::string Target(size_t i = 0) const { return trainer->targetNotes.at(i).name; }
    // The log line of a target's sample, for example "sound Audio/Notes/Harp/E5". It reads the
    // trainer's current instrument, so call it after the playback it is compared with: a replay
    // may have drawn another instrument.
    std::string Sample(size_t i = 0) const {
        return "sound Audio/Notes/" + InstrumentName(trainer->targetInstrument) + "/" +
               trainer->targetNotes.at(i).name + trainer->targetNotes.at(i).octave;
    }
    std::vector<std::string> Octaves() const {
        std::vector<std::string> octaves;
        for (const Note& n : trainer->targetNotes) octaves.push_back(n.octave);
        return octaves;
    }
    // Counts the questions since the world was set up, by their targetNotesSet lines; a replay
    // adds none.
    size_t Questions() const { return log.With("targetNotesSet").size(); }
    // Ends the question with a wrong note and waits until the next one is set. The pause is 0.25 s
    // for each note plus interNoteDelay, and 0.05 s more carries the run past its end: 0.30 s for
    // one note without a delay, 0.80 s for three.
    void AnswerWrong() {
        Press(WrongNote());
        Run(0.25 * trainer->numberOfTargetNotes + trainer->interNoteDelay + 0.05);
    }
};

TEST_F(AccuracyTrainingTest, DefaultsAndInstance) {
    Build();
    // Checked before the second trainer below is constructed, which serves just to show the
    // default values.
    EXPECT_EQ(AccuracyTraining::instance, trainer);
    const AccuracyTraining fresh;
    EXPECT_EQ(fresh.targetInstrument, Instrument::Harp);
    EXPECT_FLOAT_EQ(fresh.interNoteDelay, 0.0f);
    EXPECT_EQ(fresh.numberOfTargetNotes, 1);
    EXPECT_FALSE(fresh.isValidating);
    EXPECT_FALSE(fresh.playingTargetNotes);
    EXPECT_TRUE(fresh.targetNotes.empty());
}

// A question counts once it is answered: asking one changes neither the score nor the statistics.
TEST_F(AccuracyTrainingTest, EnteringSendsAnEmptyScoreThenAsksAndPlaysTheFirstNote) {
    Build();
    const size_t from = log.lines.size();
    Enter(GameState::AccuracyTraining);
    ASSERT_EQ(trainer->targetNotes.size(), 1u);
    EXPECT_EQ(trainer->targetNotes[0].octave, "5");
    // The whole first question happens inside Enter, with no Run: one note needs no waiting, so
    // its playback starts and ends in the same call.
    EXPECT_EQ(Since(from),
              (std::vector<std::string>{Fill(0), "bar 0/0 (0%)", "text " + Text("MODE.QUESTION.SINGLE_NOTE"),
                                        "targetNotesSet 0", "playStarted", Sample(), "playEnded"}));
    EXPECT_EQ(trainer->totalNotes, 0);
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 0);
    EXPECT_EQ(Stats::currentSession_accuracyTraining_totalNotes, 0);
    EXPECT_FLOAT_EQ(Stats::accuracyTraining_percentage, 0.0f);
}

TEST_F(AccuracyTrainingTest, FirstEntryShowsTheTutorialAndWaitsForItsEnd) {
    // Stored before Build and entry, so that the trainer meets a player who has not seen the
    // tutorial.
    prefs.SetInt("firstTimeAccuracyTraining", 1);
    Build();
    const size_t from = log.lines.size();
    Enter(GameState::AccuracyTraining);
    // Not even the empty score is sent yet; everything else waits for the tutorial's end.
    EXPECT_EQ(Since(from), std::vector<std::string>{"tutorial"});
    EXPECT_FALSE(PlayerProfile::firstTimeAccuracyTraining);
    EXPECT_EQ(prefs.GetInt("firstTimeAccuracyTraining", 1), 0);

    Run(1.0);
    Press("E");  // under the overlay there is no question to answer
    // The event carries the mode whose tutorial ended, and another mode's must not start the
    // question here.
    GameEvents::tutorialEnded.Invoke(GameState::SpeedTraining);
    EXPECT_EQ(Since(from), (std::vector<std::string>{"tutorial", "notePressed E"}));

    GameEvents::tutorialEnded.Invoke(GameState::AccuracyTraining);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(NotesPlayed(from).size(), 1u);

    // The second entry finds the flag cleared and goes straight to a question.
    Enter(GameState::Menu);
    const size_t second = log.lines.size();
    Enter(GameState::AccuracyTraining);
    EXPECT_EQ(log.With("tutorial", second).size(), 0u);
    EXPECT_EQ(log.With("targetNotesSet", second).size(), 1u);
}

TEST_F(AccuracyTrainingTest, TutorialEndingAfterTheModeWasLeftStartsNothing) {
    prefs.SetInt("firstTimeAccuracyTraining", 1);
    Build();
    Enter(GameState::AccuracyTraining);
    Enter(GameState::Menu);
    // The tutorial's end arrives in the menu. Acting on it would ask a question and play a note
    // outside the mode.
    GameEvents::tutorialEnded.Invoke(GameState::AccuracyTraining);
    Run(0.5);
    EXPECT_EQ(Questions(), 0u);
    EXPECT_TRUE(NotesPlayed().empty());
}

TEST_F(AccuracyTrainingTest, RightAnswerPlaysTheFeedbackSoundAndEndsTheQuestion) {
    for (const bool playCorrectSound : {true, false}) {
        // The fixture has already been set up once, so each case tears down first and then sets up
        // again; the last world is left for the fixture's own TearDown.
        TearDown();
        SetUp();
        Build();
        Settings::playCorrectSound = playCorrectSound;
        Enter(GameState::AccuracyTraining);
        const std::string target = Target();
        const size_t from = log.lines.size();
        Press(target);
        // The sound comes before the "correct" line, and the score before questionEnded, so
        // whoever hears the question's end finds the new score already shown.
        EXPECT_EQ(Since(from), (std::vector<std::string>{"notePressed " + target,
                                                         playCorrectSound ? "sound correctSound" : "sound neutralSound",
                                                         "correct " + target, "text " + Text("MODE.MESSAGE.CORRECT"),
                                                         Fill(1), "bar 1/1 (100%)", "questionEnded"}));
        EXPECT_EQ(Stats::accuracyTraining_correctNotes, 1);
        EXPECT_EQ(Stats::currentSession_accuracyTraining_correctNotes, 1);
        EXPECT_FLOAT_EQ(Stats::accuracyTraining_percentage, 100.0f);
        // The key of a note already answered is locked, so it can't be counted twice.
        EXPECT_FALSE(Key(target).interactable());

        // The pause after one note is 0.25 s: at 0.2 s the first question still stands, at 0.3 s
        // the second has been set.
        Run(0.2);
        EXPECT_EQ(Questions(), 1u);
        Run(0.1);
        EXPECT_EQ(Questions(), 2u);
        EXPECT_FALSE(trainer->isValidating);
    }
}

TEST_F(AccuracyTrainingTest, CountersAtTheLargestValueStayThereOnTheNextAnswers) {
    // Adding one to the largest int would overflow, which is undefined behaviour for a signed int.
    // Three counters start at the limit and must stay there; the session's right answers start one
    // below it and may still take the last step.
    constexpr int kMax = std::numeric_limits<int>::max();
    Build();
    Stats::accuracyTraining_totalNotes = kMax;
    Stats::accuracyTraining_correctNotes = kMax;
    Stats::currentSession_accuracyTraining_totalNotes = kMax;
    Stats::currentSession_accuracyTraining_correctNotes = kMax - 1;
    Enter(GameState::AccuracyTraining);
    Press(Target());
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, kMax);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, kMax);
    EXPECT_EQ(Stats::currentSession_accuracyTraining_totalNotes, kMax);
    EXPECT_EQ(Stats::currentSession_accuracyTraining_correctNotes, kMax);
    EXPECT_FLOAT_EQ(Stats::accuracyTraining_percentage, 100.0f);
}

TEST_F(AccuracyTrainingTest, WrongAnswerNamesTheTargetAndPlaysTheErrorSound) {
    Build();
    Enter(GameState::AccuracyTraining);
    const std::string target = Target();
    const std::string wrong = WrongNote();
    const size_t from = log.lines.size();
    Press(wrong);
    // Here the "incorrect" line comes before the sound, the other way round from a right answer.
    EXPECT_EQ(Since(from), (std::vector<std::string>{
                               "notePressed " + wrong, "incorrect " + wrong, "sound incorrectSound",
                               "text " + Text("ACCURACY_TRAINING.MESSAGE.INCORRECT_SINGLE_NOTE") + " " + target + ".",
                               Fill(0), "bar 0/1 (0%)", "questionEnded"}));
    // Listeners get the trainer's own list, not a copy, so its address is compared. What they read
    // through it later is whatever the trainer holds by then.
    EXPECT_EQ(listener.incorrectList, &trainer->targetNotes);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, 0);
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 1);
    Run(0.3);
    EXPECT_EQ(Questions(), 2u);
}

TEST_F(AccuracyTrainingTest, ScoreCountsTheVisitAndRoundsThePercentage) {
    Build();
    Enter(GameState::AccuracyTraining);
    // Seven right answers, then two wrong ones. Each 0.3 s run outlasts the 0.25 s pause, so every
    // answer meets a fresh question.
    for (int i = 0; i < 9; ++i) {
        Press(i < 7 ? Target() : WrongNote());
        Run(0.3);
    }
    // The tenth question has been set up since and counts nothing until it is answered.
    ASSERT_EQ(Questions(), 10u);
    // A new question writes no bar line, so the last two lines belong to the eighth and ninth
    // answers: 7/8 is 87.5 %, shown as 88, and 7/9 is 77.8 %, shown as 78.
    const std::vector<std::string> bars = log.With("bar ");
    EXPECT_EQ(bars[bars.size() - 2], "7/8 (88%)");
    EXPECT_EQ(bars.back(), "7/9 (78%)");
    EXPECT_EQ(trainer->correctNotes, 7);
    EXPECT_EQ(trainer->totalNotes, 9);
    // The statistic keeps the unrounded value, about 77.78; rounding is for the bar alone.
    EXPECT_FLOAT_EQ(Stats::currentSession_accuracyTraining_percentage, 700.0f / 9);

    // A new visit counts from zero; the statistics go on. The question left open counts nowhere.
    Enter(GameState::Menu);
    // The trainer's own counters restart with the visit, while the stored totals stay at 7 of 9.
    Enter(GameState::AccuracyTraining);
    EXPECT_EQ(log.With("bar ").back(), "0/0 (0%)");
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 9);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, 7);
}

TEST_F(AccuracyTrainingTest, ThreeNotesAnsweredRightRightWrong) {
    Build();
    Settings::numberOfTargetNotes = 3;
    Settings::repeatNoteOnIncorrect = true;  // not for several notes
    Settings::timeBetweenTargetNotes = 0.1f;
    // A delay other than zero shows that the pause adds it once for the question, not once for
    // each note.
    trainer->interNoteDelay = 0.5f;
    Enter(GameState::AccuracyTraining);
    EXPECT_EQ(log.With("text ").back(), Text("MODE.QUESTION.MULTIPLE_NOTES"));
    EXPECT_EQ(log.With("bar ").back(), "0/0 (0%)");
    // The three notes sound at 0, 0.1 and 0.2 s, so the playback is over before the first answer.
    Run(0.5);

    // Each answer counts one note: the score follows the answers, not the notes asked.
    const std::string correct = Text("MODE.MESSAGE.CORRECT");
    Press(Target(0));
    // The text counts right answers against the three notes asked, while the bar counts them
    // against the notes answered so far: "1/3" next to "1/1 (100%)".
    EXPECT_EQ(log.With("text ").back(), correct + " 1/3");
    EXPECT_EQ(log.With("bar ").back(), "1/1 (100%)");
    EXPECT_FALSE(Key(Target(0)).interactable());
    EXPECT_TRUE(Key(Target(1)).interactable());
    // A right answer with notes still to find starts no pause, so the next press is taken at once.
    EXPECT_FALSE(trainer->isValidating);

    Press(Target(1));
    EXPECT_EQ(log.With("text ").back(), correct + " 2/3");
    EXPECT_EQ(log.With("bar ").back(), "2/2 (100%)");
    EXPECT_EQ(log.With("questionEnded").size(), 0u);

    const size_t from = log.lines.size();
    // One wrong note ends the question whatever is left, and the message names all three targets,
    // including the two already found.
    Press(WrongNote());
    EXPECT_EQ(log.With("text ").back(), Text("ACCURACY_TRAINING.MESSAGE.INCORRECT_MULTIPLE_NOTES") + " " + Target(0) +
                                            ", " + Target(1) + ", " + Target(2) + ".");
    EXPECT_EQ(log.With("bar ").back(), "2/3 (67%)");
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 3);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, 2);
    EXPECT_EQ(log.Count("sound incorrectSound"), 1u);
    // repeatNoteOnIncorrect is on, yet with several notes the error sound plays and nothing is
    // replayed.
    EXPECT_EQ(log.With("playStarted", from).size(), 0u);
    EXPECT_EQ(log.With("questionEnded").size(), 1u);

    // That makes 1.25 s: after 1.2 s there is still one question, after 1.3 s there are two.
    Run(1.2);  // the pause is 3 x 0.25 s + 0.5 s
    EXPECT_EQ(Questions(), 1u);
    Run(0.1);
    EXPECT_EQ(Questions(), 2u);
}

TEST_F(AccuracyTrainingTest, QuestionsHoldDistinctEnabledNotesAndNeverAllOfThem) {
    const struct {
        int enabled;
        int setting;
        int perQuestion;
    } cases[] = {{12, 3, 3}, {2, 4, 1}, {5, 6, 4}, {3, 1, 1}, {12, 0, 1}, {12, -2, 1}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Build();
        const std::vector<std::string> enabled(KeyNames().begin(), KeyNames().begin() + c.enabled);
        EnableOnly(enabled);
        Settings::numberOfTargetNotes = c.setting;
        // Short gaps keep the playback well inside the time AnswerWrong waits.
        Settings::timeBetweenTargetNotes = 0.01f;
        Enter(GameState::AccuracyTraining);
        EXPECT_EQ(trainer->numberOfTargetNotes, c.perQuestion) << c.enabled << " " << c.setting;
        for (int question = 0; question < 5; ++question) {
            // A set drops duplicates, so a note drawn twice in one question would leave fewer
            // names than perQuestion.
            std::set<std::string> names;
            for (const Note& n : trainer->targetNotes) {
                names.insert(n.name);
                EXPECT_TRUE(Settings::accuracyTrainingEnabledNotes[n.name]) << n.name;
            }
            EXPECT_EQ(names.size(), static_cast<size_t>(c.perQuestion)) << c.enabled << " " << c.setting;
            AnswerWrong();
        }
    }
}

TEST_F(AccuracyTrainingTest, OctavesAlternateAcrossNotesQuestionsAndVisits) {
    Build();
    Settings::numberOfTargetNotes = 3;
    Settings::timeBetweenTargetNotes = 0.01f;
    Enter(GameState::AccuracyTraining);
    // The first note of a visit takes octave 5 and each later one switches.
    EXPECT_EQ(Octaves(), (std::vector<std::string>{"5", "4", "5"}));
    AnswerWrong();
    // The switching runs on over the question's end: the third note had 5, so the fourth has 4.
    EXPECT_EQ(Octaves(), (std::vector<std::string>{"4", "5", "4"}));
    Enter(GameState::Menu);
    Enter(GameState::AccuracyTraining);
    // Six notes have been drawn by now, so an alternation carried over from the last visit also
    // comes to 5 here.
    EXPECT_EQ(Octaves(), (std::vector<std::string>{"5", "4", "5"}));
}

TEST_F(AccuracyTrainingTest, RepeatOnIncorrectReplaysAOneNoteQuestionInsteadOfTheErrorSound) {
    Build();
    Settings::repeatNoteOnIncorrect = true;
    Enter(GameState::AccuracyTraining);
    const std::string wrong = WrongNote();
    const size_t from = log.lines.size();
    Press(wrong);
    // The replay stands where the error sound would be, and the score still counts the answer as
    // wrong.
    EXPECT_EQ(Since(from), (std::vector<std::string>{
                               "notePressed " + wrong, "incorrect " + wrong, "playStarted", Sample(), "playEnded",
                               "text " + Text("ACCURACY_TRAINING.MESSAGE.INCORRECT_SINGLE_NOTE") + " " + Target() + ".",
                               Fill(0), "bar 0/1 (0%)", "questionEnded"}));
    // The replay doesn't lengthen the pause, which is still 0.25 s.
    Run(0.3);
    EXPECT_EQ(Questions(), 2u);
}

TEST_F(AccuracyTrainingTest, PressWhileNotesPlayIsTakenAtOnce) {
    Build();
    Settings::numberOfTargetNotes = 3;
    Settings::timeBetweenTargetNotes = 0.3f;
    Enter(GameState::AccuracyTraining);
    // The notes are due at 0, 0.3 and 0.6 s, so just the first has sounded when the answer comes.
    ASSERT_EQ(NotesPlayed().size(), 1u);

    Press(Target(0));  // right: the playback goes on
    EXPECT_EQ(log.With("correct ").size(), 1u);
    // Takes the clock just past the second note, which shows that the right answer left the
    // playback running.
    Run(0.32);
    EXPECT_EQ(NotesPlayed().size(), 2u);

    const size_t from = log.lines.size();
    Press(WrongNote());  // wrong: the third note is never played
    // The third note was due about 0.3 s after this press. At 0.7 s the 0.75 s pause is still on,
    // so any note logged here would come from the old playback; the next 0.1 s brings the new
    // question.
    Run(0.7);
    EXPECT_TRUE(NotesPlayed(from).empty());
    EXPECT_FALSE(trainer->playingTargetNotes);
    Run(0.1);
    EXPECT_EQ(Questions(), 2u);
}

TEST_F(AccuracyTrainingTest, PressesDuringThePauseChangeNothing) {
    Build();
    Enter(GameState::AccuracyTraining);
    Press(Target());
    const std::string other = WrongNote();
    const size_t from = log.lines.size();
    Press(other);
    // The target's key has been locked since the right answer, so the event is raised directly to
    // reach the trainer during the pause.
    GameEvents::notePressed.Invoke(Target());
    EXPECT_EQ(Since(from), (std::vector<std::string>{"notePressed " + other, "notePressed " + Target()}));
    EXPECT_EQ(trainer->correctNotes, 1);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, 1);
    // An ignored press gives no feedback either, so its key stays open.
    EXPECT_TRUE(Key(other).interactable());
    Run(0.3);
    EXPECT_EQ(Questions(), 2u);
}

TEST_F(AccuracyTrainingTest, ReplayDrawsANewInstrumentAndChangesNoScore) {
    Build();
    // Two instruments are enough to show that replays draw anew.
    for (auto& [instrument, enabled] : Settings::enabledInstruments)
        enabled = instrument == Instrument::Harp || instrument == Instrument::Piano;
    Enter(GameState::AccuracyTraining);
    const std::string note = trainer->targetNotes[0].name + trainer->targetNotes[0].octave;
    const size_t from = log.lines.size();
    // No Run is needed between replays, because a one-note playback ends within the call. If both
    // instruments were equally likely, twenty draws would miss one of them about twice in a
    // million runs.
    for (int i = 0; i < 20; ++i) GameEvents::replayTargetNoteButtonPressed.Invoke();

    EXPECT_EQ(log.With("playStarted", from).size(), 20u);
    const std::vector<std::string> instruments = InstrumentsPlayed(from);
    EXPECT_EQ(std::set<std::string>(instruments.begin(), instruments.end()), (std::set<std::string>{"Harp", "Piano"}));
    // The instrument may change, but the note and its octave are those of the question.
    for (const std::string& played : NotesPlayed(from)) EXPECT_EQ(played, note);
    EXPECT_TRUE(log.With("bar ", from).empty());
    EXPECT_EQ(trainer->totalNotes, 0);
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 0);

    // Accepted while an answer is handled; the button's event is ignored outside the mode.
    Press(Target());
    // The question is in its pause here, and the replay still plays: the twenty-first.
    GameEvents::replayTargetNoteButtonPressed.Invoke();
    EXPECT_EQ(log.With("playStarted", from).size(), 21u);
    Enter(GameState::Menu);
    GameEvents::replayTargetNoteButtonPressed.Invoke();
    EXPECT_EQ(log.With("playStarted", from).size(), 21u);
    // The state check belongs to the button's event. A direct call plays the last question's notes
    // even in the menu.
    trainer->ReplayTargetNotes();
    EXPECT_EQ(log.With("playStarted", from).size(), 22u);
}

TEST_F(AccuracyTrainingTest, ReplayNeverOverlapsAPlaybackUnderWay) {
    Build();
    Settings::numberOfTargetNotes = 2;
    Settings::timeBetweenTargetNotes = 1.0f;
    Enter(GameState::AccuracyTraining);
    // The second note is due at 1.0 s, so the first playback is still under way and this call is
    // dropped, not queued: one start, one end and two notes in all.
    trainer->ReplayTargetNotes();
    EXPECT_EQ(log.With("playStarted").size(), 1u);
    Run(1.05);
    EXPECT_EQ(NotesPlayed().size(), 2u);
    EXPECT_EQ(log.With("playEnded").size(), 1u);
}

// A replay started in the pause must not take the next question's playback from it.
TEST_F(AccuracyTrainingTest, ReplayDuringThePauseLeavesTheNextQuestionItsOwnPlayback) {
    Build();
    Settings::numberOfTargetNotes = 2;
    Settings::timeBetweenTargetNotes = 1.0f;
    Enter(GameState::AccuracyTraining);
    // Lets both notes of the first question finish, at 0 and 1.0 s, so the replay below is free to
    // start.
    Run(1.1);
    Press(WrongNote());
    trainer->ReplayTargetNotes();
    // The pause lasts 0.5 s, so the second question is set while the replay still waits for its
    // second note, due at 1.0 s.
    Run(0.6);
    ASSERT_EQ(Questions(), 2u);
    // Searches backwards for the latest question. base() of a reverse iterator points one past the
    // line found, so setIndex is the first line after the question was set.
    const auto set = std::find(log.lines.rbegin(), log.lines.rend(), "targetNotesSet 0").base();
    const size_t setIndex = static_cast<size_t>(set - log.lines.begin());
    // Long enough for the new question's second note, 1.0 s after its first, and for the replay's
    // leftover note if it had not been stopped.
    Run(1.5);
    const std::vector<std::string> expected = {trainer->targetNotes[0].name + trainer->targetNotes[0].octave,
                                               trainer->targetNotes[1].name + trainer->targetNotes[1].octave};
    EXPECT_EQ(NotesPlayed(setIndex), expected);
    // Exactly one start and one end: the replay neither blocks this playback nor adds its own
    // ending to it.
    EXPECT_EQ(log.With("playStarted", setIndex).size(), 1u);
    EXPECT_EQ(log.With("playEnded", setIndex).size(), 1u);
}

TEST_F(AccuracyTrainingTest, LeavingStopsEverythingAndEmptiesTheBarOnlyForTheMenu) {
    const struct {
        GameState next;
        bool clearsBar;
    } cases[] = {{GameState::Menu, true}, {GameState::Stats, false}, {GameState::AccuracySettings, false}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Build();
        Settings::numberOfTargetNotes = 3;
        Settings::timeBetweenTargetNotes = 1.0f;
        Enter(GameState::AccuracyTraining);
        const size_t from = log.lines.size();
        Enter(c.next);
        // With() gives the text after the prefix, so a bar that was emptied appears as one empty
        // string, and a bar left alone as no entry at all.
        const std::vector<std::string> cleared =
            c.clearsBar ? std::vector<std::string>{""} : std::vector<std::string>{};
        EXPECT_EQ(log.With("bar ", from), cleared) << static_cast<int>(c.next);
        EXPECT_EQ(log.With("fill ", from).size(), cleared.size()) << static_cast<int>(c.next);
        // The second and third notes were due 1 and 2 s after entry; 3 s takes the clock past
        // both.
        Run(3.0);
        EXPECT_TRUE(NotesPlayed(from).empty()) << static_cast<int>(c.next);
        EXPECT_EQ(Questions(), 1u);
    }
}

TEST_F(AccuracyTrainingTest, LeavingDuringThePauseAsksNoFurtherQuestion) {
    Build();
    Enter(GameState::AccuracyTraining);
    Press(Target());
    Enter(GameState::Stats);
    // Well past the 0.25 s pause, so a question still pending would have been set by now.
    Run(1.0);
    EXPECT_EQ(Questions(), 1u);
    // The targets outlive the visit, so the event carries a right answer; outside the mode it is
    // not judged, and the count stays at the one from before.
    GameEvents::notePressed.Invoke(Target());
    EXPECT_EQ(log.With("correct ").size(), 1u);
}

TEST_F(AccuracyTrainingTest, RequestingTheModeAgainRestartsIt) {
    Build();
    Enter(GameState::AccuracyTraining);
    Press(Target());
    const size_t from = log.lines.size();
    // Entered during the pause, with the old visit's next question still pending.
    Enter(GameState::AccuracyTraining);
    EXPECT_EQ(log.With("bar ", from), (std::vector<std::string>{"0/0 (0%)"}));
    Run(0.5);
    // 0.5 s outlasts the old pause. Two questions here would mean that the first visit's pause was
    // still running beside the new visit.
    EXPECT_EQ(log.With("targetNotesSet", from).size(), 1u);
}

TEST_F(AccuracyTrainingTest, NothingIsAskedWithoutAnEnabledNote) {
    Build();
    EnableOnly({});
    const size_t from = log.lines.size();
    Enter(GameState::AccuracyTraining);
    Run(0.5);
    // The score is still cleared, but no question text, targets or sound follow.
    EXPECT_EQ(Since(from), (std::vector<std::string>{Fill(0), "bar 0/0 (0%)"}));
}

}  // namespace
}  // namespace training
