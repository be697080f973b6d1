// The preference file as the three stores write it: every key, its value type and its value, pinned.
#include <gtest/gtest.h>

#include <string>

#include "CoreTestSupport.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "host/storage/FilePreferenceStore.h"

namespace {

using StoreFormatTest = coretest::WorldTest;

// The file text of everything the three stores wrote to the test store.
std::string SaveAll(const coretest::RecordingPreferenceStore& prefs) {
    // Each store writes its own keys into the same preference store. The pinned text lists them in
    // one alphabetical sequence, so it does not show which store a key came from.
    Settings::Save();
    Stats::Save();
    PlayerProfile::Save();
    // Turns the recorded values into the file's text directly, without a file on disk.
    return kv::FilePreferenceStore::Serialize(prefs.values());
}

void LoadAll() {
    // Loading from an empty store gives each field its default and fills the note and instrument
    // maps. Fields that SetKnownValues leaves alone, such as the daily session length of 10,
    // appear in the pinned text with these defaults.
    Settings::Load();
    Stats::Load();
    PlayerProfile::Load();
}

// A distinct value in every stored field, so that two fields swapped or a type changed shows.
void SetKnownValues() {
    // Enumerations are stored as their number: Never is saved as 2. Reordering the enumeration
    // would change the meaning of files already stored.
    Settings::ratingChoice = RatingChoice::Never;
    // Booleans are stored as the ints 0 and 1, since the file shows no boolean type of its own.
    Settings::repeatNoteOnIncorrect = true;
    // The float values here, such as 0.75, 91.5 and 0.625, are exact in binary, so the expected
    // text does not depend on rounding.
    Settings::timeBetweenTargetNotes = 0.75f;
    Settings::numberOfTargetNotes = 3;
    Settings::playCorrectSound = false;
    // Saved as 10, the place of Cello in the enumeration counted from 0. A new instrument put
    // before it would shift the number, while the enabledInstruments_ keys go by name and would
    // not move.
    Settings::freeplayInstrument = Instrument::Cello;
    // The note name becomes part of the key, sharp sign included: enabledNotes_D#. It is the one
    // note switched off, so a mix-up of notes would show.
    Settings::accuracyTrainingEnabledNotes["D#"] = false;
    // Harp is on by default and Voice is off, so both lines turn a default around. In the text
    // Harp is the only instrument with 0.
    Settings::enabledInstruments[Instrument::Harp] = false;
    Settings::enabledInstruments[Instrument::Voice] = true;
    Settings::testLength = 24;
    // The counters run through different numbers, 11 to 14, so a value saved under a neighbour's
    // key would be noticed.
    Stats::accuracyTraining_correctNotes = 11;
    Stats::accuracyTraining_totalNotes = 12;
    Stats::accuracyTraining_percentage = 91.5f;
    Stats::speedTraining_correctTaps = 13;
    Stats::speedTraining_totalTaps = 14;
    Stats::speedTraining_averageResponseTime = 0.625f;
    // An odd value on purpose: the figures of the current session have no key, so 99 must not turn
    // up anywhere in the text.
    Stats::currentSession_accuracyTraining_totalNotes = 99;  // never stored
    // The order is total, then correct: C is saved as 4 under totalOccurences_C and 3 under
    // correctIdentifications_C. The spelling of the first key is part of the file format and must
    // stay as it is.
    Stats::recentTestNoteStats["C"] = {4, 3};
    Stats::recentTestNoteStats["A#"] = {6, 5};
    Stats::recentTest_percentage = 62.5f;
    Stats::recentTest_level = 3;
    Stats::recentTest_length = 16;
    // The order is hits, misses, false alarms, correct rejections, d′. The d′ of 2.25 is written
    // as it stands in the field and not worked out again from the four counts.
    Stats::speedTrainingRuns["E"] = {3, 0, 1, 8, 2.25f};
    PlayerProfile::playerLevel = 4;
    PlayerProfile::playerName = "Ann";
    // The flags alternate, so two swapped neighbours would show. firstTimeDailyTraining is not set
    // and keeps its default, saved as 1.
    PlayerProfile::firstTimeLaunch = false;
    PlayerProfile::firstTimeSpeedTraining = true;
    PlayerProfile::firstTimeAccuracyTraining = false;
    PlayerProfile::firstTimeTesting = true;
}

// Players' stored files rely on this text: a change to it is a change of the file format.
TEST_F(StoreFormatTest, KnownValuesAreSavedUnderTheirKeysWithTheirTypes) {
    // Must come before SetKnownValues: loading afterwards would overwrite the known values with
    // defaults.
    LoadAll();
    SetKnownValues();
    // The whole text is compared, including the version, the indentation, the order of the keys
    // and the final line break. A new stored field therefore fails this test until its line is
    // added. Floats keep a decimal point even when whole, as in 0.0, and each value names its
    // type, so a field that changes from int to float shows too. The rating countdown has no line,
    // because none was stored and a missing one is not written.
    EXPECT_EQ(SaveAll(prefs), R"({
  "version": 1,
  "values": {
    "accuracyTraining_correctNotes": {"int": 11},
    "accuracyTraining_percentage": {"float": 91.5},
    "accuracyTraining_totalNotes": {"int": 12},
    "dailySessionMinutes": {"int": 10},
    "enabledInstruments_Accordion": {"int": 1},
    "enabledInstruments_Bagpipes": {"int": 1},
    "enabledInstruments_Cello": {"int": 1},
    "enabledInstruments_Clarinet": {"int": 1},
    "enabledInstruments_Flute": {"int": 1},
    "enabledInstruments_Guitar": {"int": 1},
    "enabledInstruments_Harp": {"int": 0},
    "enabledInstruments_Oboe": {"int": 1},
    "enabledInstruments_Organ": {"int": 1},
    "enabledInstruments_Piano": {"int": 1},
    "enabledInstruments_Saxophone": {"int": 1},
    "enabledInstruments_Sitar": {"int": 1},
    "enabledInstruments_Trumpet": {"int": 1},
    "enabledInstruments_Viola": {"int": 1},
    "enabledInstruments_Violin": {"int": 1},
    "enabledInstruments_Voice": {"int": 1},
    "enabledNotes_A": {"int": 1},
    "enabledNotes_A#": {"int": 1},
    "enabledNotes_B": {"int": 1},
    "enabledNotes_C": {"int": 1},
    "enabledNotes_C#": {"int": 1},
    "enabledNotes_D": {"int": 1},
    "enabledNotes_D#": {"int": 0},
    "enabledNotes_E": {"int": 1},
    "enabledNotes_F": {"int": 1},
    "enabledNotes_F#": {"int": 1},
    "enabledNotes_G": {"int": 1},
    "enabledNotes_G#": {"int": 1},
    "firstTimeAccuracyTraining": {"int": 0},
    "firstTimeDailyTraining": {"int": 1},
    "firstTimeLaunch": {"int": 0},
    "firstTimeSpeedTraining": {"int": 1},
    "firstTimeTesting": {"int": 1},
    "freeplayInstrument": {"int": 10},
    "numberOfTargetNotes": {"int": 3},
    "playCorrectSound": {"int": 0},
    "playerLevel": {"int": 4},
    "playerName": {"string": "Ann"},
    "ratingChoice": {"int": 2},
    "recentTestNoteStats_correctIdentifications_A": {"int": 0},
    "recentTestNoteStats_correctIdentifications_A#": {"int": 5},
    "recentTestNoteStats_correctIdentifications_B": {"int": 0},
    "recentTestNoteStats_correctIdentifications_C": {"int": 3},
    "recentTestNoteStats_correctIdentifications_C#": {"int": 0},
    "recentTestNoteStats_correctIdentifications_D": {"int": 0},
    "recentTestNoteStats_correctIdentifications_D#": {"int": 0},
    "recentTestNoteStats_correctIdentifications_E": {"int": 0},
    "recentTestNoteStats_correctIdentifications_F": {"int": 0},
    "recentTestNoteStats_correctIdentifications_F#": {"int": 0},
    "recentTestNoteStats_correctIdentifications_G": {"int": 0},
    "recentTestNoteStats_correctIdentifications_G#": {"int": 0},
    "recentTestNoteStats_totalOccurences_A": {"int": 0},
    "recentTestNoteStats_totalOccurences_A#": {"int": 6},
    "recentTestNoteStats_totalOccurences_B": {"int": 0},
    "recentTestNoteStats_totalOccurences_C": {"int": 4},
    "recentTestNoteStats_totalOccurences_C#": {"int": 0},
    "recentTestNoteStats_totalOccurences_D": {"int": 0},
    "recentTestNoteStats_totalOccurences_D#": {"int": 0},
    "recentTestNoteStats_totalOccurences_E": {"int": 0},
    "recentTestNoteStats_totalOccurences_F": {"int": 0},
    "recentTestNoteStats_totalOccurences_F#": {"int": 0},
    "recentTestNoteStats_totalOccurences_G": {"int": 0},
    "recentTestNoteStats_totalOccurences_G#": {"int": 0},
    "recentTest_length": {"int": 16},
    "recentTest_level": {"int": 3},
    "recentTest_percentage": {"float": 62.5},
    "repeatNoteOnIncorrect": {"int": 1},
    "speedTrainingRun_correctRejections_A": {"int": 0},
    "speedTrainingRun_correctRejections_B": {"int": 0},
    "speedTrainingRun_correctRejections_C": {"int": 0},
    "speedTrainingRun_correctRejections_D": {"int": 0},
    "speedTrainingRun_correctRejections_E": {"int": 8},
    "speedTrainingRun_correctRejections_F": {"int": 0},
    "speedTrainingRun_correctRejections_G": {"int": 0},
    "speedTrainingRun_dPrime_A": {"float": 0.0},
    "speedTrainingRun_dPrime_B": {"float": 0.0},
    "speedTrainingRun_dPrime_C": {"float": 0.0},
    "speedTrainingRun_dPrime_D": {"float": 0.0},
    "speedTrainingRun_dPrime_E": {"float": 2.25},
    "speedTrainingRun_dPrime_F": {"float": 0.0},
    "speedTrainingRun_dPrime_G": {"float": 0.0},
    "speedTrainingRun_falseAlarms_A": {"int": 0},
    "speedTrainingRun_falseAlarms_B": {"int": 0},
    "speedTrainingRun_falseAlarms_C": {"int": 0},
    "speedTrainingRun_falseAlarms_D": {"int": 0},
    "speedTrainingRun_falseAlarms_E": {"int": 1},
    "speedTrainingRun_falseAlarms_F": {"int": 0},
    "speedTrainingRun_falseAlarms_G": {"int": 0},
    "speedTrainingRun_hits_A": {"int": 0},
    "speedTrainingRun_hits_B": {"int": 0},
    "speedTrainingRun_hits_C": {"int": 0},
    "speedTrainingRun_hits_D": {"int": 0},
    "speedTrainingRun_hits_E": {"int": 3},
    "speedTrainingRun_hits_F": {"int": 0},
    "speedTrainingRun_hits_G": {"int": 0},
    "speedTrainingRun_misses_A": {"int": 0},
    "speedTrainingRun_misses_B": {"int": 0},
    "speedTrainingRun_misses_C": {"int": 0},
    "speedTrainingRun_misses_D": {"int": 0},
    "speedTrainingRun_misses_E": {"int": 0},
    "speedTrainingRun_misses_F": {"int": 0},
    "speedTrainingRun_misses_G": {"int": 0},
    "speedTraining_averageResponseTime": {"float": 0.625},
    "speedTraining_correctTaps": {"int": 13},
    "speedTraining_totalTaps": {"int": 14},
    "testLength": {"int": 24},
    "timeBetweenTargetNotes": {"float": 0.75}
  }
}
)");
}

}  // namespace
