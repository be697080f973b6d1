// Perceived loudness and level of a clip: K-weighted loudness in LUFS (ITU-R BS.1770), true peak, frame levels.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace keyvora::analysis {

// The highest momentary loudness (the loudest 400 ms block, K-weighted; the whole clip if it is
// shorter) in LUFS, -inf for silence. For a note this tracks the ear better than the integrated
// value: a plucked note that dies away quickly sounds as loud as a held one whose loudest moment
// matches it.
double MaxMomentaryLoudness(std::span<const float> samples, double sampleRate);

// The highest absolute sample value.
float Peak(std::span<const float> samples);

// The true peak in dB of full scale: the highest absolute value of the signal between its samples
// as well, found by interpolating four times oversampled (BS.1770 annex 2).
double TruePeakDb(std::span<const float> samples);

// The highest absolute value of samples[i] and the signal between it and the next sample.
double InterSamplePeak(std::span<const float> samples, std::size_t i);

// RMS level in dB of full scale of frames frameSeconds long every hopSeconds; -inf for silence.
std::vector<double> FrameLevelsDb(std::span<const float> samples, double sampleRate, double frameSeconds,
                                  double hopSeconds);

}  // namespace keyvora::analysis
