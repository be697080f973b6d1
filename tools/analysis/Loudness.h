// Perceived loudness of a clip: K-weighted loudness in LUFS (ITU-R BS.1770).
#pragma once

#include <span>

namespace keyvora::analysis {

// The highest momentary loudness (the loudest 400 ms block, K-weighted; the whole clip if it is
// shorter) in LUFS, -inf for silence. For a note this tracks the ear better than the integrated
// value: a plucked note that dies away quickly sounds as loud as a held one whose loudest moment
// matches it.
double MaxMomentaryLoudness(std::span<const float> samples, double sampleRate);

// The highest absolute sample value.
float Peak(std::span<const float> samples);

}  // namespace keyvora::analysis
