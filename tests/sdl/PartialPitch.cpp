// Zero-padded FFTs of Hann-windowed frames: partial peaks over time, partial and band energies, sub-octave frames.
#include "PartialPitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/PowerAt.h"

namespace notestest {

namespace {

constexpr std::size_t kLongFft = 1 << 15;
// Frames for following the pitch through vibrato: 46 ms, zero-padded to twice that.
constexpr std::size_t kFrame = 2048, kFrameHop = 2048, kFrameFft = 4096;
// Partials that go into each frame's estimate: enough that the median outvotes one odd partial (a
// fundamental that beats against a detuned reed, a layer of the soundfont tuned apart), few
// enough that a piano's stretched partials do not pull it sharp.
constexpr int kHarmonics = 4;
// The pluck, hammer or breath at the very start is broadband; the sub-octave count starts after it.
constexpr double kAttackSeconds = 0.03;

// Iterative radix-2 FFT, in place, on separate real and imaginary parts.
void Fft(std::vector<double>& re, std::vector<double>& im) {
    const std::size_t n = re.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    std::vector<double> cosTable(n / 2), sinTable(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        const double angle = -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
        cosTable[k] = std::cos(angle);
        sinTable[k] = std::sin(angle);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::size_t half = len / 2, stride = n / len;
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < half; ++k) {
                const double wr = cosTable[k * stride], wi = sinTable[k * stride];
                const std::size_t p = i + k, q = p + half;
                const double vr = re[q] * wr - im[q] * wi, vi = re[q] * wi + im[q] * wr;
                re[q] = re[p] - vr;
                im[q] = im[p] - vi;
                re[p] += vr;
                im[p] += vi;
            }
        }
    }
}

struct Spectrum {
    std::vector<double> power;  // per bin, up to half the sample rate
    double binHz;

    std::size_t Bin(double hz) const {
        return std::min(power.size() - 1, static_cast<std::size_t>(std::lround(hz / binHz)));
    }
    double BandPower(double lowHz, double highHz) const {
        double sum = 0;
        for (std::size_t b = Bin(lowHz); b <= Bin(highHz); ++b) sum += power[b];
        return sum;
    }
};

Spectrum PowerSpectrum(std::span<const float> samples, double sampleRate, std::size_t fftSize = kLongFft) {
    const std::size_t n = std::min(samples.size(), fftSize);
    std::vector<double> re(fftSize, 0.0), im(fftSize, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        re[i] =
            samples[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n)));
    }
    Fft(re, im);
    Spectrum s{std::vector<double>(fftSize / 2), sampleRate / static_cast<double>(fftSize)};
    for (std::size_t b = 0; b < fftSize / 2; ++b) s.power[b] = re[b] * re[b] + im[b] * im[b];
    return s;
}

double Hz(double baseHz, double cents) { return baseHz * std::pow(2.0, cents / 1200.0); }

struct Peak {
    double hz;
    double power;
};

// The highest bin between lowHz and highHz, placed between bins by a parabola through the log power.
Peak PeakBetween(const Spectrum& s, double lowHz, double highHz) {
    std::size_t best = s.Bin(lowHz);
    for (std::size_t b = best; b <= s.Bin(highHz); ++b) {
        if (s.power[b] > s.power[best]) best = b;
    }
    const double a = std::log(s.power[best - 1] + 1e-30), b = std::log(s.power[best] + 1e-30),
                 c = std::log(s.power[best + 1] + 1e-30);
    const double denom = a - 2 * b + c;
    const double shift = denom < 0 ? 0.5 * (a - c) / denom : 0.0;
    return {(static_cast<double>(best) + shift) * s.binHz, s.power[best]};
}

}  // namespace

// The middle of the offsets (the mean of the middle two for an even count).
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double FundamentalCents(std::span<const float> samples, double sampleRate, double expectedHz) {
    double sum = 0;
    int frames = 0;
    for (std::size_t start = 0; start + kFrame <= samples.size(); start += kFrameHop) {
        const auto s = PowerSpectrum(samples.subspan(start, kFrame), sampleRate, kFrameFft);
        std::vector<Peak> peaks;
        double strongest = 0;
        for (int k = 1; k <= kHarmonics; ++k) {
            const double partial = expectedHz * k;
            peaks.push_back(PeakBetween(s, Hz(partial, -100), Hz(partial, 100)));
            peaks.back().hz /= k;
            strongest = std::max(strongest, peaks.back().power);
        }
        if (strongest <= 0) continue;
        std::vector<double> offsets;
        for (const auto& peak : peaks) {
            if (peak.power > strongest * 1e-3) offsets.push_back(1200.0 * std::log2(peak.hz / expectedHz));
        }
        sum += Median(offsets);
        ++frames;
    }
    return frames > 0 ? sum / frames : 0.0;
}

double BandShareDb(std::span<const float> samples, double sampleRate, double lowHz, double highHz) {
    const auto s = PowerSpectrum(samples, sampleRate);
    const double total = s.BandPower(0, sampleRate / 2);
    return 10 * std::log10(s.BandPower(lowHz, highHz) / total + 1e-30);
}

OctaveEvidence MeasureOctaveEvidence(std::span<const float> samples, double sampleRate, double expectedHz) {
    const auto s = PowerSpectrum(samples, sampleRate);
    double sub = 0, odd = 0, total = 0;
    for (int k = 1; k <= 16; ++k) {
        // ±30 cents around each place: room for vibrato and stretched strings, none for a neighbour.
        const double centre = expectedHz * k / 2;
        const double power = s.BandPower(Hz(centre, -30), Hz(centre, 30));
        total += power;
        if (k % 2 == 1)
            sub += power;
        else if ((k / 2) % 2 == 1)
            odd += power;
    }
    const auto db = [&](double part) { return 10 * std::log10(part / total + 1e-30); };
    return {db(sub), db(odd)};
}

double WorstSubOctaveDb(std::span<const float> samples, double sampleRate, double expectedHz) {
    const double half = expectedHz / 2;
    // At least four periods: with two, the fundamental lies on the window's first zero, whose steep
    // edge a few cents of vibrato or stretch climb (a low note read -25 dB of what was leakage).
    const double periods = std::max(4.0, std::round(0.02 * half));
    const auto frame = static_cast<std::size_t>(std::lround(periods * sampleRate / half));
    const auto hop = static_cast<std::size_t>(0.01 * sampleRate);
    std::vector<double> fundamental, sub;
    for (std::size_t start = static_cast<std::size_t>(kAttackSeconds * sampleRate); start + frame <= samples.size();
         start += hop) {
        const auto part = samples.subspan(start, frame);
        fundamental.push_back(keyvora::analysis::PowerAt(part, sampleRate, expectedHz));
        sub.push_back(keyvora::analysis::PowerAt(part, sampleRate, half));
    }
    const double loudest = fundamental.empty() ? 0 : *std::max_element(fundamental.begin(), fundamental.end());
    double worst = -300;
    for (std::size_t i = 0; i < fundamental.size(); ++i) {
        if (fundamental[i] < loudest * 0.01) continue;
        worst = std::max(worst, 10 * std::log10(sub[i] / fundamental[i] + 1e-30));
    }
    return worst;
}

}  // namespace notestest
