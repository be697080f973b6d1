// The app's one sound player: notes of the catalogue, the feedback sounds, random instruments.
#pragma once

#include <string>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "host/SoundClip.h"
#include "music/Instrument.h"

namespace kv {
class SoundOutput;
}

class AudioManager : public ListeningComponent {
public:
    // The one instance of the scene, set when it awakes.
    static inline AudioManager* instance = nullptr;

    kv::AudioClip correctSound;    // a right answer; set in the scene
    kv::AudioClip incorrectSound;  // a wrong answer; set in the scene
    kv::AudioClip neutralSound;    // a button press or a change of screen; set in the scene

    AudioManager();
    ~AudioManager() override;

    void Awake() override;
    // Takes the sound source and loads the samples of all sixteen instruments, Harp to Voice.
    void Start() override;

    // Plays the clip once from its start over whatever still sounds; a null clip plays nothing.
    void Play(const kv::AudioClip& clip);
    // Plays the instrument's sample of that name; nothing sounds if there is none.
    void PlayNoteByName(Instrument instrument, const std::string& noteName);
    void PlayRandomNote(Instrument instrument);
    // One of the enabled instruments, each equally likely (Piano if none is enabled).
    Instrument GetRandomInstrument();

private:
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& e);

    kv::SoundOutput* audioSource = nullptr;
};
