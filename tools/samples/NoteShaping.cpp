// Onset search, trimming, fades and gain for rendered notes.
#include "samples/NoteShaping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/Loudness.h"

namespace keyvora::samples {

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
