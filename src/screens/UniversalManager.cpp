// The shared mode header: title and icon per screen, the level under test, the progress bar and its text.
#include "screens/UniversalManager.h"

#include "host/Image.h"
#include "host/Label.h"
#include "host/Localization.h"
#include "host/Tween.h"

using GameState = GameManager::GameState;

UniversalManager::UniversalManager() {
    Listen(GameEvents::gameStateChanged, &UniversalManager::OnGameStateChanged);
    Listen(GameEvents::message_startTest, &UniversalManager::OnStartTest);
    Listen(GameEvents::message_setProgressBarFillAmount, &UniversalManager::OnSetProgressBarFillAmountMessage);
    Listen(GameEvents::message_setProgressBarText, &UniversalManager::OnSetProgressBarText);
}

void UniversalManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    SetModeHeader(args.newState);
    if (args.newState == GameState::Menu) ClearProgressBar();
}

void UniversalManager::OnStartTest(int level) { testModeLevelText->SetText(std::to_string(level)); }

void UniversalManager::OnSetProgressBarFillAmountMessage(float amount) {
    if (amount < 0) {
        EmptyBarAtOnce();
        return;
    }
    kv::Image* bar = progressBar;
    // Each message runs its own animation to its end; a newer one does not stop an older one.
    StartRoutine(kv::ChangeValueOverTime(bar->fillAmount(), amount, progressBarChangeTime,
                                         [bar](float value) { bar->SetFillAmount(value); }));
}

void UniversalManager::OnSetProgressBarText(const std::string& text) { progressBarText->SetText(text); }

void UniversalManager::SetModeHeader(GameState newState) {
    struct Row {
        const std::string* sprite;
        const char* titleKey;
    };
    Row row{nullptr, nullptr};
    switch (newState) {
        case GameState::Testing:
            modeIcon->SetActive(false);
            modeName->SetText(kv::Localization::Get("UNIVERSAL.HEADER.TEST"));
            return;
        case GameState::Stats: row = {&statsSprite, "UNIVERSAL.HEADER.STATISTICS"}; break;
        case GameState::SpeedTraining: row = {&speedTrainingSprite, "UNIVERSAL.HEADER.SPEED_TRAINING"}; break;
        case GameState::AccuracyTraining: row = {&accuracyTrainingSprite, "UNIVERSAL.HEADER.ACCURACY_TRAINING"}; break;
        case GameState::FreeKeyboard: row = {&pianoSprite, "UNIVERSAL.HEADER.FREE_PLAY_KEYBOARD"}; break;
        default: break;  // Menu, AccuracySettings, EndOfTest keep the last title and sprite
    }
    modeIcon->SetActive(true);
    if (!row.sprite) return;
    modeIcon->SetSprite(*row.sprite);
    modeName->SetText(kv::Localization::Get(row.titleKey));
}

void UniversalManager::ClearProgressBar() {
    EmptyBarAtOnce();
    progressBarText->SetText("");
}

// A fill animation still under way would refill the bar in the next frames, so it stops first.
void UniversalManager::EmptyBarAtOnce() {
    StopAllRoutines();
    progressBar->SetFillAmount(0);
}
