// The help button of a mode screen: shows the mode's tutorial again, then starts the mode afresh.
#include "screens/TutorialAgainButton.h"

#include <algorithm>

#include "host/runtime/Element.h"

using GameState = GameManager::GameState;

bool* TutorialAgainButton::FirstTimeMark(GameState state) const {
    const auto it = std::ranges::find_if(tutorials, [state](const ModeTutorial& t) { return t.state == state; });
    return it != tutorials.end() ? it->firstTime : nullptr;
}

TutorialAgainButton::TutorialAgainButton() {
    Listen(GameEvents::gameStateChanged, &TutorialAgainButton::OnGameStateChanged);
    Listen(GameEvents::message_startTest, &TutorialAgainButton::OnStartTest);
}

void TutorialAgainButton::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (button) button->SetActive(FirstTimeMark(args.newState) != nullptr);
}

void TutorialAgainButton::OnStartTest(int level) { testLevel = level; }

// The mode stops as on leaving it, and its entry shows the tutorial, which marks it seen again.
void TutorialAgainButton::ButtonPressed() {
    const GameState state = GameManager::instance->gameState;
    bool* firstTime = FirstTimeMark(state);
    if (!firstTime) return;
    *firstTime = true;
    GameEvents::modeButtonPressed.Invoke(state);
    if (state == GameState::Testing) GameEvents::message_startTest.Invoke(testLevel);
}
