// The statistics screen's four figures: accuracy and response time, all time and this run.
#pragma once

#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

namespace kv {
class Label;
}  // namespace kv

class StatsManager : public ListeningComponent {
public:
    kv::Label* lifetimeAccuracyText = nullptr;
    kv::Label* averageResponseTime = nullptr;
    kv::Label* currentSessionAccuracyText = nullptr;
    kv::Label* currentSessionAverageResponseTimeText = nullptr;
    // Speed training's latest run of each target, in the order of NaturalNames(): the targets
    // caught of those played, the wrong taps, and d′.
    std::vector<kv::Label*> speedRunCaught;
    std::vector<kv::Label*> speedRunWrongTaps;
    std::vector<kv::Label*> speedRunDPrime;

    StatsManager();

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    // Writes the four labels and the speed runs from the statistics store.
    void SetStatText();
    // Clears the training figures (the recent test stays), shows them, plays the neutral sound.
    void SetDefaultStats();
    // Forgets every answer of the answer history, which the insight overlay shows.
    void ClearAnswerHistory();

private:
    void ShowSpeedRuns();
};
