// A button that starts a level test: of its own level once the player has reached it, or of the player's level.
#pragma once

#include "core/ListeningComponent.h"

namespace kv {
class Button;
class Element;
}  // namespace kv

class TestStartButton : public ListeningComponent {
public:
    // The button itself; set in the scene.
    kv::Button* b = nullptr;
    // The level a fixed button starts (1 and up); set in the scene.
    int testLevel = 1;
    // Starts the player's own level and is never enabled or disabled here.
    bool dynamic = false;
    // A lock shown on a fixed button while the player has not reached its level. A button with one
    // stays pressable then, tinted as a disabled one, and a press says what opens the level
    // (lockedLevelPressed) instead of starting it; a button without one cannot be pressed.
    kv::Element* lockMark = nullptr;

    TestStartButton();
    void Start() override;

    // Pressable exactly when the player has reached testLevel, or shown locked (see lockMark).
    void SetEnabledState();
    // Whether the button's level lies above the player's.
    bool Locked() const;
    // Click target: asks for the test screen, then for the test; on a locked level, says what opens it.
    void ButtonPressed();
    void OnPlayerLevelChanged();
};
