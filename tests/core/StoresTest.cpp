// The three stores: keys and their order, defaults, round trips, toggles, averages, clear operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "host/storage/FilePreferenceStore.h"

namespace {

using coretest::WorldTest;

// Settings goes through the notes in this order, while Stats goes through the natural notes from C
// and then the sharps. Both lists are needed because the tests compare whole sequences of keys,
// not sets.
const std::vector<std::string> kAlphabeticNotes = {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};
const std::vector<std::string> kTestOrderNotes = {"C", "D", "E", "F", "G", "A", "B", "C#", "D#", "F#", "G#", "A#"};
// In the order of the enumeration, counted from 0: Harp is 0, Piano 2, Voice 15. The stored
// freeplayInstrument is such a number.
const std::vector<std::string> kInstrumentNames = {"Harp",      "Clarinet",  "Piano",    "Flute", "Guitar", "Violin",
                                                   "Saxophone", "Trumpet",   "Bagpipes", "Viola", "Cello",  "Oboe",
                                                   "Sitar",     "Accordion", "Organ",    "Voice"};

std::vector<std::string> SettingsKeys() {
    // The keys are written out by hand and not taken from the store, so a renamed or moved key
    // fails the comparison. RatingManager_modesLeft is left out because it is optional; it has a
    // test of its own below.
    std::vector<std::string> keys = {"ratingChoice",        "repeatNoteOnIncorrect",  "playCorrectSound",
                                     "numberOfTargetNotes", "timeBetweenTargetNotes", "freeplayInstrument"};
    for (const auto& n : kAlphabeticNotes) keys.push_back("enabledNotes_" + n);
    for (const auto& i : kInstrumentNames) keys.push_back("enabledInstruments_" + i);
    keys.push_back("testLength");
    keys.push_back("dailySessionMinutes");
    return keys;
}

std::vector<std::string> StatsKeys() {
    std::vector<std::string> keys = {"accuracyTraining_correctNotes", "accuracyTraining_totalNotes",
                                     "accuracyTraining_percentage",   "speedTraining_correctTaps",
                                     "speedTraining_totalTaps",       "speedTraining_averageResponseTime"};
    // The two keys of a note stand next to each other, so the sequence is total C, correct C,
    // total D, correct D and so on, 24 keys in all.
    for (const auto& n : kTestOrderNotes) {
        keys.push_back("recentTestNoteStats_totalOccurences_" + n);
        keys.push_back("recentTestNoteStats_correctIdentifications_" + n);
    }
    keys.push_back("recentTest_percentage");
    keys.push_back("recentTest_level");
    keys.push_back("recentTest_length");
    // Speed training runs are kept for the seven natural notes only, with five values each: 35
    // keys, grouped by note.
    for (const char* n : {"C", "D", "E", "F", "G", "A", "B"})
        for (const char* part : {"hits_", "misses_", "falseAlarms_", "correctRejections_", "dPrime_"})
            keys.push_back(std::string("speedTrainingRun_") + part + n);
    return keys;
}

std::vector<std::string> ProfileKeys() {
    return {"playerLevel",
            "playerName",
            "firstTimeLaunch",
            "firstTimeSpeedTraining",
            "firstTimeAccuracyTraining",
            "firstTimeTesting",
            "firstTimeDailyTraining"};
}

// Collects the keys of a map in the order it iterates. This works for Settings and Stats maps
// alike and lets a test check the order of the entries as well as their presence.
template <class Map>
std::vector<typename Map::Entry::first_type> Keys(const Map& map) {
    std::vector<typename Map::Entry::first_type> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

void LoadAll() {
    Settings::Load();
    Stats::Load();
    PlayerProfile::Load();
}

using StoresTest = WorldTest;

// For each store, Load must ask for exactly the listed keys in their order and write nothing, and
// Save must write the same keys in the same order. A key that is saved but not loaded, or the
// reverse, fails here.
TEST_F(StoresTest, LoadReadsAndSaveWritesEveryKeyInOrderThenFlushesOnce) {
    struct Case {
        const char* store;
        std::function<void()> load, save;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"Settings", Settings::Load, Settings::Save, SettingsKeys()},
        {"Stats", Stats::Load, Stats::Save, StatsKeys()},
        {"PlayerProfile", PlayerProfile::Load, PlayerProfile::Save, ProfileKeys()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        prefs.log.clear();
        c.load();
        EXPECT_EQ(prefs.Entries("get "), c.keys);
        EXPECT_TRUE(prefs.Entries("set ").empty());
        // Drops the entries of the load, so that the next comparison sees the save alone.
        prefs.log.clear();
        c.save();
        auto written = c.keys;
        // Entries also returns the flush, so the expected list ends with it. One flush after the
        // last key means that a store is written out once, with all its values set.
        written.push_back("flush");
        EXPECT_EQ(prefs.Entries("set "), written);
    }
}

TEST_F(StoresTest, FirstStartGivesTheDefaults) {
    LoadAll();
    EXPECT_EQ(Settings::ratingChoice, RatingChoice::Later);
    EXPECT_FALSE(Settings::repeatNoteOnIncorrect);
    EXPECT_TRUE(Settings::playCorrectSound);
    EXPECT_EQ(Settings::numberOfTargetNotes, 1);
    EXPECT_EQ(Settings::timeBetweenTargetNotes, 1.0f);
    EXPECT_EQ(Settings::freeplayInstrument, Instrument::Piano);
    EXPECT_EQ(Keys(Settings::accuracyTrainingEnabledNotes), kAlphabeticNotes);
    // Going through the loaded map is only worth something because the line above has shown that
    // all twelve notes are in it.
    for (const auto& [note, on] : Settings::accuracyTrainingEnabledNotes) EXPECT_TRUE(on) << note;
    EXPECT_EQ(Keys(Settings::enabledInstruments), AllInstruments());
    // Voice is the one instrument that starts switched off.
    for (const auto& [instrument, on] : Settings::enabledInstruments)
        EXPECT_EQ(on, instrument != Instrument::Voice) << InstrumentName(instrument);
    EXPECT_EQ(Settings::testLength, 48);

    // One sum stands for four counters: counts are not negative, so 0 means that each is 0.
    EXPECT_EQ(Stats::accuracyTraining_correctNotes + Stats::accuracyTraining_totalNotes +
                  Stats::speedTraining_correctTaps + Stats::speedTraining_totalTaps,
              0);
    EXPECT_EQ(Stats::accuracyTraining_percentage, 0.0f);
    EXPECT_EQ(Stats::speedTraining_averageResponseTime, 0.0f);
    EXPECT_EQ(Stats::recentTest_percentage, 0.0f);
    EXPECT_EQ(Keys(Stats::recentTestNoteStats), kTestOrderNotes);
    for (const auto& [note, s] : Stats::recentTestNoteStats) EXPECT_EQ(s.totalOccurences + s.correctIdentifications, 0);

    EXPECT_EQ(PlayerProfile::playerLevel, 1);
    EXPECT_EQ(PlayerProfile::playerName, "Player");
    EXPECT_TRUE(PlayerProfile::firstTimeLaunch);
    EXPECT_TRUE(PlayerProfile::firstTimeSpeedTraining);
    EXPECT_TRUE(PlayerProfile::firstTimeAccuracyTraining);
    EXPECT_TRUE(PlayerProfile::firstTimeTesting);
}

TEST_F(StoresTest, WorldResetBringsBackTheValuesBeforeLoading) {
    // Values that differ from the defaults, 1 and 48, so that a reset which did nothing would be
    // noticed.
    prefs.SetInt("playerLevel", 6);
    prefs.SetInt("testLength", 20);
    LoadAll();
    Stats::currentSession_speedTraining_totalTaps = 4;
    // Goes back to the state before any load, which is not the state a first start gives: the maps
    // are empty, playCorrectSound is false and the level is 0. Code that needs the maps or the
    // defaults must therefore load first.
    ResetCoreStatics();
    EXPECT_EQ(Settings::ratingChoice, RatingChoice::Later);
    EXPECT_FALSE(Settings::playCorrectSound);
    EXPECT_EQ(Settings::timeBetweenTargetNotes, 1.0f);
    EXPECT_EQ(Settings::numberOfTargetNotes, 1);
    // Harp is number 0 of the enumeration. Piano becomes the instrument only when Load applies the
    // key's default.
    EXPECT_EQ(Settings::freeplayInstrument, Instrument::Harp);
    EXPECT_TRUE(Settings::accuracyTrainingEnabledNotes.empty());
    EXPECT_TRUE(Settings::enabledInstruments.empty());
    EXPECT_EQ(Settings::testLength, 0);
    EXPECT_EQ(Stats::currentSession_speedTraining_totalTaps, 0);
    EXPECT_TRUE(Stats::recentTestNoteStats.empty());
    EXPECT_EQ(PlayerProfile::playerLevel, 0);
    EXPECT_EQ(PlayerProfile::playerName, "");
    EXPECT_FALSE(PlayerProfile::firstTimeLaunch);
    EXPECT_FALSE(PlayerProfile::firstTimeTesting);
}

TEST_F(StoresTest, StoredValuesAreReadByTheirRules) {
    struct Case {
        const char* key;
        int stored;
        std::function<bool()> holds;
    };
    // Each case stores one int and states what must hold after loading. Any number but 0 reads as
    // true, so 7 and -1 both switch a flag on. Level is held to 1 to 10 and the target notes to 1
    // to 5, so 15 reads as 10 and 9 as 5. Enumerations are not moved to the nearest value: 15 is
    // Voice, but 16 and -3 fall back to Piano. The rating countdown is taken as stored, even -4.
    const std::vector<Case> cases = {
        {"enabledInstruments_Voice", 1, [] { return *Settings::enabledInstruments.Find(Instrument::Voice); }},
        {"enabledInstruments_Harp", 0, [] { return !*Settings::enabledInstruments.Find(Instrument::Harp); }},
        {"repeatNoteOnIncorrect", 7, [] { return Settings::repeatNoteOnIncorrect; }},
        {"playCorrectSound", -1, [] { return Settings::playCorrectSound; }},
        {"enabledNotes_F#", 0, [] { return !*Settings::accuracyTrainingEnabledNotes.Find("F#"); }},
        {"ratingChoice", 2, [] { return Settings::ratingChoice == RatingChoice::Never; }},
        {"freeplayInstrument", 15, [] { return Settings::freeplayInstrument == Instrument::Voice; }},
        // Values no enumeration has read as the key's default.
        {"ratingChoice", 9, [] { return Settings::ratingChoice == RatingChoice::Later; }},
        {"freeplayInstrument", 16, [] { return Settings::freeplayInstrument == Instrument::Piano; }},
        {"freeplayInstrument", -3, [] { return Settings::freeplayInstrument == Instrument::Piano; }},
        {"firstTimeTesting", 2, [] { return PlayerProfile::firstTimeTesting; }},
        {"firstTimeLaunch", 0, [] { return !PlayerProfile::firstTimeLaunch; }},
        {"RatingManager_modesLeft", -4, [] { return Settings::ratingModesLeft == -4; }},
        // A session length the settings do not offer reads as ten minutes.
        {"dailySessionMinutes", 7, [] { return Settings::dailySessionMinutes == 10; }},
        {"dailySessionMinutes", 20, [] { return Settings::dailySessionMinutes == 20; }},
        // Counts beyond what the screens offer read as the nearest one.
        {"playerLevel", 15, [] { return PlayerProfile::playerLevel == 10; }},
        {"playerLevel", 0, [] { return PlayerProfile::playerLevel == 1; }},
        {"playerLevel", -3, [] { return PlayerProfile::playerLevel == 1; }},
        {"numberOfTargetNotes", 9, [] { return Settings::numberOfTargetNotes == 5; }},
        {"numberOfTargetNotes", 0, [] { return Settings::numberOfTargetNotes == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // A fresh store for each case, so a value stored by an earlier case cannot decide this
        // one.
        coretest::RecordingPreferenceStore store;
        coretest::InstallWorld(store);
        // Has to come before LoadAll, since the stores read the preferences only then and keep the
        // values in their static fields.
        store.SetInt(c.key, c.stored);
        LoadAll();
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(StoresTest, ARatingCountdownThatIsMissingOrNoIntReadsAsNoneAndIsNotWritten) {
    for (const bool storedAsText : {false, true}) {
        SCOPED_TRACE(storedAsText ? "stored as text" : "missing");
        coretest::RecordingPreferenceStore store;
        coretest::InstallWorld(store);
        // Text under a key that should hold an int: the 2 is not converted, and the key counts as
        // missing.
        if (storedAsText) store.SetString("RatingManager_modesLeft", "2");
        Settings::Load();
        // The field is an optional, so no countdown stays distinct from any stored number,
        // including 0 and negative ones.
        EXPECT_EQ(Settings::ratingModesLeft, std::nullopt);
        // Clears what the set-up and the load logged, so the count below covers Save only.
        store.log.clear();
        Settings::Save();
        EXPECT_EQ(std::ranges::count(store.log, "set RatingManager_modesLeft"), 0);
    }
}

TEST_F(StoresTest, SaveThenLoadOnTheFileGivesBackEveryValue) {
    coretest::TempFolder folder;
    // Holds what the file format has to escape or pass through: quotes, a line break, a tab, a
    // backslash, an accented letter and a character outside the basic Unicode plane.
    const std::string name = "Zoë \"the ear\" O'Brien 🎹\n\t\\ <b>";
    {
        // This store is destroyed at the end of the block. The second one opens the same folder
        // and has only the file to read from.
        kv::FilePreferenceStore file(folder.path());
        coretest::InstallWorld(file);
        LoadAll();
        Settings::ratingChoice = RatingChoice::Now;
        Settings::repeatNoteOnIncorrect = true;
        // Neither 1.1 nor 0.8765432 is exact in binary, and they are compared with EXPECT_EQ
        // below, so the file must hold enough digits to give back the very same float.
        Settings::timeBetweenTargetNotes = 1.1f;
        Settings::numberOfTargetNotes = 3;
        Settings::playCorrectSound = false;
        Settings::freeplayInstrument = Instrument::Sitar;
        Settings::accuracyTrainingEnabledNotes["C#"] = false;
        Settings::enabledInstruments[Instrument::Voice] = true;
        Settings::enabledInstruments[Instrument::Oboe] = false;
        Stats::accuracyTraining_correctNotes = 2;
        Stats::accuracyTraining_totalNotes = 3;
        Stats::SetAccuracyTrainingPercentage();
        Stats::speedTraining_correctTaps = 5;
        Stats::speedTraining_totalTaps = 9;
        Stats::speedTraining_averageResponseTime = 0.8765432f;
        Stats::currentSession_accuracyTraining_totalNotes = 3;
        Stats::recentTestNoteStats["G#"] = {4, 3};
        Stats::recentTest_percentage = 87.5f;
        PlayerProfile::playerLevel = 7;
        PlayerProfile::playerName = name;
        PlayerProfile::firstTimeLaunch = false;
        PlayerProfile::firstTimeAccuracyTraining = false;
        Settings::Save();
        Stats::Save();
        PlayerProfile::Save();
    }
    kv::FilePreferenceStore reopened(folder.path());
    // Must precede LoadAll, which would otherwise not read from the reopened file.
    coretest::InstallWorld(reopened);
    LoadAll();
    EXPECT_EQ(Settings::ratingChoice, RatingChoice::Now);
    EXPECT_TRUE(Settings::repeatNoteOnIncorrect);
    EXPECT_EQ(Settings::timeBetweenTargetNotes, 1.1f);
    EXPECT_EQ(Settings::numberOfTargetNotes, 3);
    EXPECT_FALSE(Settings::playCorrectSound);
    EXPECT_EQ(Settings::freeplayInstrument, Instrument::Sitar);
    EXPECT_FALSE(*Settings::accuracyTrainingEnabledNotes.Find("C#"));
    EXPECT_TRUE(*Settings::accuracyTrainingEnabledNotes.Find("D"));
    EXPECT_TRUE(*Settings::enabledInstruments.Find(Instrument::Voice));
    EXPECT_FALSE(*Settings::enabledInstruments.Find(Instrument::Oboe));
    EXPECT_EQ(Keys(Settings::enabledInstruments), AllInstruments());
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, 2);
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 3);
    // Compared exactly, so the expected value is worked out in float and in this order: divide
    // first, then multiply by 100.
    EXPECT_EQ(Stats::accuracyTraining_percentage, 2.0f / 3.0f * 100.0f);
    EXPECT_EQ(Stats::speedTraining_correctTaps, 5);
    EXPECT_EQ(Stats::speedTraining_totalTaps, 9);
    EXPECT_EQ(Stats::speedTraining_averageResponseTime, 0.8765432f);
    EXPECT_EQ(Stats::currentSession_accuracyTraining_totalNotes, 0) << "the current run starts at 0";
    EXPECT_EQ(Stats::recentTestNoteStats.Find("G#")->totalOccurences, 4);
    EXPECT_EQ(Stats::recentTestNoteStats.Find("G#")->correctIdentifications, 3);
    EXPECT_EQ(Stats::recentTest_percentage, 87.5f);
    EXPECT_EQ(PlayerProfile::playerLevel, 7);
    EXPECT_EQ(PlayerProfile::playerName, name);
    EXPECT_FALSE(PlayerProfile::firstTimeLaunch);
    EXPECT_FALSE(PlayerProfile::firstTimeAccuracyTraining);
    // Not changed before the save, so it shows that an untouched flag keeps its default through
    // the round trip.
    EXPECT_TRUE(PlayerProfile::firstTimeTesting);
}

void EnableOnlyNotes(const std::vector<std::string>& on) {
    // Sets every entry that exists, on or off, and adds none. The map must have been filled by
    // Settings::Load before, or the loop does nothing.
    for (auto& [note, enabled] : Settings::accuracyTrainingEnabledNotes)
        enabled = std::find(on.begin(), on.end(), note) != on.end();
}
int EnabledNoteCount() {
    int n = 0;
    // A bool adds 1 when on and 0 when off.
    for (const auto& [note, enabled] : Settings::accuracyTrainingEnabledNotes) n += enabled;
    return n;
}

TEST_F(StoresTest, NoteToggleNeverGoesBelowTwoEnabledNotes) {
    struct Case {
        std::vector<std::string> on;
        std::string toggled;
        bool enabledAfter;
    };
    // With C and D on, switching either off would leave one, so the toggle is refused, while E may
    // still be switched on. With C, D and E on, C may go, because two remain.
    const std::vector<Case> cases = {
        {{"C", "D"}, "C", true},       {{"C", "D"}, "D", true},       {{"C", "D"}, "E", true},
        {{"C", "D", "E"}, "C", false}, {{"C", "D", "E"}, "F#", true}, {kAlphabeticNotes, "A#", false},
    };
    Settings::Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toggled + " with " + std::to_string(c.on.size()) + " enabled");
        EnableOnlyNotes(c.on);
        Settings::ToggleAccuracyTrainingEnabledNote(c.toggled);
        EXPECT_EQ(*Settings::accuracyTrainingEnabledNotes.Find(c.toggled), c.enabledAfter);
    }
    EnableOnlyNotes({"C", "D"});
    // H is no key of the map. The size check matters because indexing the map with an unknown name
    // could add an entry, which would then be saved as a note.
    Settings::ToggleAccuracyTrainingEnabledNote("H");
    EXPECT_EQ(Settings::accuracyTrainingEnabledNotes.size(), 12u) << "an unknown name adds nothing";
    EXPECT_EQ(EnabledNoteCount(), 2);
    EXPECT_TRUE(prefs.Entries("set ").empty()) << "toggles do not save";
}

// The toggle returns the state of the instrument after the call, not whether the call changed
// something: the refused switch-off of Piano returns true, just like the switch-on of Voice.
TEST_F(StoresTest, InstrumentToggleKeepsAtLeastOneEnabled) {
    Settings::Load();
    // Leaves Piano as the only one enabled, the case in which a switch-off must be refused.
    for (auto& [instrument, enabled] : Settings::enabledInstruments) enabled = instrument == Instrument::Piano;
    EXPECT_TRUE(Settings::ToggleInstrument(Instrument::Piano)) << "the last one stays";
    EXPECT_TRUE(*Settings::enabledInstruments.Find(Instrument::Piano));
    EXPECT_TRUE(Settings::ToggleInstrument(Instrument::Voice)) << "a disabled one switches on";
    EXPECT_TRUE(*Settings::enabledInstruments.Find(Instrument::Voice));
    EXPECT_FALSE(Settings::ToggleInstrument(Instrument::Piano)) << "with two on, one may go";
    EXPECT_FALSE(*Settings::enabledInstruments.Find(Instrument::Piano));
    EXPECT_TRUE(prefs.Entries("set ").empty()) << "toggles do not save";
}

TEST_F(StoresTest, ResponseTimeAveragesRunOverTheCorrectTaps) {
    LoadAll();
    Stats::speedTraining_correctTaps = 3;
    Stats::speedTraining_averageResponseTime = 2.0f;
    Stats::currentSession_speedTraining_averageResponseTime = 9.0f;  // whatever it was, n = 1 replaces it
    const float taps[] = {0.5f, 1.0f, 1.5f};
    for (float t : taps) {
        // Both counts go up before the average is set, because SetResponseTimeAverage takes them
        // as already including the new tap: average = (old average * (n - 1) + t) / n. Called
        // before the increment, it would give the tap too much weight and, at a count of 0, divide
        // by zero.
        ++Stats::speedTraining_correctTaps;
        ++Stats::currentSession_speedTraining_correctTaps;
        Stats::SetResponseTimeAverage(t);
        if (Stats::currentSession_speedTraining_correctTaps == 1) {
            EXPECT_EQ(Stats::currentSession_speedTraining_averageResponseTime, 0.5f);
            // The all-time count is now 4: three taps at 2.0 and one at 0.5 give 6.5 / 4 = 1.625.
            EXPECT_FLOAT_EQ(Stats::speedTraining_averageResponseTime, (0.5f + 2.0f * 3) / 4);
        }
    }
    // The session has its own count, so its average is (0.5 + 1.0 + 1.5) / 3 = 1.0. The all-time
    // one goes on from the three earlier taps: (6 + 3) / 6 = 1.5.
    EXPECT_FLOAT_EQ(Stats::currentSession_speedTraining_averageResponseTime, 1.0f);
    EXPECT_FLOAT_EQ(Stats::speedTraining_averageResponseTime, (2.0f * 3 + 0.5f + 1.0f + 1.5f) / 6);

    Stats::speedTraining_correctTaps = 4;
    Stats::speedTraining_averageResponseTime = 2.0f;
    Stats::currentSession_speedTraining_correctTaps = 1;
    Stats::SetResponseTimeAverage(1.0f);
    // Four taps including the new one: (2.0 * 3 + 1.0) / 4 = 1.75.
    EXPECT_FLOAT_EQ(Stats::speedTraining_averageResponseTime, 1.75f);
}

TEST_F(StoresTest, PercentagesAreFloatDivisions) {
    LoadAll();
    Stats::accuracyTraining_correctNotes = 2;
    Stats::accuracyTraining_totalNotes = 3;
    Stats::currentSession_accuracyTraining_correctNotes = 1;
    Stats::currentSession_accuracyTraining_totalNotes = 8;
    // Sets both the all-time and the session percentage. Dividing the ints would give 0 for 2 / 3
    // and for 1 / 8; the expected results are 66.67 and 12.5.
    Stats::SetAccuracyTrainingPercentage();
    EXPECT_FLOAT_EQ(Stats::accuracyTraining_percentage, 200.0f / 3.0f);
    EXPECT_EQ(Stats::currentSession_accuracyTraining_percentage, 12.5f);
    // The total comes first and the correct answers second: 41 of 48 is about 85.42 percent.
    // Swapped arguments would give more than 100.
    Stats::SetRecentTestPercentage(48, 41);
    EXPECT_FLOAT_EQ(Stats::recentTest_percentage, 4100.0f / 48.0f);
}

// Non-zero values in every group of Stats.
void FillStats() {
    Stats::accuracyTraining_correctNotes = 5;
    Stats::accuracyTraining_totalNotes = 6;
    Stats::accuracyTraining_percentage = 83.3f;
    Stats::speedTraining_correctTaps = 7;
    Stats::speedTraining_totalTaps = 8;
    Stats::speedTraining_averageResponseTime = 0.7f;
    Stats::currentSession_accuracyTraining_correctNotes = 1;
    Stats::currentSession_accuracyTraining_totalNotes = 2;
    Stats::currentSession_accuracyTraining_percentage = 50;
    Stats::currentSession_speedTraining_correctTaps = 3;
    Stats::currentSession_speedTraining_totalTaps = 4;
    Stats::currentSession_speedTraining_averageResponseTime = 0.4f;
    // Changes only entries that exist, so LoadAll has to run before FillStats. Without it the map
    // is empty and the tests below would find no notes to check.
    for (auto& [note, s] : Stats::recentTestNoteStats) s = {3, 2};
    Stats::recentTest_percentage = 66.7f;
}

TEST_F(StoresTest, ClearStatsZeroesTheTrainingFiguresOnlyAndSaves) {
    LoadAll();
    FillStats();
    // FillStats sets fields only, but LoadAll may have left entries in the log; from here on it
    // shows what ClearStats does.
    prefs.log.clear();
    Stats::ClearStats();
    EXPECT_EQ(Stats::accuracyTraining_correctNotes + Stats::accuracyTraining_totalNotes +
                  Stats::speedTraining_correctTaps + Stats::speedTraining_totalTaps +
                  Stats::currentSession_accuracyTraining_correctNotes +
                  Stats::currentSession_accuracyTraining_totalNotes + Stats::currentSession_speedTraining_correctTaps +
                  Stats::currentSession_speedTraining_totalTaps,
              0);
    EXPECT_EQ(Stats::accuracyTraining_percentage + Stats::speedTraining_averageResponseTime +
                  Stats::currentSession_accuracyTraining_percentage +
                  Stats::currentSession_speedTraining_averageResponseTime,
              0.0f);
    // The results of the recent test are not training figures, so they stay, both the percentage
    // and the counts of each note.
    EXPECT_EQ(Stats::recentTest_percentage, 66.7f);
    EXPECT_EQ(Stats::recentTestNoteStats.Find("A#")->totalOccurences, 3);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetInt("speedTraining_totalTaps", -1), 0);
    // The note counts of the recent test are stored too, although ClearStats did not change them:
    // it saves the whole of Stats, not only the figures it zeroed.
    EXPECT_EQ(prefs.GetInt("recentTestNoteStats_correctIdentifications_C", -1), 2);
    EXPECT_EQ(prefs.Entries("set ").back(), "flush");
}

TEST_F(StoresTest, StatsProfileClearResetsTheRecentTestOnlyAndSaves) {
    LoadAll();
    FillStats();
    prefs.log.clear();
    // The other half of ClearStats: it resets the recent test and keeps the training figures. The
    // function of the same name in PlayerProfile is a separate one, tested further down.
    Stats::ClearPlayerProfile();
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 6);
    EXPECT_EQ(Stats::currentSession_speedTraining_averageResponseTime, 0.4f);
    EXPECT_EQ(Stats::recentTest_percentage, 0.0f);
    // The twelve entries stay with counts of 0. Removing them would change which keys the next
    // save writes.
    EXPECT_EQ(Stats::recentTestNoteStats.size(), 12u);
    for (const auto& [note, s] : Stats::recentTestNoteStats) EXPECT_EQ(s.totalOccurences + s.correctIdentifications, 0);
    EXPECT_EQ(prefs.GetInt("recentTestNoteStats_totalOccurences_E", -1), 0);
    EXPECT_EQ(prefs.GetFloat("recentTest_percentage", -1), 0.0f);
    EXPECT_EQ(prefs.Entries("set ").back(), "flush");
}

