// Additive bells, a filtered glide and a noise tick for the feedback clips.
#include "samples/FeedbackSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace keyvora::samples {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> Silence(double seconds, double sampleRate) {
    return std::vector<float>(static_cast<std::size_t>(seconds * sampleRate), 0.0f);
}

// A struck bell: inharmonic partials, each decaying faster the higher it is.
void AddBell(std::vector<float>& out, double sampleRate, double startSeconds, double hz, double gain) {
    struct Partial {
        double ratio, amplitude, decaySeconds;
    };
    constexpr Partial kPartials[] = {{1.0, 1.0, 0.16}, {2.76, 0.45, 0.08}, {5.40, 0.2, 0.04}};
    const auto first = static_cast<std::size_t>(startSeconds * sampleRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        const double attack = std::min(1.0, t / 0.002);
        double v = 0;
        for (const auto& p : kPartials) v += p.amplitude * std::exp(-t / p.decaySeconds) * std::sin(kTwoPi * hz * p.ratio * t);
        out[i] += static_cast<float>(gain * attack * v);
    }
}

// One buzz: a gliding tone with a few odd harmonics, rounded off at both ends.
void AddBuzz(std::vector<float>& out, double sampleRate, double startSeconds, double seconds,
             double fromHz, double toHz) {
    const auto first = static_cast<std::size_t>(startSeconds * sampleRate);
    const auto count = static_cast<std::size_t>(seconds * sampleRate);
    double phase = 0;
    for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
        const double t = static_cast<double>(n) / static_cast<double>(count);
        phase += kTwoPi * (fromHz * std::pow(toHz / fromHz, t)) / sampleRate;
        const double tone = std::sin(phase) + 0.35 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
        const double envelope = std::sin(std::numbers::pi * t) * std::exp(-2.0 * t);
        out[first + n] += static_cast<float>(0.5 * envelope * tone);
    }
}

}  // namespace

std::vector<float> CorrectSound(double sampleRate) {
    auto out = Silence(0.45, sampleRate);
    // A quarter tone between C#7 and D7, then a fourth up: between the pitch classes, so the
    // chime names no note.
    AddBell(out, sampleRate, 0.0, 2282.0, 0.5);
    AddBell(out, sampleRate, 0.09, 3046.0, 0.5);
    return out;
}

std::vector<float> IncorrectSound(double sampleRate) {
    auto out = Silence(0.42, sampleRate);
    AddBuzz(out, sampleRate, 0.0, 0.16, 150.0, 120.0);
    AddBuzz(out, sampleRate, 0.2, 0.22, 130.0, 95.0);
    return out;
}

std::vector<float> NeutralSound(double sampleRate) {
    auto out = Silence(0.08, sampleRate);
    // Band-passed noise (a two-pole resonator at 2.5 kHz with a wide band) under a fast decay.
    const double centre = 2500.0, bandwidth = 1800.0;
    const double r = std::exp(-std::numbers::pi * bandwidth / sampleRate);
    const double a1 = -2.0 * r * std::cos(kTwoPi * centre / sampleRate), a2 = r * r;
    double y1 = 0, y2 = 0;
    uint32_t seed = 12345;
    for (std::size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        const double y = (1.0 - r) * noise - a1 * y1 - a2 * y2;
        y2 = y1;
        y1 = y;
        const double t = static_cast<double>(i) / sampleRate;
        out[i] = static_cast<float>(y * std::exp(-t / 0.012) * std::min(1.0, t / 0.0005));
    }
    return out;
}

}  // namespace keyvora::samples
