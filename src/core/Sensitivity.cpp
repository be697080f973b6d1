// How well a player tells a target from the rest: sensitivity d′ and bias c of one run of yes/no trials.
#include "core/Sensitivity.h"

#include <cmath>

namespace {
// The share of `count` in `trials`, moved half a trial inwards when it is 0 or 1.
double CorrectedRate(int count, int trials) {
    const double half = 0.5 / trials;
    return std::fmin(std::fmax(static_cast<double>(count) / trials, half), 1 - half);
}
}  // namespace

Sensitivity Sensitivity::Of(int hits, int misses, int falseAlarms, int correctRejections) {
    const int targets = hits + misses;
    const int others = falseAlarms + correctRejections;
    if (targets <= 0 || others <= 0 || hits < 0 || falseAlarms < 0) return {};
    const double zHit = InverseNormal(CorrectedRate(hits, targets));
    const double zFalseAlarm = InverseNormal(CorrectedRate(falseAlarms, others));
    return {static_cast<float>(zHit - zFalseAlarm), static_cast<float>(-(zHit + zFalseAlarm) / 2), true};
}

double Sensitivity::InverseNormal(double p) {
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                                   1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                   6.680131188771972e+01, -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                   -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                   3.754408661907416e+00};
    constexpr double kLow = 0.02425;
    // The tails, where the central fit loses precision, are fitted in sqrt(-2 ln p); the upper one by symmetry.
    const auto tail = [&](double q) {
        const double r = std::sqrt(-2 * std::log(q));
        return (((((c[0] * r + c[1]) * r + c[2]) * r + c[3]) * r + c[4]) * r + c[5]) /
               ((((d[0] * r + d[1]) * r + d[2]) * r + d[3]) * r + 1);
    };
    if (p < kLow) return tail(p);
    if (p > 1 - kLow) return -tail(1 - p);
    const double q = p - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}
