// Shows a screen panel in the states it belongs to and hides it in all others, at once or by a fade.
#pragma once

#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class PanelGroup;
}

class FadeMode : public ListeningComponent {
public:
    // The states in which the panel is shown.
    std::vector<GameManager::GameState> gameStates;
    // Fade over fadeSpeed seconds instead of switching at once.
    bool slowFade = false;
    // Seconds a slow fade takes.
    float fadeSpeed = 0.1f;
    // The panel of the element this component is placed on (taken in Awake).
    kv::PanelGroup* cg = nullptr;

    FadeMode();

    void Awake() override;

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);

private:
    void FadeIn();
    void FadeOut();
    void FadeTo(float alpha);
};
