// The app's one sound player: notes of the catalogue, the feedback sounds, random instruments.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "host/runtime/SoleInstance.h"
#include "host/SoundClip.h"
#include "music/Instrument.h"

namespace kv {
class SoundOutput;
}

class AudioManager : public ListeningComponent, public kv::SoleInstance<AudioManager> {
public:
    kv::AudioClip correctSound;    // a right answer; set in the scene
    kv::AudioClip incorrectSound;  // a wrong answer; set in the scene
    kv::AudioClip neutralSound;    // a button press or a change of screen; set in the scene

    AudioManager();

    void Awake() override;
    // Takes the sound source and loads the samples of all sixteen instruments, Harp to Voice, as
    // far as they have arrived.
    void Start() override;
    // Loads again each instrument whose folder was incomplete at Start once all of it has arrived.
    void Update() override;

    // Whether all of the instrument's samples are loaded.
    bool SamplesLoaded(Instrument instrument) const;
    // How much of the instrument's samples is in, 0 to 1; 1 once they are loaded.
    float LoadProgress(Instrument instrument) const;

    // Plays the clip once from its start over whatever still sounds; a null clip plays nothing.
    void Play(const kv::AudioClip& clip);
    // Plays the instrument's sample of that name; nothing sounds if there is none.
    void PlayNoteByName(Instrument instrument, const std::string& noteName);
    void PlayRandomNote(Instrument instrument);
    // One of the enabled instruments, each equally likely (Piano if none is enabled); while samples
    // still arrive, one of the enabled instruments that are in, if any is.
    Instrument GetRandomInstrument();
    // The instruments enabled for the exercises, in the settings' order (empty only for a broken store).
    static std::vector<Instrument> EnabledInstruments();
    // The enabled instrument whose samples are asked for first: Piano when it is enabled (the most
    // familiar sound), else the first enabled one (Piano when none is).
    static Instrument FirstEnabledInstrument();

private:
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& e);
    // Asks for the samples the player hears first before the others.
    void PrioritizeFirstHeard();

    kv::SoundOutput* audioSource = nullptr;
    // Per instrument, by its value: its sample folder, and whether its samples are still on their way.
    std::vector<std::string> folders_;
    std::vector<bool> pending_;
    int pendingCount_ = 0;
};
