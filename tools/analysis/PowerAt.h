// The power of a short frame at one frequency, for meters that look at a few partials only.
#pragma once

#include <span>

namespace keyvora::analysis {

// Power at hz of the frame under a Hann window (a single-bin DFT). A frame that spans a whole
// number of periods of every frequency asked for leaks nothing of one into another.
double PowerAt(std::span<const float> frame, double sampleRate, double hz);

}  // namespace keyvora::analysis
