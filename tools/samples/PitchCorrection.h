// What a take's pitch-bend curve cancels: the note's smoothed contour, and a slide into the note.
#pragma once

#include "analysis/PitchContour.h"

namespace keyvora::samples {

class PitchCorrection {
public:
    // A frame over the attack may stray this far from the smoothed contour (the first swing of a
    // vibrato does) before the correction follows it.
    static constexpr double kSlackCents = 6.0;
    // After the attack the correction hands over to the smoothed contour along a raised cosine.
    static constexpr double kHandOverSeconds = 0.05;

    // No correction at all.
    PitchCorrection() = default;
    // smooth: the take's smoothed contour; attack: a frame contour of its attack, read from
    // attackFromSeconds on (earlier times hold its first voiced point there), in full up to
    // attackToSeconds and handed over after.
    PitchCorrection(analysis::PitchContour smooth, analysis::PitchContour attack, double attackFromSeconds,
                    double attackToSeconds);

    // The cents by which the take is off at a time of its clip: the smoothed contour, plus over
    // the attack what the frame pitch strays beyond the slack (a slide too quick for the smoothed
    // contour to follow).
    double At(double seconds) const;

private:
    // 1 over the attack, falling to 0 over the hand-over.
    double AttackWeight(double seconds) const;

    analysis::PitchContour smooth_, attack_;
    double attackTo_ = 0;
    bool attackVoiced_ = false;
};

}  // namespace keyvora::samples
