// Accuracy training: questions of one or more notes, answered on the keyboard, with feedback and a running score.
#include "modes/AccuracyTraining.h"

#include <algorithm>

#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/SaturatingCounter.h"
#include "core/Stats.h"
#include "core/TrainingNotes.h"
#include "host/runtime/Clock.h"
#include "host/text/Localization.h"
#include "host/text/NumberFormat.h"
#include "host/runtime/Random.h"
#include "modes/ModeLifecycle.h"
#include "notes/AudioManager.h"

namespace {
using GameState = GameManager::GameState;

// Runs the question loop on routines: a question is drawn and played, key presses are judged
// against it, and a finished question leads to the next after a pause. Presses, replays and state
// changes arrive as game events; prompts, scores and key feedback leave the same way, beside the
// counters in Stats. Drawing, playback and judging share targetNotes, and isValidating shuts out
// presses from an accepted press until its answer is dealt with. Leaving the state stops the
// routines, so flags that a routine would have cleared itself must be reset by hand.
bool InMode() { return ModeLifecycle::InMode(GameState::AccuracyTraining); }
}  // namespace

AccuracyTraining::AccuracyTraining() {
    Listen(GameEvents::gameStateChanged, &AccuracyTraining::OnGameStateChanged);
    Listen(GameEvents::tutorialEnded, &AccuracyTraining::OnTutorialEnded);
    Listen(GameEvents::notePressed, &AccuracyTraining::NotePressed);
    Listen(GameEvents::replayTargetNoteButtonPressed, &AccuracyTraining::OnReplayTargetNoteButtonPressed);
    Listen(GameEvents::message_practiseLevel, &AccuracyTraining::OnPractiseLevel);
    Listen(GameEvents::helpButtonPressed, &AccuracyTraining::OnHelpButtonPressed);
}

void AccuracyTraining::Awake() { Claim(this); }

void AccuracyTraining::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    // The old visit's routines stop before anything new can start. Practice ends only when the new
    // state is a different one.
    if (args.previousState == GameState::AccuracyTraining) StopTraining();
    if (args.newState != GameState::AccuracyTraining) {
        // A level's practice lasts one visit.
        if (args.previousState == GameState::AccuracyTraining) TrainingNotes::EndPractice();
        return;
    }
    if (!ModeLifecycle::ShowTutorialOnce(PlayerProfile::firstTimeAccuracyTraining)) StartMode();
}

void AccuracyTraining::OnTutorialEnded(GameState mode) {
    if (!ModeLifecycle::OwnTutorialEnded(mode, GameState::AccuracyTraining)) return;
    // The flag tells the two tutorials apart: one opened by the help button keeps the score and
    // the question, while the one on first entry leads to a fresh start.
    if (waitingForHelp)
        Resume();
    else
        StartMode();
}

// Asked just before the mode is entered, so that its first question is already of these notes.
void AccuracyTraining::OnPractiseLevel(const GameEvents::PractiseArgs& args) {
    TrainingNotes::Practise(args.level, args.notes);
}

// The tutorial covers the mode: nothing plays or moves on beneath it until it ends.
void AccuracyTraining::OnHelpButtonPressed() {
    if (!InMode()) return;
    StopAllRoutines();
    // The stopped playback can no longer clear this flag itself, and while it stays set
    // PlayTargetNotes turns down every request.
    playingTargetNotes = false;
    // isValidating is left as it was, because Resume reads from it whether the question was still
    // open.
    waitingForHelp = true;
}

// An answered question goes on to the next, as the pause after it would have; one still open is
// played again, with the keys already answered as they were.
void AccuracyTraining::Resume() {
    waitingForHelp = false;
    if (targetNotes.empty()) return;
    if (!isValidating) {
        PlayTargetNotes();
        return;
    }
    StartRoutine(SetAndPlayTargetNotes());
    isValidating = false;
}

void AccuracyTraining::StartMode() {
    playingTargetNotes = false;
    waitingForHelp = false;
    correctNotes = 0;
    totalNotes = 0;
    isValidating = false;
    // The count caps the question size below: 12 notes in play and a setting of 3 give min(11, 3)
    // = 3, 2 notes and a setting of 5 give 1, and a single note gives max(1, 0) = 1.
    const int enabledNotes = static_cast<int>(TrainingNotes::Names().size());
    // A question never holds every enabled note; a stored setting below one still asks one note.
    numberOfTargetNotes = std::max(1, std::min(enabledNotes - 1, Settings::numberOfTargetNotes));
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    GameEvents::message_setProgressBarText.Invoke("0/0 (0%)");
    // A preference file with every note switched off leaves nothing to ask.
    if (enabledNotes == 0) return;
    StartRoutine(SetAndPlayTargetNotes());
}

