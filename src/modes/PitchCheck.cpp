// The pitch check: its order of trials, the masking between them, and the keeping of its answers.
#include "modes/PitchCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/PlayerProfile.h"
#include "host/runtime/Clock.h"
#include "host/runtime/Random.h"
#include "host/text/Localization.h"
#include "modes/AnswerRecorder.h"
#include "modes/ModeLifecycle.h"
#include "music/NoteNames.h"
#include "notes/AudioManager.h"
#include "notes/CheckSamples.h"

namespace {
using GameState = GameManager::GameState;

bool InCheck() { return ModeLifecycle::InMode(GameState::PitchCheck); }

template <class T>
void Shuffle(std::vector<T>& items) {
    // Walks from the back: slot i - 1 swaps with a random slot from 0 to i - 1, itself included.
    // This relies on Range leaving out its upper bound, as index i would lie past the end on the
    // first step. Lists of none or one stay as they are.
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<size_t>(kv::Random::Range(0, static_cast<int>(i)))]);
}

// The list must not be empty. Prepare waits for a trained voice before drawing, and Next tests the
// maskers first.
template <class T>
const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(kv::Random::Range(0, static_cast<int>(items.size())))];
}

// Wall-clock time, used only for the check's id; response times come from kv::Clock. Prepare takes
// at least the last id plus one, so a clock set back cannot repeat an id held here.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

PitchCheck::PitchCheck() {
    Listen(GameEvents::gameStateChanged, &PitchCheck::OnGameStateChanged);
    Listen(GameEvents::tutorialEnded, &PitchCheck::OnTutorialEnded);
    Listen(GameEvents::notePressed, &PitchCheck::NotePressed);
}

void PitchCheck::Awake() { Claim(this); }

std::vector<PitchCheckTrial> PitchCheck::DrawTrials(const std::vector<CheckVoice>& trainedVoices) {
    // Trial k of the list takes pitch class order[k % 12], so each class comes three times; the
    // first half of the list is untrained, so every class has one or two untrained trials and which
    // ones have two is drawn with the order.
    std::vector<int> order(kPitchClasses);
    for (int p = 0; p < kPitchClasses; ++p) order[static_cast<size_t>(p)] = p;
    Shuffle(order);
    std::vector<PitchCheckTrial> drawn;
    // With 18 untrained trials, order[0] is taken by k = 0, 12 and 24, of which 0 and 12 are
    // untrained. order[6] is taken by 6, 18 and 30, of which only 6 is. Six classes with two and
    // six with one make the 18.
    for (int k = 0; k < kTrials; ++k) {
        PitchCheckTrial trial;
        trial.pitch = ChromaticNames()[static_cast<size_t>(order[static_cast<size_t>(k % kPitchClasses)])];
        trial.voice = k < kUntrainedTrials ? Pick(UntrainedCheckVoices()) : Pick(trainedVoices);
        drawn.push_back(trial);
    }
    // Without this second shuffle the untrained trials would all come first, and the same order of
    // twelve classes would repeat three times.
    Shuffle(drawn);
    return drawn;
}

void PitchCheck::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.previousState == GameState::PitchCheck && args.newState != GameState::PitchCheck) {
        // Left halfway or finished: nothing more sounds, and the answers given stay in the history.
        StopAllRoutines();
        asking = false;
    }
    if (args.newState != GameState::PitchCheck) return;
    trials.clear();
    current = -1;
    // Exactly one path begins the check: this one when no tutorial is due, otherwise
    // OnTutorialEnded once the tutorial closes.
    if (!ModeLifecycle::ShowTutorialOnce(PlayerProfile::firstTimePitchCheck)) Begin();
}

void PitchCheck::OnTutorialEnded(GameState state) {
    if (ModeLifecycle::OwnTutorialEnded(state, GameState::PitchCheck)) Begin();
}

void PitchCheck::Begin() {
    GameEvents::message_setProgressBarFillAmount.Invoke(0.0f);
    SendProgress(0);
    CheckSamples::Request();
    StartRoutine(Prepare());
}

std::vector<CheckVoice> PitchCheck::LoadedTrainedVoices() {
    std::vector<CheckVoice> voices;
    for (const auto& voice : TrainedCheckVoices()) {
        const auto& all = AllInstruments();
        // A voice is tied to its instrument by name alone. One whose timbre matches no instrument
        // is left out, just like one whose samples are still loading.
        const auto it = std::ranges::find_if(all, [&](Instrument i) { return InstrumentName(i) == voice.timbre; });
        if (it != all.end() && AudioManager::instance->SamplesLoaded(*it)) voices.push_back(voice);
    }
    return voices;
}

