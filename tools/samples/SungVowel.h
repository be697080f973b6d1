// A sung "ah" made by additive synthesis: the voice the soundfont lacks.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace keyvora::samples {

// Sings hz for holdSeconds, then lets the voice die away until totalSeconds. The harmonics, falling
// 3 dB an octave, take the level of a fixed "ah" envelope of five formants at their own momentary
// frequency, so the formants stay put whatever the pitch and a vibrato sways the partials' levels
// as a voice's does. The vibrato sets in after the attack, at 5.2 to 5.8 Hz (fixed per note) and
// ±30 cents. bendCents[k] bends the pitch from frame k * bendStep on, as a pitch wheel would.
std::vector<float> SingVowel(double hz, std::span<const double> bendCents, std::size_t bendStep, double holdSeconds,
                             double totalSeconds, double sampleRate);

}  // namespace keyvora::samples
