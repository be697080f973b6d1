// K-weighting, 400 ms blocks of BS.1770 loudness, true peak and frame levels for mono clips.
#include "analysis/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace keyvora::analysis {

namespace {

// A second-order filter with coefficients already divided by a0. z1 and z2 carry the past from
// sample to sample, so one object serves one signal, fed in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double Step(double x) {
        const double y = b0 * x + z1;
        // Needs z2 from the previous sample, so it must run before z2 is overwritten.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, a high pass), designed for any rate.
Biquad HighShelf(double fs) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // stays at f0 for any sample rate.
    const double k = std::tan(std::numbers::pi * f0 / fs);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    // In the order b0, b1, b2, a1, a2. The gain is 1 at zero frequency and rises to vh, about 1.58
    // or 4 dB, at the top of the band.
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(double fs) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / fs);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the clip is filtered out and
    // adds nothing to the loudness once the filter has settled.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// A mean square of 1 gives -0.691. Zero is caught first and becomes minus infinity.
double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

// Mean square of the K-weighted signal in 400 ms blocks (or one block for a shorter clip), 75 % overlap.
std::vector<double> BlockPowers(std::span<const float> samples, double sampleRate) {
    Biquad shelf = HighShelf(sampleRate), pass = HighPass(sampleRate);
    std::vector<double> weighted(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) weighted[i] = pass.Step(shelf.Step(samples[i]));

    const auto block = std::min(static_cast<std::size_t>(0.4 * sampleRate), weighted.size());
    std::vector<double> powers;
    if (block == 0) return powers;
    // At 48 kHz a block is 19200 samples and the step 4800, so one second gives 7 blocks. The
    // minimum of 1 keeps the loop moving when a block has fewer than 4 samples.
    const std::size_t step = std::max<std::size_t>(1, block / 4);
    for (std::size_t start = 0; start + block <= weighted.size(); start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += weighted[i] * weighted[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    return powers;
}

}  // namespace

// Takes the loudest single block with no gating or averaging over blocks. An empty clip has no
// blocks and gives minus infinity.
double MaxMomentaryLoudness(std::span<const float> samples, double sampleRate) {
    const auto powers = BlockPowers(samples, sampleRate);
    double loudest = 0;
    for (double power : powers) loudest = std::max(loudest, power);
    return ToLufs(loudest);
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Estimates the signal at a quarter, a half and three quarters of the way from sample i to the
// next, and returns the largest magnitude, sample i included. The index must lie inside the clip.
double InterSamplePeak(std::span<const float> samples, std::size_t i) {
    // Three in-between phases of a Hann-windowed sinc, 12 input samples per phase.
    constexpr int kPhases = 4, kHalfTaps = 6;
    // Built once, on the first call. Phase 0 stays all zeros because it is the sample itself.
    static const auto kTaps = [] {
        std::array<std::array<double, 2 * kHalfTaps>, kPhases> taps{};
        for (int p = 1; p < kPhases; ++p) {
            for (int k = 0; k < 2 * kHalfTaps; ++k) {
                // Distance from the in-between point to the tap's sample. With p from 1 to 3 it is
                // never a whole number, so the division by x below cannot hit zero.
                const double x = (k - kHalfTaps + 1) - static_cast<double>(p) / kPhases;
                const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / kHalfTaps);
                taps[p][k] = std::sin(std::numbers::pi * x) / (std::numbers::pi * x) * window;
            }
        }
        return taps;
    }();
    const auto n = static_cast<std::ptrdiff_t>(samples.size());
    const auto at = static_cast<std::ptrdiff_t>(i);
    double peak = std::abs(samples[i]);
    for (int p = 1; p < kPhases; ++p) {
        double v = 0;
        for (int k = 0; k < 2 * kHalfTaps; ++k) {
            // The taps cover samples i - 5 to i + 6; those beyond either end of the clip count as
            // silence.
            const std::ptrdiff_t j = at + k - kHalfTaps + 1;
            if (j >= 0 && j < n) v += kTaps[p][k] * samples[static_cast<std::size_t>(j)];
        }
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

double TruePeakDb(std::span<const float> samples) {
    const double samplePeak = Peak(samples);
    double peak = samplePeak;
    // Stops one short of the end because each step looks at a pair; the last sample is already
    // covered by samplePeak.
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        // Between two samples both a quarter of the peak or less, the signal cannot overshoot it.
        if (std::max(std::abs(samples[i]), std::abs(samples[i + 1])) < 0.25 * samplePeak) continue;
        peak = std::max(peak, InterSamplePeak(samples, i));
    }
    // The floor makes a silent or empty clip -180 dB rather than minus infinity.
    return 20.0 * std::log10(std::max(peak, 1e-9));
}

// Unweighted RMS levels: a steady full-scale signal gives 0 dB, a silent frame minus infinity. A
// frame length that rounds down to zero samples gives an empty list, and a last piece shorter than
// a frame is left out.
std::vector<double> FrameLevelsDb(std::span<const float> samples, double sampleRate, double frameSeconds,
                                  double hopSeconds) {
    const auto frame = static_cast<std::size_t>(frameSeconds * sampleRate);
    const auto hop = std::max<std::size_t>(1, static_cast<std::size_t>(hopSeconds * sampleRate));
    std::vector<double> levels;
    for (std::size_t start = 0; frame > 0 && start + frame <= samples.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < start + frame; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        levels.push_back(sum > 0 ? 10.0 * std::log10(sum / static_cast<double>(frame))
                                 : -std::numeric_limits<double>::infinity());
    }
    return levels;
}

}  // namespace keyvora::analysis
