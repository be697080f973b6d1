// Pitch measurement (normalised square difference) over frames of a note's sustain, averaged in cents with outliers
// dropped.
#include "analysis/PitchEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace keyvora::analysis {

namespace {

constexpr std::size_t kWindow = 2048;
constexpr std::size_t kHop = 1024;
// Search range around the expected period: four semitones either way.
constexpr double kSearchRatio = 1.26;

// Normalised square difference (McLeod): 2 r(tau) / (sum of both windows' energy), 1 for a
// perfectly periodic frame at that lag. Each lag stands alone, so only the searched lags are computed.
double Nsdf(const float* frame, std::size_t window, std::size_t tau) {
    const std::size_t width = window - tau;
    float r = 0, m = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const float a = frame[i], b = frame[i + tau];
        r += a * b;
        m += a * a + b * b;
    }
    return m > 0 ? 2.0 * r / m : 0.0;
}

}  // namespace

double FramePeriod(const float* frame, std::size_t window, double minLag, double maxLag) {
    const auto lo = static_cast<std::size_t>(std::max(2.0, std::floor(minLag)));
    const auto hi = static_cast<std::size_t>(std::ceil(maxLag));
    std::vector<double> n(hi + 2, 0.0);
    for (std::size_t tau = lo - 1; tau <= hi + 1; ++tau) n[tau] = Nsdf(frame, window, tau);
    std::size_t best = lo;
    for (std::size_t tau = lo; tau <= hi; ++tau) {
        if (n[tau] > n[best]) best = tau;
    }
    if (n[best] < kVoicedLimit) return -1;
    // Parabolic interpolation through the peak and its neighbours.
    const double a = n[best - 1], b = n[best], c = n[best + 1];
    const double denom = a - 2 * b + c;
    const double shift = denom < 0 ? 0.5 * (a - c) / denom : 0.0;
    return static_cast<double>(best) + std::clamp(shift, -0.5, 0.5);
}

PitchEstimate MeasurePitch(std::span<const float> samples, double sampleRate, double expectedHz) {
    PitchEstimate result;
    const double expectedLag = sampleRate / expectedHz;
    const double minLag = expectedLag / kSearchRatio;
    const double maxLag = expectedLag * kSearchRatio;
    if (samples.size() < kWindow || maxLag + 2 >= kWindow / 2) return result;

    std::vector<double> cents;
    for (std::size_t start = 0; start + kWindow <= samples.size(); start += kHop) {
        const double period = FramePeriod(samples.data() + start, kWindow, minLag, maxLag);
        if (period > 0) cents.push_back(1200.0 * std::log2(expectedLag / period));
    }
    if (cents.size() < 4) return result;

    // Drop the outer tenth on each side (onset glitches, a stray frame), then average.
    std::sort(cents.begin(), cents.end());
    const std::size_t cut = cents.size() / 10;
    const std::span<const double> kept(cents.data() + cut, cents.size() - 2 * cut);
    double sum = 0, sumSq = 0;
    for (double c : kept) {
        sum += c;
        sumSq += c * c;
    }
    const double n = static_cast<double>(kept.size());
    result.found = true;
    result.meanCents = sum / n;
    result.spreadCents = std::sqrt(std::max(0.0, sumSq / n - result.meanCents * result.meanCents));
    result.frames = kept.size();
    return result;
}

}  // namespace keyvora::analysis
