// Blackman-windowed sinc taps, normalised so that a constant passes unchanged.
#include "samples/SincKernel.h"

#include <cmath>
#include <numbers>

namespace keyvora::samples {

SincKernel::SincKernel(double fraction) {
    double sum = 0;
    for (int k = 0; k < 2 * kHalf; ++k) {
        // Tap k weighs the sample k - 7 places from index, as At() pairs them: for fraction 0.25,
        // tap 7 has x = -0.25 and tap 8 has x = 0.75.
        const double x = static_cast<double>(k - kHalf + 1) - fraction;
        // At fraction 0, tap 7 has x = 0, where the quotient would be 0/0; the sinc's limit there
        // is 1.
        const double sinc = x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        // x stays within -8..8, so the window reaches 0.42 - 0.5 + 0.08 = 0 just at its ends.
        const double phase = std::numbers::pi * x / kHalf;
        taps_[k] = sinc * (0.42 + 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase));
        sum += taps_[k];
    }
    for (double& tap : taps_) tap /= sum;
}

double SincKernel::At(std::span<const float> samples, std::ptrdiff_t index) const {
    const auto size = static_cast<std::ptrdiff_t>(samples.size());
    double value = 0;
    for (int k = 0; k < 2 * kHalf; ++k) {
        const std::ptrdiff_t i = index + k - kHalf + 1;
        // Taps past either end are dropped without rescaling the rest, so even a constant fades
        // there; index itself may be negative.
        if (i >= 0 && i < size) value += taps_[k] * samples[static_cast<std::size_t>(i)];
    }
    return value;
}

}  // namespace keyvora::samples
