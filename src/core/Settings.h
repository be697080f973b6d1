// The player's settings: accuracy training, enabled notes and instruments, free play, test length, rating answer.
#pragma once

#include <string>

#include "core/OrderedMap.h"
#include "core/RatingChoice.h"
#include "music/Instrument.h"

class Settings {
public:
    Settings() = delete;

    static inline RatingChoice ratingChoice = RatingChoice::Later;
    static inline bool repeatNoteOnIncorrect = false;
    static inline float timeBetweenTargetNotes = 1.0f;  // seconds between the notes of a question
    static inline int numberOfTargetNotes = 1;
    static inline bool playCorrectSound = false;
    static inline Instrument freeplayInstrument = Instrument::Harp;
    // Pitch name to enabled, in the order "A", "A#", "B", ... "G#" once loaded.
    static inline OrderedMap<std::string, bool> accuracyTrainingEnabledNotes;
    // Instrument to enabled, Harp to Voice once loaded.
    static inline OrderedMap<Instrument, bool> enabledInstruments;
    static inline int testLength = 0;  // notes of a level test over all twelve pitch names

    // Reads every key (a missing one gives its default) and completes both maps. Does not flush.
    static void Load();
    // Writes every field to its key, then flushes the preference store.
    static void Save();
    // Switches the note on or off, but never below two enabled notes. Does not save.
    static void ToggleAccuracyTrainingEnabledNote(const std::string& note);
    // Switches the instrument on or off, but never below one enabled instrument; returns whether
    // it is enabled afterwards. Does not save.
    static bool ToggleInstrument(Instrument instrument);

    // Puts every field back to its value before loading (a fresh test world).
    static void ResetToStartValues();

private:
    static int BoolToInt(bool b) { return b ? 1 : 0; }
    static bool IntToBool(int i) { return i != 0; }
};
