// A timbre at an octave the pitch check plays its notes in, and the check's own sets of them.
#pragma once

#include <string>
#include <vector>

struct CheckVoice {
    std::string timbre;  // "Piano", or a timbre no mode trains with, as "Vibraphone"
    int octave = 4;
    // Whether the training modes play this timbre at this octave (a trained instrument at 4 or 5).
    bool trained = false;

    // The folder of its samples below the assets: "Audio/Notes/Piano" for a trained voice,
    // "Audio/Check/Piano" for the check's own.
    std::string Folder() const;
    // The sample's name for a pitch, as "C#2".
    std::string NoteName(const std::string& pitch) const { return pitch + std::to_string(octave); }
};

// The voices only the check plays: trained timbres at octaves 2, 3 and 6, and four timbres no mode
// trains with, each at octaves it can play. The build renders exactly these sets.
const std::vector<CheckVoice>& UntrainedCheckVoices();
// Each trained instrument at octaves 4 and 5.
const std::vector<CheckVoice>& TrainedCheckVoices();
// The check's folders that only it uses ("Audio/Check/..."), the maskers' included.
std::vector<std::string> CheckOnlyFolders();
// The folder of the maskers played between the check's trials.
inline constexpr const char* kMaskerFolder = "Audio/Check/Maskers";
