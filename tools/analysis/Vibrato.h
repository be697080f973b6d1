// A held note's vibrato: how fast and how wide its pitch swings around its mean.
#pragma once

#include <span>

namespace keyvora::analysis {

struct Vibrato {
    double rateHz = 0;      // the strongest swing between 3 and 12 Hz
    double depthCents = 0;  // its amplitude (half the swing from lowest to highest)
};

// The frame contour between fromSeconds and toSeconds, less its slow trend (a parabola fitted by
// least squares), searched in 0.05 Hz steps under a Hann window. A depth of a few cents is no
// vibrato that anyone hears, and its rate means nothing.
Vibrato MeasureVibrato(std::span<const float> samples, double sampleRate, double expectedHz, double fromSeconds,
                       double toSeconds);

}  // namespace keyvora::analysis
