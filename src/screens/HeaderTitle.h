// What the header strip shows on one screen: its title, its icon, whether the level under test, and
// whether the progress bar.
#pragma once

#include <string>

#include "core/GameManager.h"

struct HeaderTitle {
    GameManager::GameState state = GameManager::GameState::Menu;
    std::string titleKey;  // localization key of the title
    std::string icon;      // picture path
    bool showsLevel = false;
    bool showsProgress = true;
};
