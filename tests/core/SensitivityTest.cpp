// Sensitivity d′ and bias c: table values, rates of 0 and 1 moved half a trial, runs lacking a kind of trial.
#include <gtest/gtest.h>

#include <array>

#include "core/Sensitivity.h"

namespace {

// Checks the inverse normal function on known points first, then the figures built on it, then the
// runs for which no figures exist. Each table row is also tested mirrored: 0.975 gives 1.96, so
// 0.025 must give -1.96.
TEST(SensitivityTest, InverseNormalMatchesTheTableAndIsSymmetric) {
    const struct {
        double p, z;
    } table[] = {{0.5, 0}, {0.975, 1.959963985}, {0.75, 0.674489750}, {0.01, -2.326347874}, {1e-6, -4.753424309}};
    for (const auto& row : table) {
        EXPECT_NEAR(Sensitivity::InverseNormal(row.p), row.z, 1e-7) << row.p;
        EXPECT_NEAR(Sensitivity::InverseNormal(1 - row.p), -row.z, 1e-7) << row.p;
    }
}

TEST(SensitivityTest, DPrimeAndBiasOfRunsWithTheirRatesOfZeroAndOneMovedHalfATrial) {
    const struct {
        const char* run;
        int hits, misses, falseAlarms, correctRejections;
        float dPrime, bias;
    } cases[] = {
        {"every target caught, no wrong tap: H 5/6, F 1/18", 3, 0, 0, 9, 2.5606f, 0.3129f},
        {"half caught, a quarter wrongly tapped", 2, 2, 2, 6, 0.6745f, 0.3372f},
        {"nothing caught, every other note tapped", 0, 3, 9, 0, -2.5606f, -0.3129f},
        {"three of four caught, no wrong tap: H 3/4, F 1/16", 3, 1, 0, 8, 2.2086f, 0.4298f},
        {"as many taps on targets as on the rest", 1, 2, 3, 6, 0, 0.4307f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        // First row: 3 of 3 hits becomes 2.5/3 = 5/6 and 0 of 9 false alarms becomes 0.5/9 = 1/18.
        // Their z values are 0.9674 and -1.5932, so d′ is the difference, 2.5606, and c is minus
        // half the sum, 0.3129.
        const Sensitivity s = Sensitivity::Of(c.hits, c.misses, c.falseAlarms, c.correctRejections);
        EXPECT_TRUE(s.known);
        EXPECT_NEAR(s.dPrime, c.dPrime, 1e-3);
        EXPECT_NEAR(s.bias, c.bias, 1e-3);
    }
}

TEST(SensitivityTest, ARunWithoutTargetsOrWithoutOtherNotesHasNoFigures) {
    // In turn: no targets, no other notes, no trials at all. The known flag is needed because a d′
    // of 0 is also a real result, as in the last row above.
    for (const auto& counts : {std::array{0, 0, 2, 10}, std::array{3, 9, 0, 0}, std::array{0, 0, 0, 0}}) {
        const Sensitivity s = Sensitivity::Of(counts[0], counts[1], counts[2], counts[3]);
        EXPECT_FALSE(s.known);
        EXPECT_EQ(s.dPrime, 0.0f);
        EXPECT_EQ(s.bias, 0.0f);
    }
}

}  // namespace