TEST_F(StoresTest, ClearRecentTestNotesKeepsTheEntriesAndWritesNothing) {
    LoadAll();
    FillStats();
    prefs.log.clear();
    // Unlike the two clears above, this one works in memory only: it neither saves nor resets the
    // percentage, so the stored counts stay as they were until a later save.
    Stats::ClearRecentTestNotes();
    EXPECT_EQ(Keys(Stats::recentTestNoteStats), kTestOrderNotes);
    for (const auto& [note, s] : Stats::recentTestNoteStats) EXPECT_EQ(s.totalOccurences + s.correctIdentifications, 0);
    EXPECT_EQ(Stats::recentTest_percentage, 66.7f);
    EXPECT_TRUE(prefs.log.empty());
}

// Notes each profile event together with the state of the store at that moment. If the last thing
// logged is not a flush, the entry gets the suffix "(before saving)", so a plain "level" proves
// that the new value was already saved when the listeners were told.
struct ProfileEvents {
    coretest::RecordingPreferenceStore* prefs;
    std::vector<std::string> seen;
    void OnLevel() { seen.push_back(Saved("level")); }
    void OnName() { seen.push_back(Saved("name")); }
    std::string Saved(const std::string& what) {
        return what + (prefs->log.empty() || prefs->log.back() != "flush" ? " (before saving)" : "");
    }
};

