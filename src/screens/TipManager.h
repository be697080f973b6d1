// The tip line on the menu: a random tip at launch, then the next in order on each return and tap.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class Label;
}

class TipManager : public ListeningComponent {
public:
    kv::Label* tipText = nullptr;
    // Localization keys of the tips, in their order of rotation.
    std::vector<std::string> tips;
    // Index of the next tip to show.
    int tipIndex = 0;

    TipManager();
    void Start() override;

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    // A tap on the tip line: the next tip.
    void TipTapped();
    void ShowTip(bool random);
};
