// The help button of a mode screen: shows the mode's tutorial again, then starts the mode afresh.
#pragma once

#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "screens/ModeTutorial.h"

// A tutorial is marked seen as soon as it is shown, also when the player left during it; this
// button shows it again. It is shown only on the screens of the modes that have a tutorial.
class TutorialAgainButton : public ListeningComponent {
public:
    // The help button; this component lives beside it, on an element that stays active.
    kv::Element* button = nullptr;
    // The modes that have a tutorial, with the marks that show it again.
    std::vector<ModeTutorial> tutorials;

    TutorialAgainButton();

    // Click target: enters the current mode again as a first-time player would.
    void ButtonPressed();
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnStartTest(int level);

private:
    // The first-time mark of the state's tutorial, or null for a state without one.
    bool* FirstTimeMark(GameManager::GameState state) const;

    // The level of the test under way, started again after its tutorial.
    int testLevel = 1;
};
