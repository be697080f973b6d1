// A button that asks for a given screen or mode.
#pragma once

#include "core/GameManager.h"

class ModeStartButton : public kv::Component {
public:
    // The state this button asks for; set per button in the scene.
    GameManager::GameState mode = GameManager::GameState::Menu;

    // Click target: raises modeButtonPressed with mode.
    void ButtonPressed();
};
