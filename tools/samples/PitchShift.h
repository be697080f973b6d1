// Moving a held note up in pitch while its time course and its body's resonances stay as recorded.
#pragma once

#include <vector>

namespace keyvora::samples {

// Pitch-synchronous overlap-add: grains two periods long, cut at the recording's own period
// (followed frame by frame, vibrato and all), laid down again `ratio` times closer. The vibrato
// keeps its rate and the spectral envelope (the formants, the body's resonances) stays where it
// was, where playing a recording faster would speed up the one and move up the other.
std::vector<float> ShiftPitch(const std::vector<float>& samples, double sampleRate, double sourceHz, double ratio);

}  // namespace keyvora::samples
