// Daily training: a guided path of pitches, each trial answered within a response window.
#include "modes/DailyTraining.h"

#include <algorithm>
#include <cmath>

#include "core/CalendarDay.h"
#include "core/GuidedTrialChooser.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "host/AnswerQuery.h"
#include "host/Platform.h"
#include "host/runtime/Clock.h"
#include "host/runtime/Element.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/runtime/Random.h"
#include "host/text/Localization.h"
#include "modes/ModeLifecycle.h"
#include "notes/AudioManager.h"

namespace {
using GameState = GameManager::GameState;
using kv::Localization;

// Runs a timed session of single-note trials. StartMode loads the stored path and recent figures,
// NextTrial picks and plays a pitch, and ValidateNote judges the press, stores the path and leads
// on to the next trial or the summary. The path decides which pitches are open and how long the
// window is; the figures steer the choice of pitch. trialOpen marks the time in which a press
// counts and the ring runs, so it must be false whenever no trial is waiting for an answer.
bool InMode() { return ModeLifecycle::InMode(GameState::DailyTraining); }

// The answers the trial choice starts from: those of the last 30 days.
constexpr int64_t kFiguresSpanMs = 30LL * 24 * 60 * 60 * 1000;
// A pause longer than this between two answers counts as this much practice.
constexpr double kMostCountedPause = 30;  // in seconds
// The draw of the trial choice, as a whole number below this.
constexpr int kDrawSteps = 1 << 20;
// The octaves a trial plays in.
constexpr int kLowestOctave = 4;
// Included in the range, hence the + 1 where the octave is drawn: Range(4, 6) gives 4 or 5.
constexpr int kHighestOctave = 5;

// Negative times become 0; 1.234 seconds becomes 1234.
int RoundMs(double seconds) { return static_cast<int>(std::lround(std::max(0.0, seconds) * 1000.0)); }
}  // namespace

DailyTraining::DailyTraining() {
    Listen(GameEvents::gameStateChanged, &DailyTraining::OnGameStateChanged);
    Listen(GameEvents::tutorialEnded, &DailyTraining::OnTutorialEnded);
    Listen(GameEvents::notePressed, &DailyTraining::NotePressed);
    Listen(GameEvents::replayTargetNoteButtonPressed, &DailyTraining::OnReplayTargetNoteButtonPressed);
    Listen(GameEvents::helpButtonPressed, &DailyTraining::OnHelpButtonPressed);
}

void DailyTraining::Awake() { Claim(this); }

void DailyTraining::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.previousState == GameState::DailyTraining) StopTraining();
    if (args.newState != GameState::DailyTraining) return;
    if (!ModeLifecycle::ShowTutorialOnce(PlayerProfile::firstTimeDailyTraining)) StartMode();
}

void DailyTraining::OnTutorialEnded(GameState mode) {
    if (!ModeLifecycle::OwnTutorialEnded(mode, GameState::DailyTraining)) return;
    // Reads and clears the flag in one step, so the next tutorial's end is not taken for a return
    // from help.
    const bool resuming = std::exchange(waitingForHelp, false);
    if (!resuming) return StartMode();
    // The trial the help button cut short is not counted; a new one starts, unless the session is over.
    if (!summary || !summary->activeSelf()) StartRoutine(NextTrial());
}

// The tutorial covers the mode: nothing plays or runs on beneath it until it ends.
void DailyTraining::OnHelpButtonPressed() {
    if (!InMode()) return;
    StopAllRoutines();
    // The ring stops and presses are ignored. The open trial never reaches ValidateNote, so
    // neither the path nor the figures learn of it.
    trialOpen = false;
    isValidating = false;
    waitingForHelp = true;
    ShowRing(false);
}

void DailyTraining::StartMode() {
    StopAllRoutines();
    auto& history = kv::Platform::History();
    // Loaded before the session is made, because DailySession notes the path's window as its
    // starting value.
    path = GuidedPath::FromStored(history.PathState());
    kv::AnswerQuery recent;
    recent.sinceMs = CalendarDay::NowMs() - kFiguresSpanMs;
    figures = GuidedFigures::FromSummary(history.Summarize(recent));
    session = DailySession(path);
    lastAsked_.clear();
    trialOpen = false;
    isValidating = false;
    waitingForHelp = false;
    sessionStartTime_ = kv::Clock::time();
    // The first answer's practice time therefore counts from the start of the session.
    countedUntil_ = sessionStartTime_;
    ShowSummary(false);
    if (pitchesText) pitchesText->SetText(Localization::Get("DAILY.PITCHES", DailySession::SetNames(path)));
    // Needs sessionStartTime_ from above, since the elapsed time is worked out from it.
    SendProgress();
    StartRoutine(NextTrial());
}

