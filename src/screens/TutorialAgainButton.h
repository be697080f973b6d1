// The help button of a mode screen: shows the mode's tutorial over it, and the mode takes up where it was.
#pragma once

#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

// Shown only on the screens of the modes that have a tutorial. The mode waits beneath the
// tutorial and, when it ends, goes on at the same question or note: nothing asked is lost.
class TutorialAgainButton : public ListeningComponent {
public:
    // The help button; this component lives beside it, on an element that stays active.
    kv::Element* button = nullptr;
    // The modes that have a tutorial.
    std::vector<GameManager::GameState> modes;

    TutorialAgainButton();

    // Click target: raises helpButtonPressed.
    void ButtonPressed();
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
};
