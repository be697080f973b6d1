// Loading, saving and the toggles of the settings store.
#include "core/Settings.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/StoreTable.h"
#include "host/Platform.h"

namespace {
// The order in which the note keys are read and written, and so the order of the map.
const std::vector<std::string> kEnabledNotesOrder = {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};

template <class Map>
int CountEnabled(const Map& map) {
    return static_cast<int>(std::count_if(map.begin(), map.end(), [](const auto& entry) { return entry.second; }));
}

bool IsRatingChoiceValue(int value) { return value >= 0 && value <= 2; }

// The rating countdown: a key that is missing, or holds no int, reads as none (its owner then
// starts from its own interval); none is never written.
StoreTable::Row RatingCountdownRow(std::string key) {
    // What a key of another type reads as; taken as none, like a missing key.
    constexpr int32_t kNotAnInt = INT32_MIN;
    return {[key](const kv::PreferenceStore& prefs) {
                const int32_t value = prefs.HasKey(key) ? prefs.GetInt(key, kNotAnInt) : kNotAnInt;
                Settings::ratingModesLeft = value == kNotAnInt ? std::nullopt : std::optional<int>(value);
            },
            [key](kv::PreferenceStore& prefs) {
                if (Settings::ratingModesLeft) prefs.SetInt(key, *Settings::ratingModesLeft);
            },
            [] { Settings::ratingModesLeft.reset(); }};
}

// Every key of the store, in the order of reading and writing: key, field, the value a missing
// key loads as, then the start value where it differs.
const StoreTable& Table() {
    using T = StoreTable;
    static const StoreTable table = {
        T::Choice("ratingChoice", Settings::ratingChoice, IsRatingChoiceValue, RatingChoice::Later),
        T::Value("repeatNoteOnIncorrect", Settings::repeatNoteOnIncorrect, false),
        T::Value("playCorrectSound", Settings::playCorrectSound, true, false),
        T::Value("numberOfTargetNotes", Settings::numberOfTargetNotes, 1),
        T::Value("timeBetweenTargetNotes", Settings::timeBetweenTargetNotes, 1.0f),
        T::Choice("freeplayInstrument", Settings::freeplayInstrument, IsInstrumentValue, Instrument::Piano,
                  Instrument::Harp),
        T::Family(Settings::accuracyTrainingEnabledNotes, kEnabledNotesOrder, T::Verbatim,
                  [](const std::string&) { return true; }, {T::Whole<bool>("enabledNotes_")}),
        T::Family(Settings::enabledInstruments, AllInstruments(), InstrumentName,
                  [](const Instrument& instrument) { return instrument != Instrument::Voice; },
                  {T::Whole<bool>("enabledInstruments_")}),
        T::Value("testLength", Settings::testLength, 48, 0),
        T::Value("dailySessionMinutes", Settings::dailySessionMinutes, 10, 0),
        RatingCountdownRow("RatingManager_modesLeft"),
    };
    return table;
}
}  // namespace

// A stored count of notes per question outside what the settings offer is read as the nearest one.
void Settings::Load() {
    Table().Load(kv::Platform::Prefs());
    numberOfTargetNotes = std::clamp(numberOfTargetNotes, 1, Settings::kMostTargetNotes);
    // A session length the settings do not offer is read as the usual ten minutes.
    if (std::ranges::find(kDailySessionChoices, dailySessionMinutes) == std::end(kDailySessionChoices))
        dailySessionMinutes = 10;
}

void Settings::Save() {
    Table().Save(kv::Platform::Prefs());
    kv::Platform::Prefs().Flush();
}

void Settings::ToggleAccuracyTrainingEnabledNote(const std::string& note) {
    bool* enabled = accuracyTrainingEnabledNotes.Find(note);
    if (!enabled) return;
    if (*enabled && CountEnabled(accuracyTrainingEnabledNotes) < 3) return;
    *enabled = !*enabled;
}

bool Settings::ToggleInstrument(Instrument instrument) {
    bool* enabled = enabledInstruments.Find(instrument);
    if (!enabled) return false;
    if (*enabled && CountEnabled(enabledInstruments) < 2) return true;
    *enabled = !*enabled;
    return *enabled;
}

void Settings::ResetToStartValues() { Table().Reset(); }
