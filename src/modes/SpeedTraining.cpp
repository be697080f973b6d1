// Speed training: for each natural note, a stream of twelve notes in which the player taps the target.
#include "modes/SpeedTraining.h"

#include <algorithm>

#include "core/PlayerProfile.h"
#include "core/SaturatingCounter.h"
#include "core/Sensitivity.h"
#include "host/runtime/Clock.h"
#include "host/runtime/Input.h"
#include "host/runtime/Key.h"
#include "host/text/Localization.h"
#include "host/text/NumberFormat.h"
#include "host/runtime/Runtime.h"
#include "modes/ModeLifecycle.h"
#include "notes/AudioManager.h"

namespace {
using GameState = GameManager::GameState;

constexpr const char* kCorrectMark = "<color=#00ff0066>";
constexpr const char* kIncorrectMark = "<color=#ff000066>";
constexpr const char* kMissedMark = "<color=#ffa00066>";  // a target let pass, amber
constexpr const char* kCloseMark = "</color>";
// The past notes say each verdict by a sign too, so that it reads without its colour.
constexpr const char* kHitSign = "\u2713";     // a check mark
constexpr const char* kWrongSign = "\u2717";   // a ballot x
constexpr const char* kMissedSign = "\u2013";  // a dash: nothing caught
// The octave every note of the mode sounds in.
constexpr const char* kOctave = "4";
// After a tap the stream looks at the clock only this often, in seconds.
constexpr float kLagAfterTap = 0.5f;
// How much longer than the others the twelfth note may be tapped, in seconds, before its run ends.
constexpr float kPauseAfterStream = 1.0f;

bool InMode() { return ModeLifecycle::InMode(GameState::SpeedTraining); }

void SetText(kv::Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::string TextOf(const kv::Label* label) { return label ? label->text() : std::string(); }
}  // namespace

SpeedTraining::SpeedTraining() {
    Listen(GameEvents::gameStateChanged, &SpeedTraining::OnGameStateChanged);
    Listen(GameEvents::tutorialEnded, &SpeedTraining::OnTutorialEnded);
    Listen(GameEvents::helpButtonPressed, &SpeedTraining::OnHelpButtonPressed);
}

void SpeedTraining::Awake() { Claim(this); }

void SpeedTraining::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.previousState == GameState::SpeedTraining) StopTraining();
    if (args.newState != GameState::SpeedTraining) return;
    if (!ModeLifecycle::ShowTutorialOnce(PlayerProfile::firstTimeSpeedTraining)) StartMode();
}

void SpeedTraining::OnTutorialEnded(GameState state) {
    if (!ModeLifecycle::OwnTutorialEnded(state, GameState::SpeedTraining)) return;
    if (waitingForHelp)
        Resume();
    else
        StartMode();
}

// The tutorial covers the stream: it stops, and no tap counts until the tutorial ends.
void SpeedTraining::OnHelpButtonPressed() {
    if (!InMode()) return;
    StopAllRoutines();
    playedNote.clear();
    waitingForHelp = true;
}

// A stream is timed from its announcement, so the target that was asked is announced again and
// its stream played anew; the targets before it stay done.
void SpeedTraining::Resume() {
    waitingForHelp = false;
    screenTapped = false;
    SetText(futureNotes, "");
    StartRoutine(PlayTargetNote());
}

void SpeedTraining::StartMode() {
    currentTargetNoteIndex = 0;
    waitingForHelp = false;
    screenTapped = false;
    playedNote.clear();
    ShowSummary(false);
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    GameEvents::message_setProgressBarText.Invoke("");
    SetText(pastNotes, "");
    SetText(currentNote, "");
    SetText(futureNotes, "");
    StartRoutine(PlayTargetNote());
}

void SpeedTraining::StopTraining() {
    StopAllRoutines();
    waitingForHelp = false;
    if (GameManager::instance->gameState != GameState::Menu) return;
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    GameEvents::message_setProgressBarText.Invoke("");
}

void SpeedTraining::Update() {
    if (InMode() && TappedThisFrame()) ScreenTapped();
}

