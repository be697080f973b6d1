// A level's practise button: accuracy training on only that level's notes, for one visit.
#pragma once

#include <string>
#include <vector>

#include "core/ListeningComponent.h"

namespace kv {
class Element;
}

// Offered once the player has reached the level; the player's own choice of notes stays as it is.
class LevelPractiseButton : public ListeningComponent {
public:
    // The button, shown exactly when the player has reached testLevel; set in the scene.
    kv::Element* b = nullptr;
    int testLevel = 1;
    // The level's pitch names; set in the scene.
    std::vector<std::string> notes;

    LevelPractiseButton();
    void Start() override;

    void SetShownState();
    // Click target: asks for these notes to practise, then for accuracy training.
    void ButtonPressed();
    void OnPlayerLevelChanged();
};
