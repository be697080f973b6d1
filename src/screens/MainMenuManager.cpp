// The main menu's own view: the background picture (orange during a test) and the player's level line.
#include "screens/MainMenuManager.h"

#include "core/PlayerProfile.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"

using GameState = GameManager::GameState;

// Subscribes to both events at construction, while the level line gets its first text only in
// Start.
MainMenuManager::MainMenuManager() {
    Listen(GameEvents::gameStateChanged, &MainMenuManager::OnGameStateChanged);
    Listen(GameEvents::playerLevelChanged, &MainMenuManager::OnPlayerLevelChanged);
}

// The profile is loaded by now.
void MainMenuManager::Start() { SetPlayerLevelText(); }

void MainMenuManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    SetBackground(args.previousState, args.newState);
}

// The event brings no level with it: the text is read from PlayerProfile, so the new level must be
// stored there before the event is raised.
void MainMenuManager::OnPlayerLevelChanged() { SetPlayerLevelText(); }

void MainMenuManager::SetBackground(GameState previousState, GameState newState) {
    // Only crossing the border of Testing changes the picture. Menu to Testing sets orange,
    // Testing to Menu sets blue, and a change between two other states touches nothing.
    if (previousState == GameState::Testing && newState != GameState::Testing) background->SetSprite(blueBackground);
    if (previousState != GameState::Testing && newState == GameState::Testing) background->SetSprite(orangeBackground);
}

void MainMenuManager::SetPlayerLevelText() {
    playerLevelText->SetText(kv::Localization::Get("MENU.TEST_TITLE") + " " +
                             std::to_string(PlayerProfile::playerLevel));
}
