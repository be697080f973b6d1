// Reports every change of screen and every share of test results to the analytics client.
#pragma once

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"

class AnalyticsManager : public ListeningComponent {
public:
    AnalyticsManager();

private:
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& e);
    void OnShareButtonPressed();
};
