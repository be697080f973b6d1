// The steps every exercise mode takes the same way.
#include "modes/ModeLifecycle.h"

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"

bool ModeLifecycle::ShowTutorialOnce(bool& firstTime) {
    if (!firstTime) return false;
    GameEvents::message_showTutorial.Invoke();
    // Cleared before Save, so that what is stored already carries the mark. Later entries then
    // return false at the first test, and the caller starts its mode itself.
    firstTime = false;
    PlayerProfile::Save();
    return true;
}

bool ModeLifecycle::OwnTutorialEnded(GameManager::GameState ended, GameManager::GameState mode) {
    return ended == mode && InMode(mode);
}

bool ModeLifecycle::InMode(GameManager::GameState mode) { return GameManager::instance->gameState == mode; }
