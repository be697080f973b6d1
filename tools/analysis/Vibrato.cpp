// Detrended frame contour, scanned for its strongest periodic swing.
#include "analysis/Vibrato.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/PitchContour.h"

namespace keyvora::analysis {

namespace {

constexpr double kLowestHz = 3.0, kHighestHz = 12.0, kStepHz = 0.05;

// Solves the 3x3 normal equations of a least-squares parabola by Cramer's rule.
std::array<double, 3> FitParabola(const std::vector<double>& t, const std::vector<double>& y) {
    double s[5] = {}, r[3] = {};
    for (std::size_t i = 0; i < t.size(); ++i) {
        double p = 1;
        // p steps through the powers of t from 0 to 4: a point t = 2, y = 5 adds 1, 2, 4, 8, 16 to
        // s and 5, 10, 20 to r.
        for (int k = 0; k < 5; ++k, p *= t[i]) {
            s[k] += p;
            if (k < 3) r[k] += p * y[i];
        }
    }
    const auto det = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const double d = det(s[0], s[1], s[2], s[1], s[2], s[3], s[2], s[3], s[4]);
    // A singular system gives a zero parabola, so the caller then subtracts nothing.
    if (d == 0) return {0, 0, 0};
    return {det(r[0], s[1], s[2], r[1], s[2], s[3], r[2], s[3], s[4]) / d,
            det(s[0], r[0], s[2], s[1], r[1], s[3], s[2], r[2], s[4]) / d,
            det(s[0], s[1], r[0], s[1], s[2], r[1], s[2], s[3], r[2]) / d};
}

}  // namespace

Vibrato MeasureVibrato(std::span<const float> samples, double sampleRate, double expectedHz, double fromSeconds,
                       double toSeconds) {
    // The unsmoothed contour is needed here, as SmoothContour would average out the very swing
    // being measured.
    const auto contour = MeasureFrameContour(samples, sampleRate, expectedHz);
    std::vector<double> t, cents;
    for (std::size_t i = 0; i < contour.cents.size(); ++i) {
        const double time = contour.TimeOf(i);
        if (time < fromSeconds || time > toSeconds || std::isnan(contour.cents[i])) continue;
        // Times count from fromSeconds so that the Hann window below starts at zero there.
        t.push_back(time - fromSeconds);
        cents.push_back(contour.cents[i]);
    }
    // Too few voiced points, under about 0.2 s of them, report zero rate and depth.
    if (t.size() < 20) return {};
    const auto trend = FitParabola(t, cents);
    const double span = toSeconds - fromSeconds;
    std::vector<double> swing(t.size());
    double windowSum = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t[i] / span);
        // The trend goes before the window is applied, since a leftover drift would leak into the
        // lowest rates searched.
        swing[i] = w * (cents[i] - trend[0] - trend[1] * t[i] - trend[2] * t[i] * t[i]);
        windowSum += w;
    }
    Vibrato best;
    // The small margin keeps 12 Hz in the search despite rounding built up over 180 steps.
    for (double hz = kLowestHz; hz <= kHighestHz + 1e-9; hz += kStepHz) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            re += swing[i] * std::cos(2 * std::numbers::pi * hz * t[i]);
            im += swing[i] * std::sin(2 * std::numbers::pi * hz * t[i]);
        }
        // A sine's correlation is about half its amplitude times windowSum, which this undoes: 750
        // with a windowSum of 50 gives 30 cents. Summing weights over voiced points only keeps
        // gaps from lowering the depth.
        const double amplitude = 2 * std::hypot(re, im) / windowSum;
        if (amplitude > best.depthCents) best = {hz, amplitude};
    }
    return best;
}

}  // namespace keyvora::analysis