void AccuracyTraining::StopTraining() {
    StopAllRoutines();
    waitingForHelp = false;
    // On the way to any other state the bar keeps its last fill and text.
    if (GameManager::instance->gameState != GameState::Menu) return;
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    GameEvents::message_setProgressBarText.Invoke("");
}

kv::Routine AccuracyTraining::SetAndPlayTargetNotes() {
    // A replay started during the pause would otherwise go on over the new notes and keep the new
    // question's own playback out.
    StopPlayTargetNotes();
    // The list must be empty before the draw, since CheckNote turns down names already in it.
    targetNotes.clear();
    correctTargetNotes = 0;
    GameEvents::message_setTargetNoteText.Invoke(
        kv::Localization::Get(numberOfTargetNotes > 1 ? "MODE.QUESTION.MULTIPLE_NOTES" : "MODE.QUESTION.SINGLE_NOTE"));
    GameEvents::targetNotesSet.Invoke(targetNotes);
    for (int i = 0; i < numberOfTargetNotes; ++i) {
        targetNote = CheckNote();
        targetOctave = CheckOctave();
        // Each note joins the list before the next is drawn, which keeps a question free of
        // repeated names.
        targetNotes.push_back(Note{targetNote, targetOctave});
    }
    PlayTargetNotes();
    co_await kv::NextFrame{};
}

// Draws again until the name is new to the question. This ends only if a free name exists, which
// the cap in StartMode provides: with 3 notes in play at most 2 are asked, so the second draw
// still has 2 free names.
std::string AccuracyTraining::CheckNote() {
    const std::vector<std::string> names = TrainingNotes::Names();
    while (true) {
        const std::string& name = names[kv::Random::Range(0, static_cast<int>(names.size()))];
        if (!IsAnswer(name)) return name;
    }
}

// Whatever is not "5" gives "5", so the empty start value does too. The octave carries over
// between questions: after three notes at 5, 4, 5 the next question begins at 4.
std::string AccuracyTraining::CheckOctave() { return targetOctave == "5" ? "4" : "5"; }

Instrument AccuracyTraining::CheckInstrument() { return AudioManager::instance->GetRandomInstrument(); }

void AccuracyTraining::PlayTargetNotes() {
    if (playingTargetNotes) return;
    // Set before the routine starts, because a one-note playback has no wait in it and clears the
    // flag on its way through.
    playingTargetNotes = true;
    playTargetNotesCoroutine = StartRoutine(PlayTargetNotes_Coroutine());
}

void AccuracyTraining::StopPlayTargetNotes() {
    playingTargetNotes = false;
    if (playTargetNotesCoroutine) StopRoutine(playTargetNotesCoroutine);
}

kv::Routine AccuracyTraining::PlayTargetNotes_Coroutine() {
    GameEvents::playTargetNotesStarted.Invoke();
    // A replay sets this again, so the answer time counts from the latest playback, not the first.
    playbackStartTime = kv::Clock::time();
    // Drawn for each playback, so a replay may sound on another instrument.
    targetInstrument = CheckInstrument();
    for (size_t i = 0; i < targetNotes.size(); ++i) {
        AudioManager::instance->PlayNoteByName(targetInstrument, targetNotes[i].name + targetNotes[i].octave);
        // Pauses fall between notes only: three notes have two pauses, and one note has none.
        if (static_cast<int>(i) < numberOfTargetNotes - 1) co_await kv::WaitSeconds{Settings::timeBetweenTargetNotes};
    }
    // Cleared before the event, so a listener that asks for a replay in response is not turned
    // down.
    playingTargetNotes = false;
    GameEvents::playTargetNotesEnded.Invoke();
}

void AccuracyTraining::ReplayTargetNotes() { PlayTargetNotes(); }

void AccuracyTraining::OnReplayTargetNoteButtonPressed() {
    if (InMode()) PlayTargetNotes();
}

void AccuracyTraining::NotePressed(const std::string& note) {
    // Before the first question of a visit there is nothing to answer.
    if (!InMode() || isValidating || targetNotes.empty()) return;
    // Set before the routine starts, so a second press in the same frame is ignored.
    isValidating = true;
    StartRoutine(ValidateNote(note));
}

