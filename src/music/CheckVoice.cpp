// The pitch check's voices: the trained notes, and the sets rendered for the check alone.
#include "music/CheckVoice.h"

#include <algorithm>

#include "music/Instrument.h"

// Keeps the pitch check's two fixed lists of voices, each built on first use, and derives from a
// voice the folder that holds its samples.
std::string CheckVoice::Folder() const { return (trained ? "Audio/Notes/" : "Audio/Check/") + timbre; }

const std::vector<CheckVoice>& UntrainedCheckVoices() {
    static const std::vector<CheckVoice> voices = {
        {"Cello", 2},      {"Cello", 3},       {"Viola", 3},       {"Piano", 6},      {"Flute", 6},
        {"Vibraphone", 4}, {"Vibraphone", 5},  {"FrenchHorn", 3},  {"FrenchHorn", 4}, {"Bassoon", 2},
        {"Bassoon", 3},    {"Harpsichord", 4}, {"Harpsichord", 5},
    };
    return voices;
}

const std::vector<CheckVoice>& TrainedCheckVoices() {
    static const std::vector<CheckVoice> voices = [] {
        std::vector<CheckVoice> list;
        // Both octaves of an instrument stand side by side, so sixteen instruments give 32 voices.
        for (Instrument instrument : AllInstruments())
            for (int octave : {4, 5}) list.push_back({InstrumentName(instrument), octave, true});
        return list;
    }();
    return voices;
}

std::vector<std::string> CheckOnlyFolders() {
    std::vector<std::string> folders;
    // Voices that differ only in octave share a folder, so the thirteen voices give eight folders.
    // The maskers' folder follows as the ninth, and CheckSamples::Request relies on it being last.
    for (const auto& voice : UntrainedCheckVoices())
        if (std::ranges::find(folders, voice.Folder()) == folders.end()) folders.push_back(voice.Folder());
    folders.emplace_back(kMaskerFolder);
    return folders;
}
