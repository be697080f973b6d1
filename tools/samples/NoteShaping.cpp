// Filters, onset search, trimming, fades, level envelopes, gain and peak limiting for rendered notes.
#include "samples/NoteShaping.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <span>

#include "analysis/Loudness.h"
#include "samples/SincKernel.h"

namespace keyvora::samples {

namespace {

// One second-order section of a Butterworth cascade (bilinear transform, RBJ form).
struct Section {
    double b0, b1, b2, a1, a2;

    void Run(std::vector<float>& samples) const {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : samples) {
            const double x = s;
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            s = static_cast<float>(y);
        }
    }
};

void Butterworth(std::vector<float>& samples, double sampleRate, double hz, bool highPass, int order) {
    const double w0 = 2 * std::numbers::pi * hz / sampleRate;
    const double cosw = std::cos(w0);
    for (int k = 1; k <= order / 2; ++k) {
        const double q = 1.0 / (2.0 * std::sin((2 * k - 1) * std::numbers::pi / (2 * order)));
        const double alpha = std::sin(w0) / (2 * q), a0 = 1 + alpha;
        const double b1 = highPass ? -(1 + cosw) : 1 - cosw;
        const double b0 = std::abs(b1) / 2;
        Section{b0 / a0, b1 / a0, b0 / a0, -2 * cosw / a0, (1 - alpha) / a0}.Run(samples);
    }
}

// Multiplies the samples by a gain given in dB at frame centres, linear in dB between them and
// held beyond the first and last.
void ApplyGainCurve(std::vector<float>& samples, double sampleRate, double firstSeconds, double hopSeconds,
                    const std::vector<double>& gainDb) {
    if (gainDb.empty()) return;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double position = std::clamp((static_cast<double>(i) / sampleRate - firstSeconds) / hopSeconds, 0.0,
                                           static_cast<double>(gainDb.size() - 1));
        const auto k = static_cast<std::size_t>(position);
        const double next = gainDb[std::min(k + 1, gainDb.size() - 1)];
        const double db = gainDb[k] + (next - gainDb[k]) * (position - static_cast<double>(k));
        samples[i] *= static_cast<float>(std::pow(10.0, db / 20.0));
    }
}

// Least-squares slope and intercept of levels[i] against time i * hop, between two times.
struct Line {
    double slope = 0, intercept = 0;
    double At(double t) const { return intercept + slope * t; }
};

Line FitLine(const std::vector<double>& levels, double firstSeconds, double hopSeconds, double from, double to) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double t = firstSeconds + hopSeconds * static_cast<double>(i);
        if (t < from || t > to || !std::isfinite(levels[i])) continue;
        n += 1, sx += t, sy += levels[i], sxx += t * t, sxy += t * levels[i];
    }
    const double denom = n * sxx - sx * sx;
    if (n < 2 || denom <= 0) return {};
    const double slope = (n * sxy - sx * sy) / denom;
    return {slope, (sy - slope * sx) / n};
}

// Centred moving average of `width` values each side (fewer at the ends), from running sums.
std::vector<double> MovingAverage(const std::vector<double>& values, std::size_t width) {
    std::vector<double> sums(values.size() + 1, 0.0);
    for (std::size_t i = 0; i < values.size(); ++i) sums[i + 1] = sums[i] + values[i];
    std::vector<double> out(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t from = i > width ? i - width : 0, to = std::min(values.size(), i + width + 1);
        out[i] = (sums[to] - sums[from]) / static_cast<double>(to - from);
    }
    return out;
}

// The lowest value within `width` each side of every index (a sliding minimum over a deque).
std::vector<double> SlidingMinimum(const std::vector<double>& values, std::size_t width) {
    std::vector<double> out(values.size());
    std::deque<std::size_t> window;
    for (std::size_t i = 0; i < values.size() + width; ++i) {
        if (i < values.size()) {
            while (!window.empty() && values[window.back()] >= values[i]) window.pop_back();
            window.push_back(i);
        }
        if (i < width) continue;
        const std::size_t centre = i - width;
        while (window.front() + width < centre) window.pop_front();
        out[centre] = values[window.front()];
    }
    return out;
}

}  // namespace

void RemoveBelowFundamental(std::vector<float>& samples, double sampleRate, double fundamentalHz) {
    Butterworth(samples, sampleRate, 0.88 * fundamentalHz, true, 16);
}

