// The shared mode header: title and icon per screen, the level under test, the progress bar and its text.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "screens/HeaderTitle.h"

namespace kv {
class Element;
class Image;
class Label;
}  // namespace kv

class UniversalManager : public ListeningComponent {
public:
    kv::Image* modeIcon = nullptr;
    kv::Image* progressBar = nullptr;
    // The bar's track, hidden with the bar on screens that have no progress to show.
    kv::Element* progressBarTrack = nullptr;
    kv::Label* modeName = nullptr;
    kv::Label* testModeLevelText = nullptr;
    kv::Label* progressBarText = nullptr;
    // Each screen's own title and icon; the level under test shows only where its title says so.
    std::vector<HeaderTitle> titles;
    // Seconds one fill animation of the bar takes.
    float progressBarChangeTime = 0.25f;

    UniversalManager();

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void OnStartTest(int level);
    // Animates the bar to `amount`; a negative amount empties it at once.
    void OnSetProgressBarFillAmountMessage(float amount);
    void OnSetProgressBarText(const std::string& text);

    void SetModeHeader(GameManager::GameState newState);
    // Empties the bar and its text at once.
    void ClearProgressBar();

private:
    void EmptyBarAtOnce();
};
