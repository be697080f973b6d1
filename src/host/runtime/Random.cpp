// Uniform integers by rejection sampling on one 64-bit Mersenne Twister, reproducible per seed.
#include "host/runtime/Random.h"

#include <random>

namespace kv {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
}  // namespace

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Draws below 2^64 mod span would make the low results more likely; they are drawn again.
    const uint64_t rejectBelow = (0 - span) % span;
    uint64_t draw = Engine()();
    while (draw < rejectBelow) draw = Engine()();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

}  // namespace kv
