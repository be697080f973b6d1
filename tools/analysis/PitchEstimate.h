// Mean pitch of a note's sustain, measured frame by frame from the signal's periodicity.
#pragma once

#include <cstddef>
#include <span>

namespace keyvora::analysis {

struct PitchEstimate {
    bool found = false;
    double meanCents = 0;    // mean offset of the voiced frames from the expected frequency
    double spreadCents = 0;  // standard deviation of the frame offsets (vibrato, drift)
    std::size_t frames = 0;  // voiced frames that went into the mean
};

// A frame whose best normalised correlation is below this is too noisy to count as voiced.
inline constexpr double kVoicedLimit = 0.8;

// The period in samples (fractional) of frame[0, window), searched between minLag and maxLag by
// the normalised square difference (McLeod); negative when the frame is not voiced. The window
// must hold at least twice maxLag.
double FramePeriod(const float* frame, std::size_t window, double minLag, double maxLag);

// Measures the mean pitch of samples[begin, end) relative to expectedHz. The period search is kept
// within a few semitones of the expected frequency, so the result says how far a note is out of
// tune, not which octave it is in.
PitchEstimate MeasurePitch(std::span<const float> samples, double sampleRate, double expectedHz);

}  // namespace keyvora::analysis
