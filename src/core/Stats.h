// The player's results: lifetime and current-run training figures, and the most recent test per note.
#pragma once

#include <string>

#include "core/OrderedMap.h"

class Stats {
public:
    Stats() = delete;

    // The results of one pitch name in the most recent test.
    struct NoteStats {
        int totalOccurences = 0;
        int correctIdentifications = 0;
    };

    // The latest run of speed training on one target: its stream's notes as trials (a tapped target
    // is a hit, a target let pass a miss, a tapped other note a false alarm, an other note let pass
    // a correct rejection), and the sensitivity d′ they give (see core/Sensitivity.h).
    struct SpeedRunStats {
        int hits = 0;
        int misses = 0;
        int falseAlarms = 0;
        int correctRejections = 0;
        float dPrime = 0;

        // Whether a run of this target has been stored.
        bool Ran() const { return hits + misses + falseAlarms + correctRejections > 0; }
    };

    // Lifetime, stored. The key table of Stats.cpp gives each stored field its key and default.
    static inline int accuracyTraining_correctNotes;
    static inline int accuracyTraining_totalNotes;
    static inline float accuracyTraining_percentage;
    static inline int speedTraining_correctTaps;
    static inline int speedTraining_totalTaps;
    static inline float speedTraining_averageResponseTime;  // seconds
    // Current run of the app, never stored.
    static inline int currentSession_accuracyTraining_correctNotes = 0;
    static inline int currentSession_accuracyTraining_totalNotes = 0;
    static inline float currentSession_accuracyTraining_percentage = 0;
    static inline int currentSession_speedTraining_correctTaps = 0;
    static inline int currentSession_speedTraining_totalTaps = 0;
    static inline float currentSession_speedTraining_averageResponseTime = 0;
    // The most recent test, stored: one entry per pitch name in test order once loaded.
    static inline OrderedMap<std::string, NoteStats> recentTestNoteStats;
    static inline float recentTest_percentage;
    // The most recent test's level and how many notes it asks; 0 when no test has been started
    // since these were first stored. A note counts in recentTestNoteStats once it is answered, so
    // a test whose answers fall short of its length was left.
    static inline int recentTest_level;
    static inline int recentTest_length;
    // Speed training's latest run per target, stored: one entry per natural once loaded.
    static inline OrderedMap<std::string, SpeedRunStats> speedTrainingRuns;

    // Reads every stored value and makes a new entry for every pitch name. Does not flush.
    static void Load();
    // Writes every stored value, then flushes the preference store.
    static void Save();
    // Adds one correct tap's response time to both running averages; the tap is already counted.
    static void SetResponseTimeAverage(float newResponseTime);
    // Recomputes both accuracy percentages from their counters.
    static void SetAccuracyTrainingPercentage();
    static void SetRecentTestPercentage(int totalNotes, int correctNotes);
    // Zeroes the lifetime and current-run values and forgets the speed runs, then saves; the recent
    // test stays.
    static void ClearStats();
    // Clears the recent test and its percentage, then saves; the training figures stay.
    static void ClearPlayerProfile();
    // Sets both counters of every pitch name to 0. Does not save.
    static void ClearRecentTestNotes();
    // A test of `level` asking `length` notes begins: the recent test is cleared. Does not save.
    static void StartRecentTest(int level, int length);
    // The notes of the most recent test answered so far, and whether it was left before its end.
    static int RecentTestAnswered();
    static bool RecentTestLeft();

    // Puts every field back to its value before loading (a fresh test world).
    static void ResetToStartValues();

private:
    // The six lifetime and six current-run values to 0, in declaration order, and every speed run
    // to none.
    static void ZeroTrainingFigures();
};
