// Pitch marks from the frame contour, grains under a Hann window, overlap-add normalised by the window sum.
#include "samples/PitchShift.h"

#include <cmath>
#include <numbers>

#include "analysis/PitchContour.h"
#include "samples/SincKernel.h"

namespace keyvora::samples {

namespace {

// The recording's period in samples at a time, from its frame contour (held where it is unvoiced).
class LocalPeriod {
public:
    LocalPeriod(const std::vector<float>& samples, double sampleRate, double sourceHz)
        : contour_(analysis::MeasureFrameContour(samples, sampleRate, sourceHz)),
          sampleRate_(sampleRate),
          nominal_(sampleRate / sourceHz) {}

    // A contour above zero shortens the period: with a nominal 100 samples, +1200 cents gives 50.
    double At(double frame) const { return nominal_ * std::pow(2.0, -contour_.At(frame / sampleRate_) / 1200.0); }

private:
    analysis::PitchContour contour_;
    double sampleRate_, nominal_;
};

// Adds the grain of `samples` around sourceCentre, two periods wide, centred at targetCentre.
void AddGrain(const std::vector<float>& samples, double sourceCentre, double targetCentre, double period,
              std::vector<double>& out, std::vector<double>& weight) {
    const double offset = sourceCentre - targetCentre;
    // Rounding down keeps the fraction in [0, 1) for negative offsets too: -2.25 splits into -3
    // and 0.75.
    const double whole = std::floor(offset);
    const SincKernel kernel(offset - whole);
    // The window is zero one period from its centre, so both ends are left out: centre 100 and
    // period 50 give 51 to 149.
    const auto first = static_cast<std::ptrdiff_t>(std::floor(targetCentre - period)) + 1;
    const auto last = static_cast<std::ptrdiff_t>(std::ceil(targetCentre + period)) - 1;
    for (std::ptrdiff_t n = std::max<std::ptrdiff_t>(first, 0);
         n <= last && n < static_cast<std::ptrdiff_t>(out.size()); ++n) {
        const double w = 0.5 + 0.5 * std::cos(std::numbers::pi * (static_cast<double>(n) - targetCentre) / period);
        out[static_cast<std::size_t>(n)] += w * kernel.At(samples, n + static_cast<std::ptrdiff_t>(whole));
        // The summed weights let ShiftPitch divide out the overlap, which varies with the spacing
        // of the grains.
        weight[static_cast<std::size_t>(n)] += w;
    }
}

}  // namespace

std::vector<float> ShiftPitch(const std::vector<float>& samples, double sampleRate, double sourceHz, double ratio) {
    const LocalPeriod period(samples, sampleRate, sourceHz);
    const auto length = static_cast<double>(samples.size());
    std::vector<double> marks;
    // A clip that is not empty gets at least the mark at 0, which the loop below relies on.
    for (double mark = 0; mark < length; mark += period.At(mark)) marks.push_back(mark);
    std::vector<double> out(samples.size(), 0.0), weight(samples.size(), 0.0);
    std::size_t nearest = 0;
    // Marks are reused to keep the length: with period 100 and ratio 1.25, targets 0, 80, 160 and
    // 240 take marks 0, 100, 200 and 200. The ratio must be positive, or target never reaches the
    // end.
    for (double target = 0; target < length; target += period.At(target) / ratio) {
        // Targets and marks both only rise, so the search never has to step back.
        while (nearest + 1 < marks.size() && std::abs(marks[nearest + 1] - target) < std::abs(marks[nearest] - target))
            ++nearest;
        AddGrain(samples, marks[nearest], target, period.At(marks[nearest]), out, weight);
    }
    std::vector<float> shifted(samples.size());
    // Where hardly any window reaches, silence replaces a division by almost zero.
    for (std::size_t i = 0; i < shifted.size(); ++i)
        shifted[i] = static_cast<float>(weight[i] > 1e-6 ? out[i] / weight[i] : 0.0);
    return shifted;
}

}  // namespace keyvora::samples
