// Loading, saving and the toggles of the settings store.
#include "core/Settings.h"

#include <algorithm>
#include <array>

#include "host/Platform.h"

namespace {
// The order in which the note keys are read and written, and so the order of the map.
const std::array<std::string, 12> kEnabledNotesOrder = {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};

std::string NoteKey(const std::string& note) { return "enabledNotes_" + note; }
std::string InstrumentKey(Instrument instrument) { return "enabledInstruments_" + InstrumentName(instrument); }

template <class Map>
int CountEnabled(const Map& map) {
    return static_cast<int>(std::count_if(map.begin(), map.end(), [](const auto& entry) { return entry.second; }));
}

// A stored enumeration value outside its range reads as the key's default.
RatingChoice RatingChoiceFromInt(int value) {
    return value >= 0 && value <= 2 ? static_cast<RatingChoice>(value) : RatingChoice::Later;
}
Instrument InstrumentFromInt(int value) {
    return IsInstrumentValue(value) ? static_cast<Instrument>(value) : Instrument::Piano;
}
}  // namespace

void Settings::Load() {
    auto& prefs = kv::Platform::Prefs();
    ratingChoice = RatingChoiceFromInt(prefs.GetInt("ratingChoice", 0));
    repeatNoteOnIncorrect = IntToBool(prefs.GetInt("repeatNoteOnIncorrect", 0));
    playCorrectSound = IntToBool(prefs.GetInt("playCorrectSound", 1));
    numberOfTargetNotes = prefs.GetInt("numberOfTargetNotes", 1);
    timeBetweenTargetNotes = prefs.GetFloat("timeBetweenTargetNotes", 1.0f);
    freeplayInstrument = InstrumentFromInt(prefs.GetInt("freeplayInstrument", static_cast<int>(Instrument::Piano)));
    for (const auto& note : kEnabledNotesOrder)
        accuracyTrainingEnabledNotes[note] = IntToBool(prefs.GetInt(NoteKey(note), 1));
    for (Instrument instrument : AllInstruments()) {
        const int enabledByDefault = BoolToInt(instrument != Instrument::Voice);
        enabledInstruments[instrument] = IntToBool(prefs.GetInt(InstrumentKey(instrument), enabledByDefault));
    }
    testLength = prefs.GetInt("testLength", 48);
}

void Settings::Save() {
    auto& prefs = kv::Platform::Prefs();
    prefs.SetInt("ratingChoice", static_cast<int>(ratingChoice));
    prefs.SetInt("repeatNoteOnIncorrect", BoolToInt(repeatNoteOnIncorrect));
    prefs.SetInt("playCorrectSound", BoolToInt(playCorrectSound));
    prefs.SetInt("numberOfTargetNotes", numberOfTargetNotes);
    prefs.SetFloat("timeBetweenTargetNotes", timeBetweenTargetNotes);
    prefs.SetInt("freeplayInstrument", static_cast<int>(freeplayInstrument));
    for (const auto& note : kEnabledNotesOrder)
        if (const bool* enabled = accuracyTrainingEnabledNotes.Find(note)) prefs.SetInt(NoteKey(note), BoolToInt(*enabled));
    for (const auto& [instrument, enabled] : enabledInstruments) prefs.SetInt(InstrumentKey(instrument), BoolToInt(enabled));
    prefs.SetInt("testLength", testLength);
    prefs.Flush();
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

void Settings::ResetToStartValues() {
    ratingChoice = RatingChoice::Later;
    repeatNoteOnIncorrect = false;
    timeBetweenTargetNotes = 1.0f;
    numberOfTargetNotes = 1;
    playCorrectSound = false;
    freeplayInstrument = Instrument::Harp;
    accuracyTrainingEnabledNotes.clear();
    enabledInstruments.clear();
    testLength = 0;
}
