// Single-bin DFT of a Hann-windowed frame.
#include "analysis/PowerAt.h"

#include <cmath>
#include <numbers>

namespace keyvora::analysis {

double PowerAt(std::span<const float> frame, double sampleRate, double hz) {
    const double n = static_cast<double>(frame.size());
    // The phasor turns by a fixed step, so one complex rotation per sample replaces sin and cos.
    const double step = 2 * std::numbers::pi * hz / sampleRate;
    const double stepCos = std::cos(step), stepSin = std::sin(step);
    double re = 0, im = 0, c = 1, s = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const double w = (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n)) * frame[i];
        re += w * c;
        im += w * s;
        const double next = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = next;
    }
    return re * re + im * im;
}

}  // namespace keyvora::analysis
