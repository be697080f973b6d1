// The header strip shared by the mode screens: back button, mode icon and title, level, progress bar.
#pragma once

#include <vector>

#include "core/GameManager.h"

namespace kv {
class Element;
}

// Adds "HeaderPanel" to the root, shown in the given states and hidden as the scene starts.
void BuildSceneHeader(kv::Element& root, std::vector<GameManager::GameState> shownIn);