bool SpeedTraining::TappedThisFrame() const {
    // Touches are seen even while input rests after a change of screen; a tap then is a ghost.
    if (!kv::Runtime::Current().input().InputGateOpen()) return false;
    // A keyboard player taps with the space bar or Enter instead of aiming the pointer, where a
    // touch would tap: not while a tutorial or a popup covers the free area.
    if (kv::Input::GetKeyDown(kv::Key::Space) || kv::Input::GetKeyDown(kv::Key::Enter)) return FreeAreaUncovered();
    if (kv::Input::touchCount() > 0)
        return kv::Input::GetTouch(0).phase == kv::Touch::Phase::Began && !kv::Input::IsPointerOverUI(0);
    return kv::Input::GetMouseButtonDown(0) && !kv::Input::IsPointerOverUI();
}

bool SpeedTraining::FreeAreaUncovered() const {
    return currentNote && !kv::Runtime::Current().HitTest(currentNote->WorldRect().Center());
}

void SpeedTraining::ScreenTapped() {
    if (screenTapped || playedNote.empty()) return;
    screenTapped = true;
    SaturatingIncrement(Stats::speedTraining_totalTaps);
    SaturatingIncrement(Stats::currentSession_speedTraining_totalTaps);
    CheckIfCorrectNote();
}

void SpeedTraining::CheckIfCorrectNote() {
    AudioManager& audio = *AudioManager::instance;
    const bool right = playedNote == Target();
    GameEvents::answerGiven.Invoke({GameState::SpeedTraining, Note{playedNote, kOctave}, playedInstrument, "", right,
                                    static_cast<float>(kv::Clock::time() - playedNoteTime)});
    if (right) {
        SaturatingIncrement(Stats::speedTraining_correctTaps);
        SaturatingIncrement(Stats::currentSession_speedTraining_correctTaps);
        const auto responseTime = static_cast<float>(kv::Clock::time() - playedNoteTime);
        Stats::SetResponseTimeAverage(responseTime);
        runHitSeconds += responseTime;
        GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("MODE.MESSAGE.CORRECT") + " " +
                                                     kv::NumberFormat::Format(responseTime, "0.00") + "s");
    } else {
        GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("MODE.MESSAGE.INCORRECT"));
    }
    SetText(currentNote, (right ? kCorrectMark : kIncorrectMark) + playedNote + kCloseMark);
    audio.Play(right ? audio.correctSound : audio.incorrectSound);
}

void SpeedTraining::CloseTrial() {
    const bool isTarget = playedNote == Target();
    SaturatingIncrement(isTarget ? (screenTapped ? run.hits : run.misses)
                                 : (screenTapped ? run.falseAlarms : run.correctRejections));
    SetText(pastNotes, TextOf(pastNotes) + PastNoteEntry(isTarget) + "  ");
}

std::string SpeedTraining::PastNoteEntry(bool isTarget) const {
    if (screenTapped && isTarget) return kCorrectMark + playedNote + kHitSign + kCloseMark;
    if (screenTapped) return kIncorrectMark + playedNote + kWrongSign + kCloseMark;
    if (isTarget) return kMissedMark + playedNote + kMissedSign + kCloseMark;
    return playedNote;
}

void SpeedTraining::EndRun() {
    playedNote.clear();
    SetText(currentNote, "");
    GameEvents::message_setTargetNoteText.Invoke("");
    const Sensitivity sensitivity = Sensitivity::Of(run.hits, run.misses, run.falseAlarms, run.correctRejections);
    run.dPrime = sensitivity.dPrime;
    Stats::speedTrainingRuns[Target()] = run;
    // A figure the run cannot give (no hit to time, no kind of trial missing) shows as a dash.
    const auto figure = [](bool known, float value, const char* format, const char* unit) {
        return known ? kv::NumberFormat::Format(value, format) + unit : std::string("\u2013");
    };
    const float meanHitTime = runHitSeconds / static_cast<float>(std::max(run.hits, 1));
    SetText(summaryText,
            kv::Localization::Get("SPEED_TRAINING.SUMMARY", Target(), run.hits, run.hits + run.misses, run.misses,
                                  run.falseAlarms, figure(run.hits > 0, meanHitTime, "0.00", " s"),
                                  figure(sensitivity.known, sensitivity.dPrime, "0.0", ""),
                                  figure(sensitivity.known, sensitivity.bias, "0.0", "")));
    ShowSummary(true);
}

