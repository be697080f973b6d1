// The main menu's own view: the background picture (orange during a test) and the player's level line.
#pragma once

#include <string>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class Image;
class Label;
}  // namespace kv

class MainMenuManager : public ListeningComponent {
public:
    kv::Image* background = nullptr;
    kv::Label* playerLevelText = nullptr;
    std::string blueBackground;
    std::string orangeBackground;

    MainMenuManager();
    void Start() override;

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnPlayerLevelChanged();

    void SetBackground(GameManager::GameState previousState, GameManager::GameState newState);
    void SetPlayerLevelText();
};
