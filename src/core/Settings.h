// The player's settings: accuracy training, enabled notes and instruments, free play, test length, rating answer
// and countdown.
#pragma once

#include <optional>
#include <string>

#include "core/OrderedMap.h"
#include "core/RatingChoice.h"
#include "music/Instrument.h"

class Settings {
public:
    Settings() = delete;

    // The stored fields. The key table of Settings.cpp gives each its key, the value a missing key
    // loads as and its start value; they are zero until Load or ResetToStartValues runs.
    static inline RatingChoice ratingChoice;
    static inline bool repeatNoteOnIncorrect;
    static inline float timeBetweenTargetNotes;  // seconds between the notes of a question
    static inline int numberOfTargetNotes;
    // The most notes per question there are; a stored count above it reads as it.
    static constexpr int kMostTargetNotes = 5;
    static inline bool playCorrectSound;
    static inline Instrument freeplayInstrument;
    // Pitch name to enabled, in the order "A", "A#", "B", ... "G#" once loaded.
    static inline OrderedMap<std::string, bool> accuracyTrainingEnabledNotes;
    // Instrument to enabled, Harp to Voice once loaded.
    static inline OrderedMap<Instrument, bool> enabledInstruments;
    static inline int testLength;  // notes of a level test over all twelve pitch names
    // Minutes a daily training session lasts: 5, 10 or 20.
    static inline int dailySessionMinutes;
    static constexpr int kDailySessionChoices[] = {5, 10, 20};
    // The rating prompt's countdown of tests ending with a level-up; none until it is first stored.
    static inline std::optional<int> ratingModesLeft;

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
};
