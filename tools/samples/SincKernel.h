// Reading a signal between its samples: a 16-tap windowed sinc for one fixed fraction.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace keyvora::samples {

class SincKernel {
public:
    // The kernel that reads at index + fraction (fraction in [0, 1)).
    explicit SincKernel(double fraction);

    // The signal at index + fraction, zero outside the samples.
    double At(std::span<const float> samples, std::ptrdiff_t index) const;

private:
    static constexpr int kHalf = 8;
    std::array<double, 2 * kHalf> taps_{};
};

}  // namespace keyvora::samples
