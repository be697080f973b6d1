// The pitch check's results: accuracy against guessing, error size, answer time, per pitch class and split.
#include "modes/PitchCheckResults.h"

#include <cmath>
#include <cstdio>

#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/text/NumberFormat.h"
#include "modes/PitchCheck.h"

namespace {
std::string Percent(double share) { return kv::NumberFormat::Format(100.0 * share, "0") + " %"; }

std::string TallyText(const char* key, const PitchCheckScore::Tally& tally) {
    return kv::Localization::Get(key, tally.correct, tally.answered, Percent(tally.Share()));
}

// A label not set in the scene is skipped, so a screen may leave out some of the figures.
void Set(kv::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

PitchCheckResults::PitchCheckResults() { Listen(GameEvents::gameStateChanged, &PitchCheckResults::OnGameStateChanged); }

void PitchCheckResults::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState != GameManager::GameState::PitchCheckResults || !PitchCheck::instance) return;
    // The check's progress line has nothing to say here.
    GameEvents::message_setProgressBarText.Invoke("");
    // lastScore is empty until a check has been finished; the labels then keep the text they had.
    if (PitchCheck::instance->lastScore) Show(*PitchCheck::instance->lastScore);
}

std::string PitchCheckResults::ProbabilityText(double probability) {
    // From 0.001 up the value is shown as a percentage, so 0.012 gives "1.2 %". Below that it is
    // the bare probability, not a percentage: 0.0005 gives "5.0e-04". One decimal of a percentage
    // would round such small values to 0.1 or 0.
    if (probability >= 0.001) return kv::NumberFormat::Format(100.0 * probability, "0.#") + " %";
    char text[32];
    std::snprintf(text, sizeof text, "%.1e", probability);
    return text;
}

void PitchCheckResults::Show(const PitchCheckScore& score) {
    using kv::Localization;
    Set(accuracy, TallyText("PITCH_CHECK.ACCURACY", score.all));
    // The number of right answers guessing would give on average, rounded to a whole answer and
    // based on the trials answered.
    const auto expected = static_cast<int>(std::lround(score.all.answered * PitchCheckScore::kChance));
    const std::string level = Localization::Get("PITCH_CHECK.CHANCE_LEVEL", expected, score.all.answered);
    // The verdict rests on the probability of guessing at least this many right, not on comparing
    // the score with the expected count. A probability of exactly 0.05 still reads as like
    // guessing.
    const std::string verdict =
        Localization::Get(LikeGuessing(score) ? "PITCH_CHECK.CHANCE_LIKE" : "PITCH_CHECK.CHANCE_BEYOND",
                          ProbabilityText(score.guessProbability));
    Set(chance, level + " " + verdict);
    Set(errorSize,
        Localization::Get("PITCH_CHECK.ERROR_SIZE", kv::NumberFormat::Format(score.meanErrorSemitones, "0.0")));
    Set(answerTime,
        Localization::Get("PITCH_CHECK.ANSWER_TIME", kv::NumberFormat::Format(score.medianSeconds, "0.0"), score.slow));
    Set(trained, TallyText("PITCH_CHECK.TRAINED", score.trained));
    Set(untrained, TallyText("PITCH_CHECK.UNTRAINED", score.untrained));
    // Goes by the labels, not the score, so a pitch without answers still gets its line, as "C#
    // 0/0". The label's key must be spelled like the trial's pitch name to find its tally.
    for (const auto& [pitch, label] : byPitch) {
        const auto it = score.byPitch.find(pitch);
        const PitchCheckScore::Tally tally = it == score.byPitch.end() ? PitchCheckScore::Tally{} : it->second;
        Set(label, pitch + " " + std::to_string(tally.correct) + "/" + std::to_string(tally.answered));
    }
}
