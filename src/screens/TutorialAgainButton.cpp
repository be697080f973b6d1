// The help button of a mode screen: shows the mode's tutorial again, then starts the mode afresh.
#include "screens/TutorialAgainButton.h"

#include "core/PlayerProfile.h"
#include "host/Element.h"

using GameState = GameManager::GameState;

namespace {
// The mark of the mode's tutorial, or null for a state without one.
bool* FirstTimeMark(GameState state) {
    switch (state) {
        case GameState::AccuracyTraining: return &PlayerProfile::firstTimeAccuracyTraining;
        case GameState::SpeedTraining: return &PlayerProfile::firstTimeSpeedTraining;
        case GameState::Testing: return &PlayerProfile::firstTimeTesting;
        default: return nullptr;
    }
}
}  // namespace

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
