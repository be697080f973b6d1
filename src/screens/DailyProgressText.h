// The daily training button's second line: today's minutes of the session's and the run of days practised.
#pragma once

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class Label;
}

// Reads the path from the answer history when the scene starts and whenever the menu is entered.
class DailyProgressText : public ListeningComponent {
public:
    // The label of the element this component is placed on (taken in Awake).
    kv::Label* text = nullptr;

    DailyProgressText();

    void Awake() override;
    void Start() override;
    void Refresh();

private:
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
};
