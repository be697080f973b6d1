// A note's pitch along its length, frame by frame, with vibrato averaged out.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace keyvora::analysis {

struct PitchContour {
    double firstSeconds = 0;    // time of point 0 (the centre of its frame)
    double hopSeconds = 0;      // time between points
    std::vector<double> cents;  // offset from the expected frequency; NaN where no pitch was found

    double TimeOf(std::size_t point) const { return firstSeconds + hopSeconds * static_cast<double>(point); }
    // The contour at any time, linear between points and held beyond the first and last voiced
    // ones; 0 when no point is voiced.
    double At(double seconds) const;
    // How many points between fromSeconds and toSeconds have a pitch.
    std::size_t VoicedBetween(double fromSeconds, double toSeconds) const;
    // The largest deviation (signed) of the points between fromSeconds and toSeconds; 0 if none.
    double WorstBetween(double fromSeconds, double toSeconds) const;
};

// Frames of `window` samples every hopSeconds, each one's period searched within 150 cents of
// expectedHz: the pitch frame by frame, vibrato and all. Empty when the window cannot hold two of
// the longest periods searched.
PitchContour MeasureFrameContour(std::span<const float> samples, double sampleRate, double expectedHz,
                                 std::size_t window, double hopSeconds);

// `window` doubled as often as it takes to hold two of the longest periods searched around
// expectedHz (a low note's period outgrows the frames that follow a higher one).
std::size_t WindowHolding(std::size_t window, double sampleRate, double expectedHz);

// The frame contour in frames of 23 ms (longer below G2, see WindowHolding) every 10 ms.
PitchContour MeasureFrameContour(std::span<const float> samples, double sampleRate, double expectedHz);

// A frame contour of 10 ms steps averaged twice over 210 ms of the voiced frames around each
// point: that cancels vibrato between 4 and 9 Hz to within a few per cent of its depth and keeps a
// scoop or a drift that lasts longer. The first frame is left out: its window opens with the note
// and reads the onset's noise (a pluck's more than a semitone sharp), which the averages would
// spread over the next 200 ms.
PitchContour SmoothContour(PitchContour frameContour);

// The smoothed frame contour of the samples.
PitchContour MeasureContour(std::span<const float> samples, double sampleRate, double expectedHz);

}  // namespace keyvora::analysis
