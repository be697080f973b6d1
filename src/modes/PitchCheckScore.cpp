// Scoring a pitch check.
#include "modes/PitchCheckScore.h"

#include <algorithm>
#include <cmath>

#include "host/PitchClass.h"

namespace {
void Count(PitchCheckScore::Tally& tally, bool correct) {
    ++tally.answered;
    if (correct) ++tally.correct;
}

double Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    // An even count takes the mean of the two middle values: 900, 1100, 1500 and 2000 give 1300.
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// lgamma(n + 1) is the logarithm of n!, which avoids huge factorials. Needs 0 <= k <= n.
double LogChoose(int n, int k) { return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0); }
}  // namespace

double PitchCheckScore::AtLeast(int k, int n, double p) {
    // Also covers no answers at all: zero right out of zero gives 1. Past these two tests the sum
    // has at least one term, and p must lie strictly between 0 and 1 for the logarithms.
    if (k <= 0) return 1;
    if (k > n) return 0;
    // log-sum-exp over the terms i = k..n, the largest factored out.
    std::vector<double> logs;
    for (int i = k; i <= n; ++i) logs.push_back(LogChoose(n, i) + i * std::log(p) + (n - i) * std::log1p(-p));
    const double top = *std::ranges::max_element(logs);
    double sum = 0;
    // The largest term adds exp(0) = 1, so the sum cannot vanish even when the probabilities
    // themselves are tiny. For k = 1, n = 2, p = 0.5 the terms 0.5 and 0.25 give 0.75.
    for (double term : logs) sum += std::exp(term - top);
    return std::min(1.0, std::exp(top + std::log(sum)));
}

PitchCheckScore PitchCheckScore::Of(const std::vector<PitchCheckTrial>& trials) {
    PitchCheckScore score;
    int errorSum = 0;
    std::vector<int> times;
    for (const auto& trial : trials) {
        // Unanswered trials count neither as wrong nor in any divisor.
        if (!trial.Answered()) continue;
        const bool correct = trial.Correct();
        Count(score.all, correct);
        Count(score.byPitch[trial.pitch], correct);
        Count(trial.voice.trained ? score.trained : score.untrained, correct);
        // A negative error size adds nothing, so it cannot offset the error of another answer.
        errorSum += std::max(0, kv::ErrorSize(trial.pitch, trial.answered));
        times.push_back(trial.responseMs);
        if (trial.Slow()) ++score.slow;
    }
    score.guessProbability = AtLeast(score.all.correct, score.all.answered, kChance);
    if (score.all.answered > 0) score.meanErrorSemitones = static_cast<double>(errorSum) / score.all.answered;
    score.medianSeconds = Median(times) / 1000.0;
    return score;
}
