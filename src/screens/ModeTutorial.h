// A mode whose screen has a tutorial, and the first-time mark that shows it on the next entry.
#pragma once

#include "core/GameManager.h"

struct ModeTutorial {
    GameManager::GameState state = GameManager::GameState::Menu;
    bool* firstTime = nullptr;
};
