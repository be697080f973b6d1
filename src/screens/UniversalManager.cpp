// The shared mode header: title and icon per screen, the level under test, the progress bar and its text.
#include "screens/UniversalManager.h"

#include <algorithm>

#include "core/TrainingNotes.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/runtime/Tween.h"

using GameState = GameManager::GameState;

namespace {
// A visit that practises a level's notes says so in place of accuracy training's own title.
std::string TitleText(const HeaderTitle& title) {
    if (title.state == GameState::AccuracyTraining && TrainingNotes::practisedLevel > 0)
        return kv::Localization::Get("UNIVERSAL.HEADER.PRACTISE", TrainingNotes::practisedLevel);
    return kv::Localization::Get(title.titleKey);
}
}  // namespace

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

// Every screen under the strip has its own title and icon, so the header never shows the last
// mode's over another screen; a state without one (the menu, where the strip is hidden) keeps it.
void UniversalManager::SetModeHeader(GameState newState) {
    const auto title = std::ranges::find_if(titles, [newState](const HeaderTitle& t) { return t.state == newState; });
    if (title == titles.end()) return;
    modeIcon->SetSprite(title->icon);
    modeName->SetText(TitleText(*title));
    testModeLevelText->SetActive(title->showsLevel);
    if (progressBarTrack) progressBarTrack->SetActive(title->showsProgress);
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
