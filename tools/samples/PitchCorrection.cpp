// The bend correction of a take: its smoothed contour, and over the attack its frame pitch beyond a slack.
#include "samples/PitchCorrection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace keyvora::samples {

PitchCorrection::PitchCorrection(analysis::PitchContour smooth, analysis::PitchContour attack, double attackFromSeconds,
                                 double attackToSeconds)
    : smooth_(std::move(smooth)), attack_(std::move(attack)), attackTo_(attackToSeconds) {
    // Blanked frames count as unvoiced, so neither the voiced test below nor a later read uses
    // anything from before attackFromSeconds.
    for (std::size_t i = 0; i < attack_.cents.size() && attack_.TimeOf(i) < attackFromSeconds; ++i) {
        attack_.cents[i] = std::numeric_limits<double>::quiet_NaN();
    }
    // Without a voiced attack frame, At returns the smoothed contour alone.
    attackVoiced_ = attack_.VoicedBetween(attackFromSeconds, attackToSeconds) > 0;
}

double PitchCorrection::At(double seconds) const {
    const double smooth = smooth_.At(seconds);
    const double weight = AttackWeight(seconds);
    if (weight == 0 || !attackVoiced_) return smooth;
    const double stray = attack_.At(seconds) - smooth;
    // Only the excess over the slack counts, so the correction does not jump at its edge: at full
    // weight a stray of 10 cents adds 4, and one of -5 adds nothing.
    return smooth + weight * (stray - std::clamp(stray, -kSlackCents, kSlackCents));
}

double PitchCorrection::AttackWeight(double seconds) const {
    const double past = (seconds - attackTo_) / kHandOverSeconds;
    if (past <= 0) return 1;
    if (past >= 1) return 0;
    // Halfway through the hand-over, 25 ms after attackTo_, the weight is 0.5.
    return 0.5 + 0.5 * std::cos(std::numbers::pi * past);
}

}  // namespace keyvora::samples
