// The statistics screen's four figures: accuracy and response time, all time and this run.
#pragma once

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

    StatsManager();

    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    // Writes the four labels from the statistics store.
    void SetStatText();
    // Clears the training figures (the recent test stays), shows them, plays the neutral sound.
    void SetDefaultStats();
    // Forgets every answer of the answer history, which the insight overlay shows.
    void ClearAnswerHistory();
};
