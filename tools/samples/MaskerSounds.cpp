// Runs of random tones for the pitch check's maskers.
#include "samples/MaskerSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace keyvora::samples {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSeconds = 1.5;
constexpr double kToneSeconds = 0.075;  // about thirteen tones a second: too quick to follow as a tune
constexpr double kRampSeconds = 0.008;
constexpr double kLowestHz = 110.0;
constexpr double kOctaves = 5.0;

// A small fixed generator (xorshift), so every build writes the same clips whatever the library.
class Draw {
public:
    explicit Draw(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53);
    }

private:
    uint64_t state_;
};

// One tone: a fundamental and two softer harmonics, with short raised-cosine ramps.
void AddTone(std::vector<float>& out, double sampleRate, std::size_t first, double hz) {
    const auto length = static_cast<std::size_t>(kToneSeconds * sampleRate);
    const double ramp = kRampSeconds * sampleRate;
    for (std::size_t i = 0; i < length && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double edge = std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(length - i) / ramp});
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        const double v =
            std::sin(kTwoPi * hz * t) + 0.4 * std::sin(kTwoPi * 2 * hz * t) + 0.2 * std::sin(kTwoPi * 3 * hz * t);
        out[first + i] += static_cast<float>(0.2 * gain * v);
    }
}

}  // namespace

std::string MaskerName(int index) { return "Audio/Check/Maskers/Masker" + std::to_string(index + 1); }

std::vector<float> MaskerSound(double sampleRate, int index) {
    std::vector<float> out(static_cast<std::size_t>(kSeconds * sampleRate), 0.0f);
    Draw draw(static_cast<uint64_t>(index) + 1);
    const auto step = static_cast<std::size_t>(kToneSeconds * sampleRate);
    for (std::size_t first = 0; first + step <= out.size(); first += step)
        AddTone(out, sampleRate, first, kLowestHz * std::pow(2.0, kOctaves * draw.Next()));
    return out;
}

}  // namespace keyvora::samples