void DailyTraining::StopTraining() {
    StopAllRoutines();
    trialOpen = false;
    isValidating = false;
    waitingForHelp = false;
    ShowRing(false);
    if (GameManager::instance->gameState != GameState::Menu) return;
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    GameEvents::message_setProgressBarText.Invoke("");
}

// Draws the time left in the open trial. With a 4000 ms window, 1000 ms elapsed fills 0.75 of the
// ring and the text counts 3.0 seconds. Exactly 4000 ms is not yet late; past it the ring turns
// full in the late colour.
void DailyTraining::Update() {
    if (!trialOpen || !ring) return;
    const int windowMs = path.windowMs;
    const int elapsedMs = RoundMs(kv::Clock::time() - trialStartTime_);
    const bool late = elapsedMs > windowMs;
    ring->SetFillAmount(late ? 1.0f : 1.0f - static_cast<float>(elapsedMs) / static_cast<float>(windowMs));
    ring->SetColor(late ? lateColor : ringColor);
    if (ringText)
        ringText->SetText(late ? Localization::Get("DAILY.RING.LATE") : DailySession::Seconds(windowMs - elapsedMs));
}

kv::Routine DailyTraining::NextTrial() {
    trialOpen = false;
    isValidating = false;
    OpenSetKeys();
    // Gives a fraction from 0 up to but not including 1: a draw of 524288 out of 1048576 is 0.5.
    const double draw = kv::Random::Range(0, kDrawSteps) / static_cast<double>(kDrawSteps);
    targetPitch = GuidedTrialChooser::Choose(figures, path.set, lastAsked_, draw);
    lastAsked_.push_back(targetPitch);
    // Drops the oldest entry, so the chooser sees no more than the latest kMostInARow pitches.
    if (lastAsked_.size() > GuidedTrialChooser::kMostInARow) lastAsked_.erase(lastAsked_.begin());
    target =
        Note{GuidedPath::NameOf(targetPitch), std::to_string(kv::Random::Range(kLowestOctave, kHighestOctave + 1))};
    targetInstrument = AudioManager::instance->GetRandomInstrument();
    GameEvents::message_setTargetNoteText.Invoke(Localization::Get("MODE.QUESTION.SINGLE_NOTE"));
    PlayTarget();
    // Set before trialOpen, so Update never measures a new trial against the previous one's start.
    trialStartTime_ = kv::Clock::time();
    trialOpen = true;
    ShowRing(true);
    // Draws the ring at once, so that it does not appear with the last trial's fill.
    Update();
    co_await kv::NextFrame{};
}

void DailyTraining::PlayTarget() {
    GameEvents::playTargetNotesStarted.Invoke();
    AudioManager::instance->PlayNoteByName(targetInstrument, target.name + target.octave);
    GameEvents::playTargetNotesEnded.Invoke();
}

// Sent at the start of every trial, which also clears the colours left by the last answer.
void DailyTraining::OpenSetKeys() {
    std::vector<std::string> names;
    for (const int pitch : path.set) names.push_back(GuidedPath::NameOf(pitch));
    GameEvents::message_openDailyKeys.Invoke(names);
}

// The window keeps running over a replay: it counts from the trial's first playback.
void DailyTraining::OnReplayTargetNoteButtonPressed() {
    if (InMode() && trialOpen && !isValidating) PlayTarget();
}

void DailyTraining::NotePressed(const std::string& note) {
    if (!InMode() || !trialOpen || isValidating) return;
    isValidating = true;
    StartRoutine(ValidateNote(note));
}

kv::Routine DailyTraining::ValidateNote(std::string note) {
    // Taken before any other work, so that judging, history and feedback all use the same time.
    const int responseMs = RoundMs(kv::Clock::time() - trialStartTime_);
    trialOpen = false;
    const bool right = note == target.name;
    // Copied before path.Answer, so the feedback names the window this trial ran under even if the
    // answer changes it.
    const int windowMs = path.windowMs;
    const GuidedPath::Outcome outcome = path.Answer(targetPitch, right, responseMs);
    // Takes the pitch pressed as well as the one asked, and keeps the figures current for the next
    // choice without reading the history again.
    figures.Add(targetPitch, GuidedPath::IndexOf(note), responseMs);
    GameEvents::answerGiven.Invoke(
        {GameState::DailyTraining, target, targetInstrument, note, right, static_cast<float>(responseMs) / 1000.0f});
    session.Add(outcome, responseMs);
    // Must come before the path is stored, or this answer's practice time would be missing from
    // the saved state.
    CountPractice();
    kv::Platform::History().StorePathState(path.Serialize());
    ShowFeedback(note, right, outcome, responseMs, windowMs);
    SendProgress();
    GameEvents::questionEnded.Invoke();
    co_await kv::WaitSeconds{interTrialDelay + (outcome.late ? lateReadingDelay : 0.0f)};
    // Comes before the check for the session's end, so a pitch that joins on the last answer is
    // still introduced.
    if (outcome.joined >= 0) co_await Introduce(outcome.joined);
    // Checked only between trials, so running out of time never cuts off an open one.
    if (SessionOver()) {
        ShowSummary(true);
        co_return;
    }
    StartRoutine(NextTrial());
}

