// Reports every change of screen and every share of test results to the analytics client.
#include "outreach/AnalyticsManager.h"

#include "core/Stats.h"
#include "host/Platform.h"

AnalyticsManager::AnalyticsManager() {
    Listen(GameEvents::gameStateChanged, &AnalyticsManager::OnGameStateChanged);
    Listen(GameEvents::shareButtonPressed, &AnalyticsManager::OnShareButtonPressed);
}

void AnalyticsManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& e) {
    kv::Platform::Analytics().ScreenVisit(GameManager::GameStateName(e.newState));
}

void AnalyticsManager::OnShareButtonPressed() {
    kv::Platform::Analytics().CustomEvent("test_results_shared", {{"test_percentage", Stats::recentTest_percentage}});
}