void KeepHarmonicsAtStart(std::vector<float>& samples, double sampleRate, double fundamentalHz, double untilSeconds,
                          double fadeSeconds) {
    const std::size_t length =
        std::min(samples.size(), static_cast<std::size_t>((untilSeconds + fadeSeconds) * sampleRate));
    // x[n + T] read at (n + whole) + fraction, x[n - T] at (n - whole - 1) + (1 - fraction).
    const double period = sampleRate / fundamentalHz;
    const double whole = std::floor(period), fraction = period - whole;
    const SincKernel ahead(fraction), behind(1.0 - fraction);
    const auto step = static_cast<std::ptrdiff_t>(whole);
    std::vector<float> combed(length);
    for (std::size_t i = 0; i < length; ++i) {
        const auto n = static_cast<std::ptrdiff_t>(i);
        // The two passes (x[n - T] + 2 x[n] + x[n + T]) / 4, centred so the comb adds no delay. Before
        // the first period there is no x[n - T], and the weights that remain are scaled up.
        const bool past = static_cast<double>(i) >= period;
        const double sum =
            2.0 * samples[i] + ahead.At(samples, n + step) + (past ? behind.At(samples, n - step - 1) : 0.0);
        combed[i] = static_cast<float>(sum / (past ? 4.0 : 3.0));
    }
    // The comb comes in over the first 10 ms: the onset's own noise stays, and with it the moment
    // the note starts.
    constexpr double kOnsetSeconds = 0.01;
    for (std::size_t n = 0; n < length; ++n) {
        const double seconds = static_cast<double>(n) / sampleRate;
        const double in = std::clamp(seconds / kOnsetSeconds, 0.0, 1.0);
        const double out = std::clamp((seconds - untilSeconds) / fadeSeconds, 0.0, 1.0);
        const double comb =
            (0.5 - 0.5 * std::cos(std::numbers::pi * in)) * (0.5 + 0.5 * std::cos(std::numbers::pi * out));
        samples[n] = static_cast<float>((1 - comb) * samples[n] + comb * combed[n]);
    }
}

void RemoveFoldedNoise(std::vector<float>& samples, double sampleRate) {
    Butterworth(samples, sampleRate, 13000.0, false, 8);
}

std::size_t FindOnset(const std::vector<float>& samples, double thresholdDb) {
    const float threshold = analysis::Peak(samples) * static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > threshold) return i;
    }
    return 0;
}

std::vector<float> CutAndFade(const std::vector<float>& samples, std::size_t start, std::size_t length,
                              std::size_t fadeLength) {
    std::vector<float> out(length, 0.0f);
    for (std::size_t i = 0; i < length && start + i < samples.size(); ++i) out[i] = samples[start + i];
    fadeLength = std::min(fadeLength, length);
    for (std::size_t i = 0; i < fadeLength; ++i) {
        const double t = static_cast<double>(i + 1) / static_cast<double>(fadeLength);
        out[length - fadeLength + i] *= static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * t)));
    }
    return out;
}

void ContinueDecay(std::vector<float>& samples, double sampleRate) {
    // 100 ms frames: long enough to ride over beating between strings or layers.
    constexpr double kFrame = 0.1, kHop = 0.01, kFitFrom = 0.15, kFitTo = 0.6;
    const auto levels = analysis::FrameLevelsDb(samples, sampleRate, kFrame, kHop);
    const double first = kFrame / 2;
    const Line decay = FitLine(levels, first, kHop, kFitFrom, kFitTo);
    if (decay.slope >= 0) return;
    std::vector<double> gain(levels.size(), 0.0);
    double cut = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double t = first + kHop * static_cast<double>(i);
        if (t > kFitTo && std::isfinite(levels[i])) cut = std::max(cut, levels[i] - decay.At(t));
        gain[i] = -cut;
    }
    ApplyGainCurve(samples, sampleRate, first, kHop, gain);
}

void SteadyLevel(std::vector<float>& samples, double sampleRate, double fromSeconds, double toSeconds) {
    constexpr double kFrame = 0.02, kHop = 0.01, kRamp = 0.03, kLimitDb = 12.0;
    const auto levels = analysis::FrameLevelsDb(samples, sampleRate, kFrame, kHop);
    const double first = kFrame / 2;
    std::vector<double> held;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double t = first + kHop * static_cast<double>(i);
        if (t >= fromSeconds && t <= toSeconds && std::isfinite(levels[i])) held.push_back(levels[i]);
    }
    const auto average = MovingAverage(held, static_cast<std::size_t>(0.2 / kHop));
    std::vector<double> gain(levels.size(), 0.0);
    for (std::size_t i = 0, k = 0; i < levels.size() && k < held.size(); ++i) {
        const double t = first + kHop * static_cast<double>(i);
        if (t < fromSeconds || t > toSeconds || !std::isfinite(levels[i])) continue;
        const double ramp = std::clamp(std::min(t - fromSeconds, toSeconds - t) / kRamp, 0.0, 1.0);
        gain[i] = ramp * std::clamp(average[k] - held[k], -kLimitDb, kLimitDb);
        ++k;
    }
    // Smoothed over 50 ms, so that the gain itself adds no sidebands that could be heard.
    ApplyGainCurve(samples, sampleRate, first, kHop, MovingAverage(gain, 2));
}

void ApplyGainDb(std::vector<float>& samples, double gainDb) {
    const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (float& s : samples) s *= gain;
}

void LimitTruePeak(std::vector<float>& samples, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    std::vector<double> needed(samples.size(), 1.0);
    bool over = false;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        if (std::max(std::abs(samples[i]), std::abs(samples[i + 1])) < 0.5 * ceiling) continue;
        const double peak = analysis::InterSamplePeak(samples, i);
        if (peak > ceiling) needed[i] = ceiling / peak, over = true;
    }
    if (!over) return;
    // A minimum over 10 ms each side, then a mean over the same span: the gain is smooth and at
    // every sample no higher than that sample needs.
    const std::size_t width = 441;
    const auto gain = MovingAverage(SlidingMinimum(needed, width), width);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= static_cast<float>(gain[i]);
}

std::vector<short> ToPcm16(const std::vector<float>& samples) {
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(),
                   [](float s) { return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    return pcm;
}

}  // namespace keyvora::samples