void DailyTraining::ShowFeedback(const std::string& note, bool right, const GuidedPath::Outcome& outcome,
                                 int responseMs, int windowMs) {
    AudioManager& audio = *AudioManager::instance;
    std::string message;
    if (right) {
        message = outcome.late ? Localization::Get("DAILY.MESSAGE.LATE", DailySession::Seconds(responseMs),
                                                   DailySession::Seconds(windowMs))
                               : Localization::Get("MODE.MESSAGE.CORRECT");
        // A late answer, right or not, earns no reward sound.
        audio.Play(Settings::playCorrectSound && !outcome.late ? audio.correctSound : audio.neutralSound);
        GameEvents::correctNotePressed.Invoke(note);
    } else {
        message = Localization::Get("ACCURACY_TRAINING.MESSAGE.INCORRECT_SINGLE_NOTE") + " " + target.name + ".";
        targetNotes_ = {target};
        GameEvents::incorrectNotePressed.Invoke(GameEvents::IncorrectNoteArgs{note, targetNotes_});
        audio.Play(audio.incorrectSound);
    }
    GameEvents::message_setTargetNoteText.Invoke(message);
}

// The keys and the list of pitches are both rebuilt from path.set as path.Answer left it. The new
// pitch then sounds in the lowest octave, and the caller waits until the introduction is over.
kv::Routine DailyTraining::Introduce(int pitch) {
    ShowRing(false);
    const std::string& name = GuidedPath::NameOf(pitch);
    GameEvents::message_setTargetNoteText.Invoke(Localization::Get("DAILY.NEW_PITCH", name));
    OpenSetKeys();
    if (pitchesText) pitchesText->SetText(Localization::Get("DAILY.PITCHES", DailySession::SetNames(path)));
    AudioManager::instance->PlayNoteByName(AudioManager::instance->GetRandomInstrument(),
                                           name + std::to_string(kLowestOctave));
    co_await kv::WaitSeconds{introductionSeconds};
}

// Adds the time since the last counted answer, up to the limit: a gap of 12 seconds adds 12000 ms,
// one of 95 seconds adds 30000. countedUntil_ moves to now either way, so the excess is not made
// up later.
void DailyTraining::CountPractice() {
    const double now = kv::Clock::time();
    const double counted = std::min(now - countedUntil_, kMostCountedPause);
    countedUntil_ = now;
    path.Practised(CalendarDay::Local(CalendarDay::NowMs()), RoundMs(counted));
}

// Shows time spent, not answers: 3.9 minutes of 10 fill 0.39 and show 3 whole minutes. Both
// figures stop at the session length, though the last trial may run past it.
void DailyTraining::SendProgress() {
    const double minutes = Settings::dailySessionMinutes;
    const double elapsed = (kv::Clock::time() - sessionStartTime_) / 60.0;
    GameEvents::message_setProgressBarFillAmount.Invoke(static_cast<float>(std::clamp(elapsed / minutes, 0.0, 1.0)));
    GameEvents::message_setProgressBarText.Invoke(
        Localization::Get("DAILY.PROGRESS", static_cast<int>(std::min(elapsed, minutes)), Settings::dailySessionMinutes,
                          DailySession::Seconds(path.windowMs)));
}

void DailyTraining::ShowRing(bool shown) {
    if (ring) ring->SetActive(shown);
    if (ringText) ringText->SetActive(shown);
}

bool DailyTraining::SessionOver() const {
    // A setting of 10 minutes ends the session from 600 seconds on, counted from StartMode;
    // returning from help does not restart the count.
    return kv::Clock::time() - sessionStartTime_ >= Settings::dailySessionMinutes * 60.0;
}

void DailyTraining::ShowSummary(bool shown) {
    if (shown) {
        ShowRing(false);
        if (summaryText) summaryText->SetText(session.Summary(path));
    }
    // The trial's elements and the summary are shown in turn, never together. OnTutorialEnded
    // reads the summary's active state to tell whether the session is over.
    for (kv::Element* element : trialElements) element->SetActive(!shown);
    if (summary) summary->SetActive(shown);
}
