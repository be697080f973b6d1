// Frame-by-frame levels of the half-harmonic pair against the harmonics at a note's start.
#include "analysis/HalfHarmonics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/PowerAt.h"

namespace keyvora::analysis {

namespace {

constexpr double kHopSeconds = 0.005;
constexpr double kToneDb = 6.0;
constexpr int kHarmonics = 8;

struct Frame {
    double strongest;  // power of the strongest harmonic
    double weaker;     // power of the weaker half-harmonic
    bool tones;        // both half-harmonics stand out from their surroundings
};

Frame MeasureFrame(std::span<const float> frame, double sampleRate, double hz) {
    Frame f{0, 0, true};
    for (int k = 1; k <= kHarmonics; ++k) f.strongest = std::max(f.strongest, PowerAt(frame, sampleRate, k * hz));
    // Powers are not negative, so -1 marks that no half-harmonic has been measured yet.
    f.weaker = -1;
    for (double k : {1.5, 2.5}) {
        const double power = PowerAt(frame, sampleRate, k * hz);
        const double around =
            0.5 * (PowerAt(frame, sampleRate, (k - 0.25) * hz) + PowerAt(frame, sampleRate, (k + 0.25) * hz));
        // 6 dB in power is a factor of about 4. One half-harmonic that fails this clears the flag
        // for the whole frame.
        f.tones = f.tones && power >= around * std::pow(10.0, kToneDb / 10);
        f.weaker = f.weaker < 0 ? power : std::min(f.weaker, power);
    }
    return f;
}

}  // namespace

double WorstHalfHarmonicsDb(std::span<const float> samples, double sampleRate, double expectedHz, double seconds) {
    const double half = expectedHz / 2;
    // At 440 Hz, half is 220 and 0.015 * 220 rounds to 3, giving 6 periods, or 1309 samples at 48
    // kHz. The factor 2 also puts the quarter-step neighbours on bins: here 1.25, 1.5 and 1.75
    // times the note are bins 15, 18 and 21. The minimum of 4 periods makes frames longer for low
    // notes, 80 ms at 100 Hz.
    const double periods = 2 * std::max(2.0, std::round(0.015 * half));
    const auto length = static_cast<std::size_t>(std::lround(periods * sampleRate / half));
    const auto hop = static_cast<std::size_t>(kHopSeconds * sampleRate);
    const auto end = std::min(samples.size(), static_cast<std::size_t>(seconds * sampleRate));
    std::vector<Frame> frames;
    // Only whole frames are measured; a clip shorter than one gives no frames and so the result
    // -300.
    for (std::size_t start = 0; start + length <= end; start += hop) {
        frames.push_back(MeasureFrame(samples.subspan(start, length), sampleRate, expectedHz));
    }
    double loudest = 0;
    for (const auto& f : frames) loudest = std::max(loudest, f.strongest);
    double worst = -300;
    for (const auto& f : frames) {
        if (!f.tones || f.strongest < 0.01 * loudest) continue;
        // The tiny term keeps the logarithm finite when the weaker power is 0, and its floor of
        // -300 dB matches the starting value.
        worst = std::max(worst, 10 * std::log10(f.weaker / f.strongest + 1e-30));
    }
    return worst;
}

}  // namespace keyvora::analysis
