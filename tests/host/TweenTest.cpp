// The timed value change: progress by frame time, first step at once, exact end value.
#include <gtest/gtest.h>

#include <vector>

#include "RuntimeFixture.h"
#include "host/runtime/Component.h"
#include "host/runtime/Tween.h"

namespace {

class Owner : public kv::Component {};

class TweenTest : public RuntimeFixture {
protected:
    void SetUp() override {
        owner = &root.AddComponent<Owner>();
        Frames(2);  // the first frame has no last frame (deltaTime 0); from the second on it is kStep
    }
    Owner* owner = nullptr;
};

TEST_F(TweenTest, NumberMovesByFrameTimeAndEndsOnExactlyTheEndValue) {
    std::vector<float> seen;
    owner->StartRoutine(kv::ChangeValueOverTime(0.2f, 0.7f, 4 * kStep, [&seen](float v) { seen.push_back(v); }));
    ASSERT_EQ(seen.size(), 1u);  // the first step runs inside the start call
    EXPECT_NEAR(seen[0], 0.2f + 0.5f * 0.25f, 1e-6);
    Frames(5);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[1], 0.2f + 0.5f * 0.5f, 1e-6);
    EXPECT_NEAR(seen[2], 0.2f + 0.5f * 0.75f, 1e-6);
    EXPECT_EQ(seen[3], 0.7f);
    EXPECT_FALSE(runtime.HasPendingRoutines());
}

TEST_F(TweenTest, ZeroDurationSetsTheEndValueAtOnce) {
    std::vector<float> seen;
    owner->StartRoutine(kv::ChangeValueOverTime(1, 3, 0, [&seen](float v) { seen.push_back(v); }));
    EXPECT_EQ(seen, (std::vector<float>{3}));
    EXPECT_FALSE(runtime.HasPendingRoutines());
}

TEST_F(TweenTest, ColourEndsExactlyOnTheEndColour) {
    const kv::Color from{1, 0, 0, 0};
    const kv::Color to = kv::Color::FromBytes(10, 20, 30, 77);
    std::vector<kv::Color> seen;
    owner->StartRoutine(kv::ChangeColorOverTime(from, to, 0.1f, [&seen](kv::Color c) { seen.push_back(c); }));
    Frames(10);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), to);
    EXPECT_GT(seen.front().a, 0.0f);
    EXPECT_LT(seen.front().a, to.a);
}

}  // namespace
