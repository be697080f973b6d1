// The tests' own pitch and octave measures, spectral and independent of the renderer's.
#pragma once

#include <span>

namespace notestest {

// The mean fundamental frequency over the span, in cents from expectedHz. In each 46 ms frame the
// first four partials are found within ±100 cents of their places (those within 30 dB of the
// strongest count) and the median of their offsets taken; the frames are then averaged in time,
// like the ear (not by power: through vibrato a bowed string is louder on one side of its pitch
// than on the other).
double FundamentalCents(std::span<const float> samples, double sampleRate, double expectedHz);

// Share of the span's power between lowHz and highHz, in dB.
double BandShareDb(std::span<const float> samples, double sampleRate, double lowHz, double highHz);

struct OctaveEvidence {
    // Energy at the odd multiples of expectedHz / 2 (a note an octave or more lower would put its
    // partials there), in dB relative to all the measured partials.
    double subOctaveDb;
    // Energy at the odd multiples of expectedHz (a note an octave higher has none there), in dB
    // relative to all the measured partials.
    double oddHarmonicsDb;
};

// Measures the partials at the multiples of expectedHz / 2 up to the eighth harmonic.
OctaveEvidence MeasureOctaveEvidence(std::span<const float> samples, double sampleRate, double expectedHz);

// The highest power at half expectedHz relative to the power at expectedHz, in dB, over frames of
// about 20 ms (at least four periods of the half frequency) every 10 ms from 30 ms on (after the broadband attack),
// counting the frames where the fundamental is within 20 dB of its loudest. Each frame spans a whole number of periods
// of the half frequency under a Hann window, so the note's own partials leak nothing into the measurement.
double WorstSubOctaveDb(std::span<const float> samples, double sampleRate, double expectedHz);

}  // namespace notestest
