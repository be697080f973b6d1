// Additive bells, band-passed noise buzzes and a noise tick for the feedback clips.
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
    // A free bar's modes (2.76 and 5.40 times the first) moved to whole semitones from it, 17 and 29,
    // so that a strike between two notes keeps its upper partials between notes too.
    constexpr Partial kPartials[] = {{1.0, 1.0, 0.16}, {2.6697, 0.45, 0.08}, {5.3394, 0.2, 0.04}};
    const auto first = static_cast<std::size_t>(startSeconds * sampleRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        const double attack = std::min(1.0, t / 0.002);
        double v = 0;
        for (const auto& p : kPartials)
            v += p.amplitude * std::exp(-t / p.decaySeconds) * std::sin(kTwoPi * hz * p.ratio * t);
        out[i] += static_cast<float>(gain * attack * v);
    }
}

// White noise from a fixed seed, so every build writes the same clip.
class Noise {
public:
    double Next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<double>(seed_ >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t seed_ = 12345;
};

// A two-pole band pass around centreHz about bandwidthHz wide, unity gain at the centre, with
// zeros at 0 Hz and half the rate: however wide the band, its skirt keeps falling below it.
class Resonator {
public:
    double Step(double x, double sampleRate, double centreHz, double bandwidthHz) {
        const double r = std::exp(-std::numbers::pi * bandwidthHz / sampleRate);
        const double a1 = -2.0 * r * std::cos(kTwoPi * centreHz / sampleRate), a2 = r * r;
        const double y = 0.5 * (1.0 - r * r) * (x - x2_) - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One buzz: noise in a wide band whose centre glides down, roughened at 35 Hz, rounded off at
// both ends. Noise has no pitch, and the band lies where a phone speaker plays: a few per cent of
// its power fall below 300 Hz, where a phone's speaker plays nothing and headphones rumble.
void AddBuzz(std::vector<float>& out, double sampleRate, double startSeconds, double seconds, double fromHz,
             double toHz, Noise& noise) {
    const auto first = static_cast<std::size_t>(startSeconds * sampleRate);
    const auto count = static_cast<std::size_t>(seconds * sampleRate);
    Resonator low, high;
    for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
        const double t = static_cast<double>(n) / static_cast<double>(count);
        const double centre = fromHz * std::pow(toHz / fromHz, t);
        const double x = noise.Next();
        // Two resonators an octave apart make the band wide and flat-topped.
        const double band = low.Step(x, sampleRate, centre, centre) + high.Step(x, sampleRate, 2 * centre, 2 * centre);
        const double rough = 0.6 + 0.4 * std::sin(kTwoPi * 35.0 * static_cast<double>(n) / sampleRate);
        const double envelope = std::sin(std::numbers::pi * t) * std::exp(-2.0 * t);
        out[first + n] += static_cast<float>(envelope * rough * band);
    }
}

// Fades the last `seconds` of the clip out along a raised cosine.
void FadeOut(std::vector<float>& out, double sampleRate, double seconds) {
    const auto length = std::min(out.size(), static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i + 1) / static_cast<double>(length);
        out[out.size() - length + i] *= static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * t)));
    }
}

}  // namespace

std::vector<float> CorrectSound(double sampleRate) {
    auto out = Silence(0.58, sampleRate);
    // A quarter tone between C#7 and D7, then a fourth up: between the pitch classes, so the
    // chime names no note. The second strike rings on until a fade takes its last 30 dB.
    AddBell(out, sampleRate, 0.0, 2282.0, 0.5);
    AddBell(out, sampleRate, 0.09, 3046.0, 0.5);
    FadeOut(out, sampleRate, 0.14);
    return out;
}

std::vector<float> IncorrectSound(double sampleRate) {
    auto out = Silence(0.45, sampleRate);
    Noise noise;
    AddBuzz(out, sampleRate, 0.0, 0.16, 700.0, 560.0, noise);
    AddBuzz(out, sampleRate, 0.2, 0.22, 600.0, 420.0, noise);
    return out;
}

std::vector<float> NeutralSound(double sampleRate) {
    auto out = Silence(0.08, sampleRate);
    // Noise in a wide band around 2.5 kHz under a fast decay.
    Noise noise;
    Resonator band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double y = band.Step(noise.Next(), sampleRate, 2500.0, 1800.0);
        out[i] = static_cast<float>(y * std::exp(-t / 0.012) * std::min(1.0, t / 0.0005));
    }
    return out;
}

}  // namespace keyvora::samples
