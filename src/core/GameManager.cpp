// The game state machine, start-up and the saving of the stores when the app is left.
#include "core/GameManager.h"

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "host/text/Localization.h"

std::string GameManager::GameStateName(GameState state) {
    switch (state) {
        case GameState::Menu:
            return "Menu";
        case GameState::AccuracySettings:
            return "AccuracySettings";
        case GameState::Stats:
            return "Stats";
        case GameState::SpeedTraining:
            return "SpeedTraining";
        case GameState::AccuracyTraining:
            return "AccuracyTraining";
        case GameState::Testing:
            return "Testing";
        case GameState::FreeKeyboard:
            return "FreeKeyboard";
        case GameState::EndOfTest:
            return "EndOfTest";
        case GameState::DailyTraining:
            return "DailyTraining";
    }
    // Also covers the gap in the numbering: the value 3 gives "GameState(3)".
    return "GameState(" + std::to_string(static_cast<int>(state)) + ")";
}

GameManager::GameManager() { Listen(GameEvents::modeButtonPressed, &GameManager::OnModeButtonPressed); }

void GameManager::StartMode(GameState newState) {
    // Kept before the overwrite, because the handlers receive both states.
    const GameState previousState = gameState;
    gameState = newState;
    GameEvents::gameStateChanged.Invoke(GameEvents::GameStateChangedArgs{previousState, newState});
}

void GameManager::OnModeButtonPressed(GameState mode) { StartMode(mode); }

// The stores are loaded here so that Start can already read the loaded profile.
void GameManager::Awake() {
    Claim(this);
    SetupLocalization();
    Load();
}

void GameManager::Start() {
    if (PlayerProfile::firstTimeLaunch) GameEvents::firstTimeLaunch.Invoke();
}

void GameManager::OnApplicationQuit() { Save(); }

// Only losing the focus saves; gaining it back changes nothing.
void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameManager::SetupLocalization() {
    kv::Localization::LoadTable("Localization");
    kv::Localization::SetLanguage("English");
}

void GameManager::Load() {
    Settings::Load();
    Stats::Load();
    PlayerProfile::Load();
    // Set last: if one of the loads throws, the flag stays false and Save leaves the stored data
    // alone.
    loaded = true;
}

void GameManager::Save() {
    // A quit, pause or loss of focus can call this before Awake has run. Without the check, the
    // start values would then be written over the player's stored data.
    if (!loaded) return;
    Settings::Save();
    Stats::Save();
    PlayerProfile::Save();
}
