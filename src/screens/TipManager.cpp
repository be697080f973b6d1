// The tip line on the menu: a random tip at launch, then the next in order on each return and tap.
#include "screens/TipManager.h"

#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/runtime/Random.h"

TipManager::TipManager() { Listen(GameEvents::gameStateChanged, &TipManager::OnGameStateChanged); }

void TipManager::Start() { ShowTip(true); }

void TipManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState == GameManager::GameState::Menu) ShowTip(false);
}

void TipManager::TipTapped() { ShowTip(false); }

void TipManager::ShowTip(bool random) {
    if (tips.empty()) return;
    const int count = static_cast<int>(tips.size());
    if (random) tipIndex = kv::Random::Range(0, count);
    // An index set out of range in the scene starts the rotation from the first tip.
    if (tipIndex < 0 || tipIndex >= count) tipIndex = 0;
    tipText->SetText(kv::Localization::Get("TIP.TIP_TITLE") + ": " + kv::Localization::Get(tips[tipIndex]));
    tipIndex = (tipIndex + 1) % count;
}
