// The pitch names accuracy training asks: those the player has enabled, or for one visit a level's.
#include "core/TrainingNotes.h"

#include <algorithm>
#include <utility>

#include "core/Settings.h"

// A non-empty practised list replaces the enabled notes as a whole, so a practised note is
// returned even if the player has it off. The result is empty when nothing is practised and every
// note is off.
std::vector<std::string> TrainingNotes::Names() {
    if (!practisedNotes.empty()) return practisedNotes;
    std::vector<std::string> names;
    for (const auto& [name, enabled] : Settings::accuracyTrainingEnabledNotes)
        if (enabled) names.push_back(name);
    return names;
}

bool TrainingNotes::InPlay(const std::string& name) {
    if (practisedNotes.empty()) return Enabled(name);
    return std::ranges::find(practisedNotes, name) != practisedNotes.end();
}

bool TrainingNotes::Enabled(const std::string& name) {
    const bool* enabled = Settings::accuracyTrainingEnabledNotes.Find(name);
    return enabled && *enabled;
}

void TrainingNotes::Practise(int level, std::vector<std::string> notes) {
    practisedNotes = std::move(notes);
    // Tests the member because `notes` has just been moved from. Practise(3, {}) ends with level
    // 0, the same state EndPractice leaves.
    practisedLevel = practisedNotes.empty() ? 0 : level;
}

void TrainingNotes::EndPractice() {
    practisedLevel = 0;
    practisedNotes.clear();
}
