// The three feedback clips, synthesised: above the note range or unpitched, so they never suggest a note.
#pragma once

#include <vector>

namespace keyvora::samples {

// A bright rising pair of bell strikes, more than an octave above the highest note asked.
std::vector<float> CorrectSound(double sampleRate);
// A soft rough double buzz of noise whose band glides down: no pitch, and within what a phone
// speaker plays.
std::vector<float> IncorrectSound(double sampleRate);
// A short wooden tick of filtered noise: no pitch at all.
std::vector<float> NeutralSound(double sampleRate);

}  // namespace keyvora::samples
