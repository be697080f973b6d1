// Sound playback: the catalogue is filled before the first frame and topped up as late samples arrive.
#include "notes/AudioManager.h"

#include <algorithm>
#include <vector>

#include "core/Settings.h"
#include "host/Platform.h"
#include "host/runtime/Random.h"
#include "notes/NoteDatabase.h"

AudioManager::AudioManager() { Listen(GameEvents::gameStateChanged, &AudioManager::OnGameStateChanged); }

void AudioManager::Awake() { Claim(this); }

namespace {
size_t Index(Instrument instrument) { return static_cast<size_t>(instrument); }
}  // namespace

void AudioManager::Start() {
    audioSource = &kv::Platform::Sound();
    auto& resources = kv::Platform::Resources();
    folders_.clear();
    pending_.assign(AllInstruments().size(), false);
    pendingCount_ = 0;
    for (Instrument instrument : AllInstruments()) {
        folders_.push_back(NoteDatabase::InstrumentFolder(instrument));
        // Asked before loading: a folder that completes in between is loaded once more, never missed.
        const bool complete = resources.FolderProgress(folders_.back()) >= 1.0f;
        NoteDatabase::LoadInstrumentData(instrument);
        if (complete) continue;
        pending_[Index(instrument)] = true;
        ++pendingCount_;
    }
    if (pendingCount_ > 0) PrioritizeFirstHeard();
}

void AudioManager::PrioritizeFirstHeard() {
    // Each request goes before the earlier ones: an enabled instrument first (the exercises start
    // with one), then Voice (speed training's announcements), then the free-play instrument.
    auto& resources = kv::Platform::Resources();
    resources.Prioritize(NoteDatabase::InstrumentFolder(Settings::freeplayInstrument));
    resources.Prioritize(NoteDatabase::InstrumentFolder(Instrument::Voice));
    resources.Prioritize(NoteDatabase::InstrumentFolder(FirstEnabledInstrument()));
}

std::vector<Instrument> AudioManager::EnabledInstruments() {
    std::vector<Instrument> enabled;
    for (const auto& [instrument, on] : Settings::enabledInstruments)
        if (on) enabled.push_back(instrument);
    return enabled;
}

Instrument AudioManager::FirstEnabledInstrument() {
    const auto enabled = EnabledInstruments();
    if (enabled.empty() || std::ranges::find(enabled, Instrument::Piano) != enabled.end()) return Instrument::Piano;
    return enabled.front();
}

void AudioManager::Update() {
    if (pendingCount_ == 0) return;
    auto& resources = kv::Platform::Resources();
    for (Instrument instrument : AllInstruments()) {
        const size_t i = Index(instrument);
        if (!pending_[i] || resources.FolderProgress(folders_[i]) < 1.0f) continue;
        NoteDatabase::LoadInstrumentData(instrument);
        pending_[i] = false;
        --pendingCount_;
    }
}

bool AudioManager::SamplesLoaded(Instrument instrument) const {
    const size_t i = Index(instrument);
    return i >= pending_.size() || !pending_[i];
}

float AudioManager::LoadProgress(Instrument instrument) const {
    if (SamplesLoaded(instrument)) return 1.0f;
    return std::clamp(kv::Platform::Resources().FolderProgress(folders_[Index(instrument)]), 0.0f, 1.0f);
}

void AudioManager::Play(const kv::AudioClip& clip) {
    if (!clip) return;
    // Other components may play from their own Start, which can run before this one's.
    (audioSource ? *audioSource : kv::Platform::Sound()).Play(clip);
}

void AudioManager::PlayNoteByName(Instrument instrument, const std::string& noteName) {
    Play(NoteDatabase::GetNote(instrument, noteName));
}

void AudioManager::PlayRandomNote(Instrument instrument) { Play(NoteDatabase::GetRandomNote(instrument)); }

Instrument AudioManager::GetRandomInstrument() {
    auto enabled = EnabledInstruments();
    // The settings keep one instrument enabled; an empty map can only come from a broken store.
    if (enabled.empty()) return Instrument::Piano;
    // While samples still stream in (a browser's first visit), the draw is among those that are in;
    // the others join as they arrive.
    if (pendingCount_ > 0 && std::ranges::any_of(enabled, [this](Instrument i) { return SamplesLoaded(i); }))
        std::erase_if(enabled, [this](Instrument i) { return !SamplesLoaded(i); });
    return enabled[static_cast<size_t>(kv::Random::Range(0, static_cast<int>(enabled.size())))];
}

void AudioManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& e) {
    using State = GameManager::GameState;
    // The pitch check plays nothing but its notes and maskers.
    const bool exercise = e.newState == State::SpeedTraining || e.newState == State::AccuracyTraining ||
                          e.newState == State::Testing || e.newState == State::PitchCheck;
    if (!exercise) Play(neutralSound);
}