class PlayerProfileTest : public WorldTest {
protected:
    void SetUp() override {
        // The base set-up comes first, then the load and the listeners. Clearing the log last
        // matters: a flush left over from earlier would make an event raised before saving look as
        // if it came after.
        WorldTest::SetUp();
        PlayerProfile::Load();
        GameEvents::playerLevelChanged.AddListener(&events, &ProfileEvents::OnLevel);
        GameEvents::playerNameChanged.AddListener(&events, &ProfileEvents::OnName);
        prefs.log.clear();
    }
    // The store belongs to the base class and so already exists when its address is taken here.
    ProfileEvents events{&prefs, {}};
};

TEST_F(PlayerProfileTest, LevelUpStopsAtTen) {
    PlayerProfile::playerLevel = 9;
    PlayerProfile::LevelUp();
    EXPECT_EQ(PlayerProfile::playerLevel, 10);
    EXPECT_EQ(prefs.GetInt("playerLevel", 0), 10);
    // One event, and without the suffix, so the level was saved before it was raised.
    EXPECT_EQ(events.seen, std::vector<std::string>{"level"});

    prefs.log.clear();
    events.seen.clear();
    // At 10 the call does nothing at all: no save and no event. Listeners can therefore take the
    // event to mean that the level did change.
    PlayerProfile::LevelUp();
    EXPECT_EQ(PlayerProfile::playerLevel, 10);
    EXPECT_TRUE(prefs.log.empty());
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(PlayerProfileTest, ClearGivesANewPlayerWhoIsNotGreetedAgain) {
    PlayerProfile::playerLevel = 7;
    PlayerProfile::playerName = "Ann";
    // All flags are set to false first, so those that come back as true must have been reset by
    // the clear.
    PlayerProfile::firstTimeLaunch = false;
    PlayerProfile::firstTimeSpeedTraining = false;
    PlayerProfile::firstTimeAccuracyTraining = false;
    PlayerProfile::firstTimeTesting = false;
    PlayerProfile::ClearPlayerProfile();
    EXPECT_EQ(PlayerProfile::playerLevel, 1);
    EXPECT_EQ(PlayerProfile::playerName, "Player");
    // The one flag that is not reset: the player starts again at level 1 with the default name and
    // sees the first-time hints of the modes, but not those of a first launch.
    EXPECT_FALSE(PlayerProfile::firstTimeLaunch);
    EXPECT_TRUE(PlayerProfile::firstTimeSpeedTraining);
    EXPECT_TRUE(PlayerProfile::firstTimeAccuracyTraining);
    EXPECT_TRUE(PlayerProfile::firstTimeTesting);
    EXPECT_EQ(prefs.GetInt("playerLevel", 0), 1);
    EXPECT_EQ(prefs.GetString("playerName", ""), "Player");
    // The fallback of -1 shows that the 0 is stored. If it were missing, the next load would read
    // the default, which is true.
    EXPECT_EQ(prefs.GetInt("firstTimeLaunch", -1), 0);
    EXPECT_EQ(prefs.GetInt("firstTimeTesting", -1), 1);
    // Each event comes once, the level before the name, and neither carries the suffix, so
    // everything was saved before either was raised.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"level", "name"}));
}

}  // namespace
