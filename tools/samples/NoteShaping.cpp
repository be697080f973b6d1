// Onset search, trimming, fades and gain for rendered notes.
#include "samples/NoteShaping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/Loudness.h"

namespace keyvora::samples {

void RemoveRumble(std::vector<float>& samples, double sampleRate) {
    // Butterworth high pass (Q = 1/sqrt 2) by the bilinear transform.
    const double w0 = 2 * std::numbers::pi * 70.0 / sampleRate;
    const double alpha = std::sin(w0) / std::numbers::sqrt2;
    const double cosw = std::cos(w0), a0 = 1 + alpha;
    const double b0 = (1 + cosw) / 2 / a0, b1 = -(1 + cosw) / a0, b2 = b0;
    const double a1 = -2 * cosw / a0, a2 = (1 - alpha) / a0;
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

void ApplyGainDb(std::vector<float>& samples, double gainDb) {
    const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (float& s : samples) s *= gain;
}

std::vector<short> ToPcm16(const std::vector<float>& samples) {
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

}  // namespace keyvora::samples
