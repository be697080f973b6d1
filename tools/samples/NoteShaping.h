// Shaping a rendered note into its sample: band limits, onset cut, fades, level envelope, gain, peak.
#pragma once

#include <cstddef>
#include <vector>

namespace keyvora::samples {

// A sixteenth-order Butterworth high pass at 0.88 times the note's fundamental (-78 dB at half
// of it, -13 dB at 0.8 of it, -0.1 dB at it): nothing of a note belongs below its fundamental, and what some recordings
// carry there (the thump of a pluck, bow and key noise, a sub-octave at a saxophone's attack) hints at the octave and
// wastes headroom.
void RemoveBelowFundamental(std::vector<float>& samples, double sampleRate, double fundamentalHz);

// An eighth-order Butterworth low pass at 13 kHz: removes the noise that pitching a recording up
// folds down near the top of the band, far above anything a note needs.
void RemoveFoldedNoise(std::vector<float>& samples, double sampleRate);

// From 10 ms to untilSeconds only the note's harmonics pass, then the recording returns over
// fadeSeconds. Two passes of the comb (x[n] + x[n - T]) / 2, T one period of the fundamental, null
// every odd multiple of half the fundamental: the sub-octave and the half-harmonics (1.5, 2.5 times
// the fundamental) that some attacks carry and that make the ear hear the octave below. The comb
// passes the harmonics unchanged, so the hand-over to the recording is seamless.
void KeepHarmonicsAtStart(std::vector<float>& samples, double sampleRate, double fundamentalHz, double untilSeconds,
                          double fadeSeconds);

// Index of the first sample louder than thresholdDb below the clip's peak; 0 for silence.
std::size_t FindOnset(const std::vector<float>& samples, double thresholdDb);

// Keeps `length` samples from `start` (padding with silence) and fades the last fadeLength out
// along a raised cosine, so the clip ends in silence without a click.
std::vector<float> CutAndFade(const std::vector<float>& samples, std::size_t start, std::size_t length,
                              std::size_t fadeLength);

// For a plucked or struck note: measures the decay rate between 0.15 and 0.6 s and, from there on,
// lowers the level wherever it decays more slowly (a looped tail that would hold like an organ).
void ContinueDecay(std::vector<float>& samples, double sampleRate);

// Evens out swings of the level between fromSeconds and toSeconds that are slower than about
// 10 Hz (a pulsing breath, a second attack), towards the level's 400 ms average.
void SteadyLevel(std::vector<float>& samples, double sampleRate, double fromSeconds, double toSeconds);

void ApplyGainDb(std::vector<float>& samples, double gainDb);

// Lowers the gain smoothly over about 20 ms around any place where the true peak passes
// ceilingDb (dB of full scale), so that none does.
void LimitTruePeak(std::vector<float>& samples, double ceilingDb);

// Rounds to 16-bit PCM, clamping at full scale.
std::vector<short> ToPcm16(const std::vector<float>& samples);

}  // namespace keyvora::samples
