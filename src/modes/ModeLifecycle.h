// The steps every exercise mode takes the same way: its tutorial once on entry, and its start when
// that tutorial ends.
#pragma once

#include "core/GameManager.h"

class ModeLifecycle {
public:
    // On entering a mode: shows its tutorial if the player has not seen it, marking it seen and
    // saving the mark at once (a player who leaves during it is not shown it again). Returns
    // whether it showed it; otherwise the mode starts now.
    static bool ShowTutorialOnce(bool& firstTime);
    // Whether the tutorial that ended was the mode's own and the player is still in the mode, so
    // that it starts now; one that ends after the player has left starts nothing elsewhere.
    static bool OwnTutorialEnded(GameManager::GameState ended, GameManager::GameState mode);
    // Whether the app is in the mode now.
    static bool InMode(GameManager::GameState mode);
};
