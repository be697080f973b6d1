// Speed training: for each natural note, a stream of twelve notes in which the player taps the target.
#include "modes/SpeedTraining.h"

#include "core/PlayerProfile.h"
#include "core/SaturatingCounter.h"
#include "core/Stats.h"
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
constexpr const char* kCloseMark = "</color>";
// The octave every note of the mode sounds in.
constexpr const char* kOctave = "4";
// After a tap the stream looks at the clock only this often, in seconds.
constexpr float kLagAfterTap = 0.5f;
// Between the twelfth note and the next announcement, in seconds.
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
        GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("MODE.MESSAGE.CORRECT") + " " +
                                                     kv::NumberFormat::Format(responseTime, "0.00") + "s");
    } else {
        GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("MODE.MESSAGE.INCORRECT"));
    }
    SetText(currentNote, (right ? kCorrectMark : kIncorrectMark) + playedNote + kCloseMark);
    audio.Play(right ? audio.correctSound : audio.incorrectSound);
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
        const double nextNoteTime = playedNoteTime + interNoteInterval;
        while (kv::Clock::time() < nextNoteTime) {
            if (screenTapped) co_await kv::WaitSeconds{kLagAfterTap};
            co_await kv::EndOfFrame{};
        }
        SetText(pastNotes, TextOf(pastNotes) + (screenTapped ? TextOf(currentNote) : playedNote) + "  ");
    }
    SetText(currentNote, "");
    co_await kv::WaitSeconds{kPauseAfterStream};
    if (currentTargetNoteIndex < static_cast<int>(targetNotes.size()) - 1) {
        ++currentTargetNoteIndex;
        StartRoutine(PlayTargetNote());
    } else {
        GameManager::instance->StartMode(GameState::Menu);
    }
}