kv::Routine PitchCheck::Prepare() {
    // The check's own sounds come only now in a browser; the order is drawn once they are all in.
    int shown = -1;
    // One loaded trained voice is enough to go on, and the trials then use only the voices loaded
    // at that moment. Leaving the mode ends this wait through StopAllRoutines.
    while (!CheckSamples::Ready() || LoadedTrainedVoices().empty()) {
        const int percent = static_cast<int>(std::floor(CheckSamples::Progress() * 100));
        // The text is sent only when the whole percentage changes, not each frame. Starting shown
        // at -1 lets 0 % appear too.
        if (percent != shown)
            GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("PITCH_CHECK.LOADING", percent));
        shown = percent;
        co_await kv::NextFrame{};
    }
    trials = DrawTrials(LoadedTrainedVoices());
    // Unique also when two checks begin within one millisecond (a scripted run).
    checkId = std::max(NowMs(), checkId + 1);
    Ask(0);
}

void PitchCheck::Ask(int index) {
    current = index;
    PitchCheckTrial& trial = trials[static_cast<size_t>(index)];
    GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("PITCH_CHECK.QUESTION"));
    // Taken just before the sound is started, so the response time counts from the request to
    // play.
    noteStartTime = kv::Clock::time();
    AudioManager::instance->Play(CheckSamples::Note(trial.voice, trial.pitch));
    // Opened last, once current and noteStartTime belong to this trial, because NotePressed reads
    // both.
    asking = true;
}

void PitchCheck::NotePressed(const std::string& note) {
    if (!InCheck() || !asking) return;
    // Closed at once: a second key during the masker would otherwise overwrite the answer, keep it
    // twice and start a second Next.
    asking = false;
    PitchCheckTrial& trial = trials[static_cast<size_t>(current)];
    trial.answered = note;
    // The clock's seconds become whole milliseconds, so 1.2344 s gives 1234. The max keeps the
    // time from going below zero.
    trial.responseMs = static_cast<int>(std::lround(std::max(0.0, kv::Clock::time() - noteStartTime) * 1000.0));
    // Kept before Next starts its wait, so leaving during the masker does not lose this answer.
    Keep(trial);
    SendProgress(current + 1);
    GameEvents::message_setProgressBarFillAmount.Invoke(static_cast<float>(current + 1) / kTrials);
    StartRoutine(Next());
}

kv::Routine PitchCheck::Next() {
    if (current + 1 >= kTrials) {
        GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("PITCH_CHECK.DONE"));
        co_await kv::WaitSeconds{resultsPause};
        // Must be set before the results are asked for, since that screen reads lastScore when the
        // state changes. It is set nowhere else here, so a check left halfway leaves the earlier
        // score in place.
        lastScore = PitchCheckScore::Of(trials);
        GameEvents::modeButtonPressed.Invoke(GameState::PitchCheckResults);
        co_return;
    }
    GameEvents::message_setTargetNoteText.Invoke(kv::Localization::Get("PITCH_CHECK.MASKING"));
    const auto maskers = CheckSamples::Maskers();
    // With no masker to play, the wait below still runs in silence and the spacing of the notes
    // stays the same.
    if (!maskers.empty()) AudioManager::instance->Play(Pick(maskers));
    co_await kv::WaitSeconds{maskerSeconds};
    Ask(current + 1);
}

// Copies the answer and time out of the trial, so NotePressed fills both in first. The shared
// checkId is what ties the records of one check together.
void PitchCheck::Keep(const PitchCheckTrial& trial) const {
    kv::AnswerRecord record;
    record.mode = AnswerRecorder::ModeName(GameState::PitchCheck);
    record.askedPitch = trial.pitch;
    record.askedOctave = trial.voice.octave;
    record.instrument = trial.voice.timbre;
    record.answered = trial.answered;
    record.correct = trial.Correct();
    record.responseMs = trial.responseMs;
    record.checkId = checkId;
    AnswerRecorder::Keep(std::move(record));
}

// Shows the number of the trial coming up, not the count answered: 0 answered gives 1, and 35
// gives 36. The min holds it at 36 after the last answer.
void PitchCheck::SendProgress(int answered) const {
    GameEvents::message_setProgressBarText.Invoke(
        kv::Localization::Get("PITCH_CHECK.PROGRESS", std::min(answered + 1, static_cast<int>(kTrials)), kTrials));
}