void SpeedTraining::ShowSummary(bool shown) const {
    if (summary) summary->SetActive(shown);
}

void SpeedTraining::PlayStreamNote(const std::string& note) {
    playedNote = note;
    playedNoteTime = kv::Clock::time();
    AudioManager& audio = *AudioManager::instance;
    playedInstrument = audio.GetRandomInstrument();
    audio.PlayNoteByName(playedInstrument, note + kOctave);
}

std::vector<std::string> SpeedTraining::CreateNoteStream(const std::string& targetNote) {
    std::vector<std::string> stream(kTargetRepeats, targetNote);
    const int choices = static_cast<int>(targetNotes.size());
    while (static_cast<int>(stream.size()) < kStreamLength)
        stream.push_back(targetNotes[static_cast<size_t>(kv::Random::Range(0, choices))]);
    std::vector<std::string> copy = stream;
    return ShuffleList(copy);
}

void SpeedTraining::SendProgressText(int notesStarted) const {
    GameEvents::message_setProgressBarText.Invoke(Target() + " - " + kv::Localization::Get("MODE.TRAINING_PROGRESS") +
                                                  " " + std::to_string(notesStarted) + "/" +
                                                  std::to_string(kStreamLength));
}

kv::Routine SpeedTraining::PlayTargetNote() {
    playedNote.clear();
    run = {};
    runHitSeconds = 0;
    SetText(pastNotes, "");
    AudioManager::instance->PlayNoteByName(Instrument::Voice, Target() + kOctave);
    SendProgressText(0);
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("SPEED_TRAINING.MESSAGE.INSTRUCTION"));
    SetText(currentNote, Target());
    StartRoutine(FillFutureNotesOverTime(afterTargetNoteDelay));
    co_await kv::WaitSeconds{afterTargetNoteDelay};
    StartRoutine(PlayNoteStream());
}

kv::Routine SpeedTraining::FillFutureNotesOverTime(float time) {
    for (int i = 0; i < kStreamLength; ++i) {
        SetText(futureNotes, TextOf(futureNotes) + "?");
        co_await kv::WaitSeconds{time / kStreamLength};
    }
}

kv::Routine SpeedTraining::PlayNoteStream() {
    const std::vector<std::string> stream = CreateNoteStream(Target());
    for (int i = 0; i < kStreamLength; ++i) {
        SetText(currentNote, "?");
        GameEvents::message_setTargetNoteText.Invoke("");
        const std::string future = TextOf(futureNotes);
        SetText(futureNotes, future.empty() ? future : future.substr(1));
        PlayStreamNote(stream[static_cast<size_t>(i)]);
        GameEvents::message_setProgressBarFillAmount.Invoke(static_cast<float>(i + 1) / kStreamLength);
        SendProgressText(i + 1);
        screenTapped = false;
        // The last note may still be tapped in the pause after it.
        const double nextNoteTime =
            playedNoteTime + interNoteInterval + (i + 1 == kStreamLength ? kPauseAfterStream : 0);
        while (kv::Clock::time() < nextNoteTime) {
            if (screenTapped) co_await kv::WaitSeconds{kLagAfterTap};
            co_await kv::EndOfFrame{};
        }
        CloseTrial();
    }
    EndRun();
    co_await kv::WaitSeconds{summaryTime};
    ShowSummary(false);
    if (currentTargetNoteIndex < static_cast<int>(targetNotes.size()) - 1) {
        ++currentTargetNoteIndex;
        StartRoutine(PlayTargetNote());
    } else {
        GameManager::instance->StartMode(GameState::Menu);
    }
}
