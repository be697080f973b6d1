// The help button of a mode screen: shows the mode's tutorial over it, and the mode takes up where it was.
#include "screens/TutorialAgainButton.h"

#include <algorithm>

#include "host/runtime/Element.h"

TutorialAgainButton::TutorialAgainButton() {
    Listen(GameEvents::gameStateChanged, &TutorialAgainButton::OnGameStateChanged);
}

void TutorialAgainButton::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (button) button->SetActive(std::ranges::find(modes, args.newState) != modes.end());
}

void TutorialAgainButton::ButtonPressed() { GameEvents::helpButtonPressed.Invoke(); }
