// Half-harmonics at a note's start: partials at 1.5 and 2.5 times the fundamental that make the ear
// hear the octave below, though nothing sounds at half the fundamental itself.
#pragma once

#include <span>

namespace keyvora::analysis {

// The weaker of the half-harmonics at 1.5 and 2.5 times expectedHz against the strongest of the
// first eight harmonics, in dB, at its worst over the first `seconds` of the clip. Frames of about
// 30 ms (an even number of periods of half the frequency, so that every harmonic and half-harmonic
// falls on a bin) every 5 ms; a frame counts only when both half-harmonics stand out as tones (6 dB
// over the spectrum a quarter of the fundamental to either side) and its strongest harmonic is
// within 20 dB of the loudest frame's. -300 when no frame counts.
double WorstHalfHarmonicsDb(std::span<const float> samples, double sampleRate, double expectedHz,
                            double seconds = 0.08);

}  // namespace keyvora::analysis
