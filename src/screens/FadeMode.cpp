// Shows a screen panel in the states it belongs to and hides it in all others, at once or by a fade.
#include "screens/FadeMode.h"

#include <algorithm>

#include "host/runtime/PanelGroup.h"
#include "host/runtime/Tween.h"

void FadeMode::Awake() { cg = dynamic_cast<kv::PanelGroup*>(element()); }

FadeMode::FadeMode() { Listen(GameEvents::gameStateChanged, &FadeMode::OnGameStateChanged); }

void FadeMode::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (!cg) return;
    const bool shown = std::ranges::find(gameStates, args.newState) != gameStates.end();
    if (shown && cg->alpha() != 1.0f) FadeIn();
    if (!shown && cg->alpha() != 0.0f) FadeOut();
}

// The panel takes touches from the moment it starts to appear.
void FadeMode::FadeIn() {
    FadeTo(1.0f);
    cg->SetBlocksRaycasts(true);
}

// Touches reach what lies beneath as soon as the panel starts to go.
void FadeMode::FadeOut() {
    FadeTo(0.0f);
    cg->SetBlocksRaycasts(false);
}

void FadeMode::FadeTo(float alpha) {
    if (!slowFade) {
        cg->SetAlpha(alpha);
        return;
    }
    kv::PanelGroup* panel = cg;
    StartRoutine(
        kv::ChangeValueOverTime(panel->alpha(), alpha, fadeSpeed, [panel](float value) { panel->SetAlpha(value); }));
}
