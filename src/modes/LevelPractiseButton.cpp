// A level's practise button: accuracy training on only that level's notes, for one visit.
#include "modes/LevelPractiseButton.h"

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "host/runtime/Element.h"

LevelPractiseButton::LevelPractiseButton() {
    Listen(GameEvents::playerLevelChanged, &LevelPractiseButton::OnPlayerLevelChanged);
}

void LevelPractiseButton::Start() { SetShownState(); }

void LevelPractiseButton::SetShownState() {
    if (b) b->SetActive(PlayerProfile::playerLevel >= testLevel);
}

// The notes go first, so that accuracy training's first question is already one of them.
void LevelPractiseButton::ButtonPressed() {
    GameEvents::message_practiseLevel.Invoke({testLevel, notes});
    GameEvents::modeButtonPressed.Invoke(GameManager::GameState::AccuracyTraining);
}

void LevelPractiseButton::OnPlayerLevelChanged() { SetShownState(); }
