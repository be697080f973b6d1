// The statistics screen's four figures: accuracy and response time, all time and this run.
#include "screens/StatsManager.h"

#include <string>

#include "core/Stats.h"
#include "host/Platform.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "notes/AudioManager.h"

namespace {
// The label's localized text with the value, to one decimal at most, and its unit in place of "{0}".
void ShowFigure(kv::Label* label, const std::string& key, float value, const char* unit) {
    label->SetText(kv::Localization::Get(key, kv::NumberFormat::Format(value, "0.#") + unit));
}
}  // namespace

StatsManager::StatsManager() {
    Listen(GameEvents::gameStateChanged, &StatsManager::OnGameStateChanged);
    Listen(GameEvents::statsResetButtonPressed, &StatsManager::SetDefaultStats);
    Listen(GameEvents::answerHistoryClearButtonPressed, &StatsManager::ClearAnswerHistory);
}

void StatsManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState != GameManager::GameState::Stats) return;
    SetStatText();
    GameEvents::message_setProgressBarFillAmount.Invoke(0);
    GameEvents::message_setProgressBarText.Invoke("");
}

void StatsManager::SetStatText() {
    ShowFigure(lifetimeAccuracyText, "STATS.LIFETIME_ACCURACY", Stats::accuracyTraining_percentage, "%");
    ShowFigure(averageResponseTime, "STATS.LIFETIME_RESPONSE_TIME", Stats::speedTraining_averageResponseTime, "s");
    ShowFigure(currentSessionAccuracyText, "STATS.CURRENT.ACCURACY", Stats::currentSession_accuracyTraining_percentage,
               "%");
    ShowFigure(currentSessionAverageResponseTimeText, "STATS.CURRENT.RESPONSE_TIME",
               Stats::currentSession_speedTraining_averageResponseTime, "s");
}

void StatsManager::ClearAnswerHistory() { kv::Platform::History().Clear(); }

void StatsManager::SetDefaultStats() {
    Stats::ClearStats();
    SetStatText();
    AudioManager::instance->Play(AudioManager::instance->neutralSound);
}
