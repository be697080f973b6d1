// Frame periods by the normalised square difference, smoothed over voiced frames into a contour.
#include "analysis/PitchContour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/PitchEstimate.h"

namespace keyvora::analysis {

namespace {

// Smallest frame, doubled by WindowHolding for low notes, so the first point's time moves later as
// the frame grows.
constexpr std::size_t kWindow = 1024;
constexpr double kHopSeconds = 0.01;
constexpr double kSearchRatio = 1.09;  // 150 cents
constexpr int kHalfWidth = 10;         // points each side in one averaging pass
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// One centred moving average over the voiced points; unvoiced points stay unvoiced.
std::vector<double> AverageVoiced(const std::vector<double>& in) {
    const int n = static_cast<int>(in.size());
    // Averages go to a separate vector, so each point is computed from the input values and not
    // from neighbours already averaged.
    std::vector<double> out(in.size(), kNone);
    for (int i = 0; i < n; ++i) {
        if (std::isnan(in[i])) continue;
        double sum = 0;
        int count = 0;
        // Near the ends the window is cut off rather than padded: point 0 averages points 0 to 10
        // only.
        for (int j = std::max(0, i - kHalfWidth); j <= std::min(n - 1, i + kHalfWidth); ++j) {
            if (std::isnan(in[j])) continue;
            sum += in[j];
            ++count;
        }
        // count is at least 1 here, since point i itself is voiced and lies in its own window.
        out[i] = sum / count;
    }
    return out;
}

}  // namespace

double PitchContour::At(double seconds) const {
    double before = kNone, beforeTime = 0, after = kNone, afterTime = 0;
    for (std::size_t i = 0; i < cents.size(); ++i) {
        if (std::isnan(cents[i])) continue;
        const double t = TimeOf(i);
        if (t <= seconds) before = cents[i], beforeTime = t;
        // A voiced point exactly at `seconds` sets both sides, which the equal-times test below
        // catches before it can divide zero by zero.
        if (t >= seconds) {
            after = cents[i], afterTime = t;
            break;
        }
    }
    if (std::isnan(before)) return std::isnan(after) ? 0.0 : after;
    if (std::isnan(after) || afterTime == beforeTime) return before;
    // With 4 cents at 0.10 s, an unvoiced point at 0.11 s and 8 cents at 0.12 s, 0.115 s gives 4 +
    // 4 * 0.015 / 0.02 = 7 cents.
    return before + (after - before) * (seconds - beforeTime) / (afterTime - beforeTime);
}

// Both bounds are inclusive, so a point on a boundary shared by two ranges counts in both.
std::size_t PitchContour::VoicedBetween(double fromSeconds, double toSeconds) const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < cents.size(); ++i) {
        const double t = TimeOf(i);
        if (t >= fromSeconds && t <= toSeconds && !std::isnan(cents[i])) ++count;
    }
    return count;
}

double PitchContour::WorstBetween(double fromSeconds, double toSeconds) const {
    double worst = 0;
    for (std::size_t i = 0; i < cents.size(); ++i) {
        const double t = TimeOf(i);
        if (t < fromSeconds || t > toSeconds || std::isnan(cents[i])) continue;
        // Magnitudes are compared but the signed value is kept: of 9 and -12 the result is -12. On
        // a tie the earlier point wins.
        if (std::abs(cents[i]) > std::abs(worst)) worst = cents[i];
    }
    return worst;
}

PitchContour MeasureFrameContour(std::span<const float> samples, double sampleRate, double expectedHz,
                                 std::size_t window, double hopSeconds) {
    PitchContour contour;
    const auto hop = static_cast<std::size_t>(std::lround(hopSeconds * sampleRate));
    contour.firstSeconds = static_cast<double>(window / 2) / sampleRate;
    // Stored from the rounded hop, so that TimeOf does not drift from the frames: at 11025 Hz, 10
    // ms is 110.25 samples, rounded to 110, or 9.977 ms.
    contour.hopSeconds = static_cast<double>(hop) / sampleRate;
    const double expectedLag = sampleRate / expectedHz;
    // The 2 spare samples cover FramePeriod rounding the longest lag up and reading one lag past
    // it. The early return keeps the timing fields but has no points.
    if (expectedLag * kSearchRatio + 2 >= static_cast<double>(window / 2)) return contour;
    for (std::size_t start = 0; start + window <= samples.size(); start += hop) {
        const double period =
            FramePeriod(samples.data() + start, window, expectedLag / kSearchRatio, expectedLag * kSearchRatio);
        // A shorter period than expected is positive, thus sharp: 99 samples against 100 gives
        // about +17.4 cents. An unvoiced frame still takes its slot, because TimeOf derives the
        // time from the index.
        contour.cents.push_back(period > 0 ? 1200.0 * std::log2(expectedLag / period) : kNone);
    }
    return contour;
}

std::size_t WindowHolding(std::size_t window, double sampleRate, double expectedHz) {
    // Must match the limit in MeasureFrameContour, or a window chosen here could still yield an
    // empty contour. At 44100 Hz, 92.5 Hz needs about 521.7 samples, more than half of 1024, so
    // the window becomes 2048.
    const double longest = sampleRate / expectedHz * kSearchRatio + 2;
    while (longest >= static_cast<double>(window / 2)) window *= 2;
    return window;
}

PitchContour MeasureFrameContour(std::span<const float> samples, double sampleRate, double expectedHz) {
    return MeasureFrameContour(samples, sampleRate, expectedHz, WindowHolding(kWindow, sampleRate, expectedHz),
                               kHopSeconds);
}

PitchContour SmoothContour(PitchContour frameContour) {
    // Marked unvoiced rather than erased, so the later points keep their indices and times.
    if (!frameContour.cents.empty()) frameContour.cents.front() = kNone;
    frameContour.cents = AverageVoiced(AverageVoiced(frameContour.cents));
    return frameContour;
}

PitchContour MeasureContour(std::span<const float> samples, double sampleRate, double expectedHz) {
    return SmoothContour(MeasureFrameContour(samples, sampleRate, expectedHz));
}

}  // namespace keyvora::analysis
