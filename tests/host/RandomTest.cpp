// Uniform random integers: bounds, spread over the range, reproducible sequences per seed.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "host/runtime/Random.h"

namespace {

// Draws batches from the one generator behind the static Random calls and checks their bounds,
// coverage and repeatability. Seed restarts that shared sequence, so tests whose outcome depends
// on the drawn values seed first.
std::vector<int> Draw(int count, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(kv::Random::Range(min, max));
    return out;
}

TEST(RandomTest, RangeStaysWithinMinInclusiveMaxExclusiveAndReachesEveryValue) {
    kv::Random::Seed(1);
    struct Case {
        int min, max;
    };
    // With at most 12 values, 2000 draws leave practically no chance of missing one, and the fixed
    // seed makes the outcome repeatable. The range 0 to 1 can only give 0.
    for (const Case c : {Case{0, 12}, Case{-3, 2}, Case{0, 1}, Case{7, 9}}) {
        std::map<int, int> seen;
        for (int v : Draw(2000, c.min, c.max)) {
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[v];
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, EmptyOrReversedRangeGivesTheLowerBound) {
    EXPECT_EQ(kv::Random::Range(5, 5), 5);
    // Reversed bounds are not swapped: the first argument comes back, not 2.
    EXPECT_EQ(kv::Random::Range(5, 2), 5);
}

TEST(RandomTest, ExtremeBoundsDoNotOverflow) {
    kv::Random::Seed(3);
    // The width of this range is 2^32 - 1, which does not fit in an int, so computing max - min in
    // int would overflow.
    for (int v : Draw(100, INT_MIN, INT_MAX)) EXPECT_LT(v, INT_MAX);
    for (int v : Draw(100, INT_MAX - 1, INT_MAX)) EXPECT_EQ(v, INT_MAX - 1);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    kv::Random::Seed(42);
    const auto first = Draw(50, 0, 1000);
    kv::Random::Seed(42);
    EXPECT_EQ(Draw(50, 0, 1000), first);
    kv::Random::Seed(43);
    EXPECT_NE(Draw(50, 0, 1000), first);
}

}  // namespace
