// The WCAG contrast arithmetic that the label test's table rests on, against figures WCAG's own
// examples and common checkers give.
#include <gtest/gtest.h>

#include "Contrast.h"

namespace {

TEST(ContrastTest, RatiosMatchTheKnownFigures) {
    const struct {
        kv::Color a, b;
        double ratio;
    } cases[] = {
        {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, 1.0},
        {kv::Color::FromBytes(119, 119, 119), {1, 1, 1, 1}, 4.48},  // #777 on white, just short of AA
        {kv::Color::FromBytes(255, 150, 40), {1, 1, 1, 1}, 2.18},   // white on the old orange answer
        {kv::Color::FromBytes(0, 0, 255), {1, 1, 1, 1}, 8.59},      // pure blue on white
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(contrast::Ratio(c.a, c.b), c.ratio, 0.01) << c.a.Hex() << " on " << c.b.Hex();
        EXPECT_DOUBLE_EQ(contrast::Ratio(c.a, c.b), contrast::Ratio(c.b, c.a)) << "either order";
    }
}

TEST(ContrastTest, TranslucentTextIsCompositedOverWhatLiesBehind) {
    const kv::Color half = contrast::Over({1, 1, 1, 0.5f}, {0, 0, 0, 1});
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 1.0f);
    EXPECT_EQ(contrast::Over({1, 0, 0, 0}, {0, 0, 1, 1}), (kv::Color{0, 0, 1, 1}))
        << "a clear colour leaves the ground";
}

TEST(ContrastTest, LargeTextIsTwentyFourPointsOrEighteenAndTwoThirdsInBold) {
    const struct {
        float points;
        bool bold;
        double needed;
    } cases[] = {{16, false, 4.5},   {22, false, 4.5},   {24, false, 3.0}, {22, true, 3.0},
                 {18.6f, true, 4.5}, {18.7f, true, 3.0}, {30, true, 3.0}};
    for (const auto& c : cases) EXPECT_EQ(contrast::Needed(c.points, c.bold), c.needed) << c.points << " " << c.bold;
}

}  // namespace
