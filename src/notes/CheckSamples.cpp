// Loading the pitch check's folders on demand and finding its notes.
#include "notes/CheckSamples.h"

#include <algorithm>

#include "host/Platform.h"
#include "music/Instrument.h"
#include "notes/NoteDatabase.h"

// Brings in the pitch check's own folders and finds notes in them. Request only moves the folders
// forward in the loading order; Ready is what stores arrived folders in the shared map, so it has
// to be called again until it returns true. Note and Maskers read that map and load nothing
// themselves, while trained voices are looked up in NoteDatabase instead.
void CheckSamples::Request() {
    auto& resources = kv::Platform::Resources();
    // Each request goes before the earlier ones: the maskers, asked last, come first.
    for (const auto& folder : CheckOnlyFolders()) resources.Prioritize(folder);
}

bool CheckSamples::Ready() {
    auto& resources = kv::Platform::Resources();
    bool all = true;
    for (const auto& folder : CheckOnlyFolders()) {
        if (loaded.contains(folder)) continue;
        if (resources.FolderProgress(folder) < 1.0f) {
            // Going on instead of returning lets later folders that have arrived load in this same
            // call.
            all = false;
            continue;
        }
        loaded[folder] = resources.LoadAllClips(folder);
    }
    return all;
}

float CheckSamples::Progress() {
    const auto folders = CheckOnlyFolders();
    // Each folder weighs the same whatever its size: with nine folders, six loaded, one half
    // arrived and two not begun give 6.5 / 9, about 0.72.
    float sum = 0;
    for (const auto& folder : folders)
        sum +=
            loaded.contains(folder) ? 1.0f : std::clamp(kv::Platform::Resources().FolderProgress(folder), 0.0f, 1.0f);
    return sum / static_cast<float>(folders.size());
}

kv::AudioClip CheckSamples::Note(const CheckVoice& voice, const std::string& pitch) {
    const std::string name = voice.NoteName(pitch);
    if (voice.trained) {
        for (Instrument instrument : AllInstruments())
            if (InstrumentName(instrument) == voice.timbre) return NoteDatabase::GetNote(instrument, name);
        return nullptr;
    }
    const auto it = loaded.find(voice.Folder());
    if (it == loaded.end()) return nullptr;
    for (const auto& clip : it->second)
        if (clip && clip->Name() == name) return clip;
    return nullptr;
}

std::vector<kv::AudioClip> CheckSamples::Maskers() {
    const auto it = loaded.find(kMaskerFolder);
    return it == loaded.end() ? std::vector<kv::AudioClip>{} : it->second;
}

void CheckSamples::ResetToStartValues() { loaded.clear(); }
