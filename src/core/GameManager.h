// The one game manager: the current screen or mode, its changes, and the loading and saving of the stores.
#pragma once

#include <string>

#include "core/ListeningComponent.h"
#include "host/runtime/SoleInstance.h"

class GameManager : public ListeningComponent, public kv::SoleInstance<GameManager> {
public:
    // The screens and modes of the app.
    enum class GameState {
        Menu = 0,
        AccuracySettings = 1,
        Stats = 2,
        SpeedTraining = 4,
        AccuracyTraining = 5,
        Testing = 6,
        FreeKeyboard = 7,
        EndOfTest = 8,
        DailyTraining = 9,
    };
    // The state's name exactly as declared ("Menu", "AccuracySettings", ...), also the screen name
    // reported to analytics; a value outside the list gives "GameState(<value>)".
    static std::string GameStateName(GameState state);

    // The current state; the scene may set another start value.
    GameState gameState = GameState::Menu;

    GameManager();

    // Makes newState current and raises gameStateChanged with the previous and the new state,
    // also when they are equal. gameState already holds newState while the handlers run.
    void StartMode(GameState newState);
    // Handler of modeButtonPressed.
    void OnModeButtonPressed(GameState mode);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // Writes the three stores back, in the same order as they load, once they have been loaded
    // (a host that saves more often than at a pause calls it too).
    void Save();

private:
    void SetupLocalization();
    // Loads Settings, Stats and PlayerProfile, in this order.
    void Load();
    bool loaded = false;
};