// The name is taken by value because a routine can outlive the string its caller passed.
kv::Routine AccuracyTraining::ValidateNote(std::string note) {
    const bool right = IsAnswer(note);
    const auto asked =
        std::find_if(targetNotes.begin(), targetNotes.end(), [&](const Note& n) { return n.name == note; });
    // A wrong press matches no asked note, so the first note drawn stands in as the one asked. A
    // playback started at 10.0 and answered at 12.5 reports 2.5 seconds.
    GameEvents::answerGiven.Invoke({GameState::AccuracyTraining, right ? *asked : targetNotes.front(), targetInstrument,
                                    note, right, static_cast<float>(kv::Clock::time() - playbackStartTime)});
    CountAnswer();
    if (right) {
        feedbackMessage = kv::Localization::Get("MODE.MESSAGE.CORRECT");
        SaturatingIncrement(correctTargetNotes);
        if (numberOfTargetNotes > 1)
            feedbackMessage += " " + std::to_string(correctTargetNotes) + "/" + std::to_string(numberOfTargetNotes);
        AudioManager& audio = *AudioManager::instance;
        audio.Play(Settings::playCorrectSound ? audio.correctSound : audio.neutralSound);
        SaturatingIncrement(correctNotes);
        SaturatingIncrement(Stats::accuracyTraining_correctNotes);
        SaturatingIncrement(Stats::currentSession_accuracyTraining_correctNotes);
        GameEvents::correctNotePressed.Invoke(note);
    } else {
        feedbackMessage = IncorrectMessage();
        GameEvents::incorrectNotePressed.Invoke(GameEvents::IncorrectNoteArgs{note, targetNotes});
        // Only a one-note question is replayed here: StopPlayTargetNotes below would cut a longer
        // playback at its first pause.
        if (Settings::repeatNoteOnIncorrect && numberOfTargetNotes == 1)
            PlayTargetNotes();
        else
            AudioManager::instance->Play(AudioManager::instance->incorrectSound);
    }
    GameEvents::message_setTargetNoteText.Invoke(feedbackMessage);
    SendScore();
    Stats::SetAccuracyTrainingPercentage();

    // A right answer with notes still to find opens the keys again and leaves the question as it
    // is. A wrong answer ends the question however many notes were found.
    if (right && correctTargetNotes < numberOfTargetNotes) {
        isValidating = false;
        co_return;
    }
    StopPlayTargetNotes();
    GameEvents::questionEnded.Invoke();
    // Presses stay shut out during this pause. With a base of 1 second and 2 notes it lasts 1 + 2
    // * 0.25 = 1.5 seconds.
    co_await kv::WaitSeconds{interNoteDelay + numberOfTargetNotes * 0.25f};
    StartRoutine(SetAndPlayTargetNotes());
    isValidating = false;
}

void AccuracyTraining::CountAnswer() {
    SaturatingIncrement(totalNotes);
    SaturatingIncrement(Stats::accuracyTraining_totalNotes);
    SaturatingIncrement(Stats::currentSession_accuracyTraining_totalNotes);
}

// Scores single answers, not questions: four notes with three found and then a miss give a fill of
// 0.75 and "3/4 (75%)". Before any answer the fill is 0, which avoids dividing by zero.
void AccuracyTraining::SendScore() {
    const float fill = totalNotes > 0 ? static_cast<float>(correctNotes) / static_cast<float>(totalNotes) : 0.0f;
    GameEvents::message_setProgressBarFillAmount.Invoke(fill);
    GameEvents::message_setProgressBarText.Invoke(std::to_string(correctNotes) + "/" + std::to_string(totalNotes) +
                                                  " (" + kv::NumberFormat::Format(fill * 100.0f, "0") + "%)");
}

// Compares pitch names alone; the octave plays no part in an answer.
bool AccuracyTraining::IsAnswer(const std::string& note) const {
    return std::any_of(targetNotes.begin(), targetNotes.end(), [&](const Note& n) { return n.name == note; });
}

// The sentence that names the notes ends with a full stop.
std::string AccuracyTraining::IncorrectMessage() const {
    if (numberOfTargetNotes <= 1)
        return kv::Localization::Get("ACCURACY_TRAINING.MESSAGE.INCORRECT_SINGLE_NOTE") + " " +
               targetNotes.front().name + ".";
    std::string list;
    for (const Note& n : targetNotes) list += (list.empty() ? "" : ", ") + n.name;
    return kv::Localization::Get("ACCURACY_TRAINING.MESSAGE.INCORRECT_MULTIPLE_NOTES") + " " + list + ".";
}
