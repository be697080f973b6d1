// A label that says how many pitches daily training's path has mastered ("3 of 12 pitches mastered").
#pragma once

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ListeningComponent.h"

namespace kv {
class Label;
}

// Reads the path from the answer history when the scene starts, whenever its screen is entered,
// and after a reset of the profile (which raises playerLevelChanged).
class PitchesMasteredText : public ListeningComponent {
public:
    // The label of the element this component is placed on (taken in Awake).
    kv::Label* text = nullptr;
    // The screen it is shown on.
    GameManager::GameState myState = GameManager::GameState::Menu;

    PitchesMasteredText();

    void Awake() override;
    void Start() override;
    void Refresh();

private:
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
};
