// The three feedback clips, synthesised: away from the note range, so they never suggest a pitch.
#pragma once

#include <vector>

namespace keyvora::samples {

// A bright rising pair of bell strikes, more than an octave above the highest note asked.
std::vector<float> CorrectSound(double sampleRate);
// A soft low double buzz that glides down, below the lowest note asked.
std::vector<float> IncorrectSound(double sampleRate);
// A short wooden tick of filtered noise: no pitch at all.
std::vector<float> NeutralSound(double sampleRate);

}  // namespace keyvora::samples
