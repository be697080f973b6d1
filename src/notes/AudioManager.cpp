// Sound playback: the catalogue is filled before the first frame, clips go to the platform's source.
#include "notes/AudioManager.h"

#include <vector>

#include "core/Settings.h"
#include "host/Platform.h"
#include "host/Random.h"
#include "notes/NoteDatabase.h"

AudioManager::AudioManager() { Listen(GameEvents::gameStateChanged, &AudioManager::OnGameStateChanged); }

AudioManager::~AudioManager() {
    if (instance == this) instance = nullptr;
}

void AudioManager::Awake() { instance = this; }

void AudioManager::Start() {
    audioSource = &kv::Platform::Sound();
    for (Instrument instrument : AllInstruments()) NoteDatabase::LoadInstrumentData(instrument);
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
    std::vector<Instrument> enabled;
    for (const auto& [instrument, on] : Settings::enabledInstruments) {
        if (on) enabled.push_back(instrument);
    }
    // The settings keep one instrument enabled; an empty map can only come from a broken store.
    if (enabled.empty()) return Instrument::Piano;
    return enabled[static_cast<size_t>(kv::Random::Range(0, static_cast<int>(enabled.size())))];
}

void AudioManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& e) {
    using State = GameManager::GameState;
    const bool exercise = e.newState == State::SpeedTraining || e.newState == State::AccuracyTraining ||
                          e.newState == State::Testing;
    if (!exercise) Play(neutralSound);
}
