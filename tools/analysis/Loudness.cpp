// K-weighting filter and 400 ms blocks of BS.1770 loudness for mono clips.
#include "analysis/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace keyvora::analysis {

namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double Step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, a high pass), designed for any rate.
Biquad HighShelf(double fs) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / fs);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(double fs) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / fs);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare)
                          : -std::numeric_limits<double>::infinity();
}

// Mean square of the K-weighted signal in 400 ms blocks (or one block for a shorter clip), 75 % overlap.
std::vector<double> BlockPowers(std::span<const float> samples, double sampleRate) {
    Biquad shelf = HighShelf(sampleRate), pass = HighPass(sampleRate);
    std::vector<double> weighted(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) weighted[i] = pass.Step(shelf.Step(samples[i]));

    const auto block = std::min(static_cast<std::size_t>(0.4 * sampleRate), weighted.size());
    std::vector<double> powers;
    if (block == 0) return powers;
    const std::size_t step = std::max<std::size_t>(1, block / 4);
    for (std::size_t start = 0; start + block <= weighted.size(); start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += weighted[i] * weighted[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    return powers;
}

}  // namespace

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

}  // namespace keyvora::analysis
