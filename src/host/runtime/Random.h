// Uniform random integers from one seedable source.
#pragma once

#include <cstdint>

namespace kv {

class Random {
public:
    // A uniformly distributed integer with min <= result < maxExclusive; min when the range is empty.
    static int Range(int min, int maxExclusive);
    static void Seed(uint64_t seed);
};

}  // namespace kv
