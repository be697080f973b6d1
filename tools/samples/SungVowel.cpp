// Additive synthesis of a vowel: harmonics by a Chebyshev recurrence, levels from a cascade of formant resonances.
#include "samples/SungVowel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace keyvora::samples {

namespace {

struct Formant {
    double hz, bandwidthHz, levelDb;
};

// A soprano's open "ah", bright enough that its upper partials carry the pitch at the top too.
constexpr std::array<Formant, 5> kAh{
    {{800, 100, 0}, {1150, 110, -5}, {2900, 160, -18}, {3900, 180, -24}, {4950, 200, -36}}};
constexpr double kTopHz = 12000;  // no partial above, well inside the band a note keeps
constexpr double kVibratoCents = 30, kVibratoFrom = 0.15, kVibratoFull = 0.45;
constexpr double kAttackSeconds = 0.06, kReleaseSeconds = 0.12;
constexpr std::size_t kBlock = 32;  // partial levels are updated this often, linear between

// The vowel's spectral envelope at hz: the formants' resonance curves side by side.
double TractGain(double hz) {
    double gain = 0;
    for (const auto& f : kAh) {
        const double off = (hz - f.hz) / (0.5 * f.bandwidthHz);
        gain += std::pow(10.0, f.levelDb / 20) / std::sqrt(1 + off * off);
    }
    return gain;
}

// The glottal source falls 3 dB an octave more than the lips' radiation lifts it.
double PartialLevel(int k, double fundamentalHz) { return TractGain(k * fundamentalHz) / std::sqrt(k); }

double Envelope(double t, double holdSeconds) {
    const double rise = t < kAttackSeconds ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / kAttackSeconds) : 1.0;
    return t < holdSeconds ? rise : rise * std::exp(-(t - holdSeconds) / kReleaseSeconds);
}

double VibratoCents(double t, double rateHz) {
    const double depth = std::clamp((t - kVibratoFrom) / (kVibratoFull - kVibratoFrom), 0.0, 1.0);
    return kVibratoCents * (0.5 - 0.5 * std::cos(std::numbers::pi * depth)) *
           std::sin(2 * std::numbers::pi * rateHz * t);
}

double BendAt(std::span<const double> bendCents, std::size_t bendStep, std::size_t frame) {
    if (bendCents.empty()) return 0;
    const std::size_t k = frame / bendStep;
    if (k + 1 >= bendCents.size()) return bendCents.back();
    const double along = static_cast<double>(frame % bendStep) / static_cast<double>(bendStep);
    return bendCents[k] + (bendCents[k + 1] - bendCents[k]) * along;
}

}  // namespace

std::vector<float> SingVowel(double hz, std::span<const double> bendCents, std::size_t bendStep, double holdSeconds,
                             double totalSeconds, double sampleRate) {
    const auto frames = static_cast<std::size_t>(std::ceil(totalSeconds * sampleRate));
    const int partials = static_cast<int>(kTopHz / (hz * std::pow(2.0, 100 / 1200.0)));
    // A rate of its own for each note, between 5.2 and 5.8 Hz, so that notes do not sway in step.
    const double rateHz = 5.2 + 0.6 * std::fmod(hz * 0.618034, 1.0);
    std::vector<float> out(frames);
    std::vector<double> level(partials + 1, 0.0), next(partials + 1, 0.0);
    double phase = 0;
    for (std::size_t start = 0; start < frames; start += kBlock) {
        const double t = static_cast<double>(start + kBlock) / sampleRate;
        const double f =
            hz * std::pow(2.0, (BendAt(bendCents, bendStep, start + kBlock) + VibratoCents(t, rateHz)) / 1200);
        for (int k = 1; k <= partials; ++k) next[k] = Envelope(t, holdSeconds) * PartialLevel(k, f);
        for (std::size_t i = start; i < std::min(frames, start + kBlock); ++i) {
            const double along = static_cast<double>(i - start) / kBlock;
            const double ti = static_cast<double>(i) / sampleRate;
            const double fi = hz * std::pow(2.0, (BendAt(bendCents, bendStep, i) + VibratoCents(ti, rateHz)) / 1200);
            phase = std::fmod(phase + 2 * std::numbers::pi * fi / sampleRate, 2 * std::numbers::pi);
            // sin(k phase) by the recurrence s[k] = 2 cos(phase) s[k-1] - s[k-2].
            const double twoCos = 2 * std::cos(phase);
            double before = 0, current = std::sin(phase), sum = 0;
            for (int k = 1; k <= partials; ++k) {
                sum += (level[k] + (next[k] - level[k]) * along) * current;
                const double following = twoCos * current - before;
                before = current;
                current = following;
            }
            out[i] = static_cast<float>(0.05 * sum);
        }
        level.swap(next);
    }
    return out;
}

}  // namespace keyvora::samples
