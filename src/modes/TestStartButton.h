// A button that starts a level test: of its own level once the player has reached it, or of the player's level.
#pragma once

#include "core/ListeningComponent.h"

namespace kv {
class Button;
}

class TestStartButton : public ListeningComponent {
public:
    // The button itself; set in the scene.
    kv::Button* b = nullptr;
    // The level a fixed button starts (1 and up); set in the scene.
    int testLevel = 1;
    // Starts the player's own level and is never enabled or disabled here.
    bool dynamic = false;

    TestStartButton();
    void Start() override;

    // Pressable exactly when the player has reached testLevel.
    void SetEnabledState();
    // Click target: asks for the test screen, then for the test.
    void ButtonPressed();
    void OnPlayerLevelChanged();
};
