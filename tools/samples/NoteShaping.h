// Cutting a rendered note to its sample: onset at the start, fixed length, faded end, gain.
#pragma once

#include <cstddef>
#include <vector>

namespace keyvora::samples {

// Takes out hum and rumble below the lowest note (a second-order high pass at 70 Hz) that some
// soundfont samples carry; it wastes headroom and muddies small speakers.
void RemoveRumble(std::vector<float>& samples, double sampleRate);

// Index of the first sample louder than thresholdDb below the clip's peak; 0 for silence.
std::size_t FindOnset(const std::vector<float>& samples, double thresholdDb);

// Keeps `length` samples from `start` (padding with silence) and fades the last fadeLength out
// along a raised cosine, so the clip ends in silence without a click.
std::vector<float> CutAndFade(const std::vector<float>& samples, std::size_t start, std::size_t length,
                              std::size_t fadeLength);

void ApplyGainDb(std::vector<float>& samples, double gainDb);

// Rounds to 16-bit PCM, clamping at full scale.
std::vector<short> ToPcm16(const std::vector<float>& samples);

}  // namespace keyvora::samples
