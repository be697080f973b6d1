// The statistics screen's four figures: accuracy and response time, all time and this run.
#include "screens/StatsManager.h"

#include <string>

#include "core/Stats.h"
#include "host/Platform.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "music/NoteNames.h"
#include "notes/AudioManager.h"

namespace {
// The label's localized text with the value, to one decimal at most, and its unit in place of "{0}".
void ShowFigure(kv::Label* label, const std::string& key, float value, const char* unit) {
    // At most one decimal is kept and a whole number shows none, so 92.0 with "%" reads "92%".
    label->SetText(kv::Localization::Get(key, kv::NumberFormat::Format(value, "0.#") + unit));
}

constexpr const char* kNone = "\u2013";  // a figure of a run that never was

}  // namespace

StatsManager::StatsManager() {
    Listen(GameEvents::gameStateChanged, &StatsManager::OnGameStateChanged);
    Listen(GameEvents::statsResetButtonPressed, &StatsManager::SetDefaultStats);
    Listen(GameEvents::answerHistoryClearButtonPressed, &StatsManager::ClearAnswerHistory);
}

void StatsManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState != GameManager::GameState::Stats) return;
    // The labels are written on entry, not while the screen stays open, so code that changes the
    // figures during a visit must call SetStatText itself.
    SetStatText();
    // Zero is not negative, so UniversalManager animates the shared header bar down to empty
    // instead of stopping the fills under way.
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
    ShowSpeedRuns();
}

void StatsManager::ShowSpeedRuns() {
    const auto& notes = NaturalNames();
    // The loop stops at the shorter of the note names and speedRunCaught. The other two lists are
    // indexed without a check of their own, so they must be at least as long.
    for (size_t i = 0; i < notes.size() && i < speedRunCaught.size(); ++i) {
        const Stats::SpeedRunStats run = Stats::speedTrainingRuns[notes[i]];
        // d′ needs both kinds of note: targets and others. A finished run with 8 hits, 2 misses
        // and no other notes shows "8/10" and 0 wrong taps, but a dash for d′.
        const bool known = run.hits + run.misses > 0 && run.falseAlarms + run.correctRejections > 0;
        speedRunCaught[i]->SetText(run.Ran() ? std::to_string(run.hits) + "/" + std::to_string(run.hits + run.misses)
                                             : kNone);
        speedRunWrongTaps[i]->SetText(run.Ran() ? std::to_string(run.falseAlarms) : kNone);
        speedRunDPrime[i]->SetText(known ? kv::NumberFormat::Format(run.dPrime, "0.0") : kNone);
    }
}

// No label is rewritten, because the figures here are read from Stats and not from this history.
void StatsManager::ClearAnswerHistory() { kv::Platform::History().Clear(); }

void StatsManager::SetDefaultStats() {
    Stats::ClearStats();
    // Clearing the store leaves the old texts on the labels until they are written again.
    SetStatText();
    AudioManager::instance->Play(AudioManager::instance->neutralSound);
}
