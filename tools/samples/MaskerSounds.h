// The pitch check's maskers: quick runs of random tones that wipe the last note from memory.
#pragma once

#include <string>
#include <vector>

namespace keyvora::samples {

// How many different maskers are written; the check plays one of them between its trials.
inline constexpr int kMaskerCount = 6;

// The masker's resource path below the assets, "Audio/Check/Maskers/Masker1" for index 0.
std::string MaskerName(int index);

// 1.5 s of short tones, each at a random frequency spread evenly over five octaves (110 to 3520 Hz)
// and off the equal-tempered notes by a random amount, so that no tone can serve as a reference.
// The same index gives the same clip on every build.
std::vector<float> MaskerSound(double sampleRate, int index);

}  // namespace keyvora::samples
