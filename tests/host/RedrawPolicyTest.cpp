// The redraw policy of the window and the idle headless host: which situations run a frame, what
// the frame draws, and how long the host may sleep.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "host/runtime/RedrawPolicy.h"

namespace {

using kv::RedrawPolicy;
using Activity = RedrawPolicy::Activity;
using Drawing = RedrawPolicy::Drawing;

constexpr double kPeriod = RedrawPolicy::kFramePeriod;

// One frame as the host runs it: the draw hook draws what the policy asks for at `revision`.
void RunFrame(RedrawPolicy& policy, double now, const Activity& after, uint64_t revision = 1) {
    policy.BeginFrame(now);
    if (policy.DrawingFor(revision) != Drawing::None) policy.Drawn(revision);
    policy.EndFrame(now, after);
}

Activity AtRevision(uint64_t revision) {
    Activity activity;
    activity.sceneRevision = revision;
    return activity;
}

// Past the splash, with the last frame at t = 1 s having drawn revision 1 and nothing since.
RedrawPolicy Settled() {
    RedrawPolicy policy;
    RunFrame(policy, 0.0, AtRevision(1));
    EXPECT_TRUE(policy.FinishSplashIfDue(1.0));
    RunFrame(policy, 1.0, AtRevision(1));
    return policy;
}

TEST(RedrawPolicy, RunsFramesOnlyWhenSomethingChangedOrAnimates) {
    const struct {
        const char* situation;
        std::function<void(RedrawPolicy&)> happen;
        Activity activity;
        bool needsFrame;
        bool dueAtOnce;    // a frame runs right away, before a frame period has passed
        bool duePeriodOn;  // a frame runs a frame period after the last one
        std::optional<double> wake;
        Drawing drawing;
    } cases[] = {
        {"idle", {}, AtRevision(1), false, false, false, std::nullopt, Drawing::None},
        {"input", [](RedrawPolicy& p) { p.InputQueued(); }, AtRevision(1), false, true, true, 0.0, Drawing::None},
        {"a change outside the scene", [](RedrawPolicy& p) { p.ChangedOutside(); }, AtRevision(1), false, true, true,
         0.0, Drawing::None},
        {"animation without a visible change",
         {},
         {false, true, false, 1},
         true,
         false,
         true,
         1 + kPeriod,
         Drawing::None},
        {"scene change", {}, AtRevision(2), true, false, true, 1 + kPeriod, Drawing::Scene},
        {"resize or expose", [](RedrawPolicy& p) { p.ContentsLost(); }, AtRevision(1), true, false, true, 1 + kPeriod,
         Drawing::Scene},
        {"scene change while paused", {}, {true, true, false, 2}, false, false, false, std::nullopt, Drawing::Scene},
        {"expose while paused",
         [](RedrawPolicy& p) { p.ContentsLost(); },
         {true, false, false, 1},
         true,
         false,
         true,
         1 + kPeriod,
         Drawing::Scene},
        {"frames counted towards a close", {}, {false, false, true, 1}, true, false, true, 1 + kPeriod, Drawing::None},
    };
    for (const auto& c : cases) {
        RedrawPolicy policy = Settled();
        if (c.happen) c.happen(policy);
        EXPECT_EQ(policy.NeedsFrame(c.activity), c.needsFrame) << c.situation;
        EXPECT_EQ(policy.FrameDue(1 + kPeriod / 2, c.activity), c.dueAtOnce) << c.situation;
        EXPECT_EQ(policy.FrameDue(1 + kPeriod, c.activity), c.duePeriodOn) << c.situation;
        EXPECT_EQ(policy.WakeTime(c.activity), c.wake) << c.situation;
        EXPECT_EQ(policy.DrawingFor(c.activity.sceneRevision), c.drawing) << c.situation;
    }
}

TEST(RedrawPolicy, TheSplashStaysItsTimeWithTheSceneDrawnUnderItThenTheSceneAlone) {
    RedrawPolicy policy;
    const Activity counting{false, false, true, 1};
    EXPECT_TRUE(policy.FrameDue(0, AtRevision(1)));  // the first frame is owed
    EXPECT_FALSE(policy.FinishSplashIfDue(1.0));     // not before a frame has run, however late
    EXPECT_EQ(policy.DrawingFor(1), Drawing::SplashOnTop);
    RunFrame(policy, 0.01, counting);

    // Counting frames towards a close starts after the splash; until then the host sleeps to its end.
    EXPECT_FALSE(policy.NeedsFrame(counting));
    EXPECT_EQ(policy.WakeTime(counting), RedrawPolicy::kSplashSeconds);
    EXPECT_EQ(policy.WakeTime(AtRevision(2)), 0.01 + kPeriod);  // a change under the splash comes first
    EXPECT_FALSE(policy.FinishSplashIfDue(RedrawPolicy::kSplashSeconds - 0.01));
    EXPECT_FALSE(policy.splashFinished());

    EXPECT_TRUE(policy.FinishSplashIfDue(RedrawPolicy::kSplashSeconds));
    EXPECT_FALSE(policy.FinishSplashIfDue(RedrawPolicy::kSplashSeconds + 1));  // only once
    EXPECT_TRUE(policy.NeedsFrame(AtRevision(1)));                             // the scene replaces the splash
    EXPECT_EQ(policy.DrawingFor(1), Drawing::Scene);
    RunFrame(policy, 0.3, AtRevision(1));
    EXPECT_FALSE(policy.NeedsFrame(AtRevision(1)));
    EXPECT_EQ(policy.WakeTime(AtRevision(1)), std::nullopt);
}

TEST(RedrawPolicy, InputRunsOneFrameMoreSoThatEndedTouchesLeave) {
    RedrawPolicy policy = Settled();
    policy.InputQueued();
    RunFrame(policy, 2.0, AtRevision(1));
    EXPECT_TRUE(policy.NeedsFrame(AtRevision(1)));
    EXPECT_FALSE(policy.FrameDue(2.0, AtRevision(1)));  // a frame period after the input's frame
    EXPECT_TRUE(policy.FrameDue(2.0 + kPeriod, AtRevision(1)));
    RunFrame(policy, 2.0 + kPeriod, AtRevision(1));
    EXPECT_FALSE(policy.NeedsFrame(AtRevision(1)));
}

TEST(RedrawPolicy, AChangeOutsideTheSceneRunsOneFrameOnly) {
    RedrawPolicy policy = Settled();
    policy.ChangedOutside();
    RunFrame(policy, 2.0, AtRevision(1));
    EXPECT_FALSE(policy.NeedsFrame(AtRevision(1)));
    EXPECT_EQ(policy.WakeTime(AtRevision(1)), std::nullopt);
}

TEST(RedrawPolicy, TheTimeStepIsRealDuringAnAnimationAndOneFrameAfterAnIdleSpell) {
    const Activity animating{false, true, false, 1};
    RedrawPolicy policy = Settled();
    EXPECT_DOUBLE_EQ(policy.BeginFrame(5.0), kPeriod);  // idle since t = 1: a click's fade starts gently
    policy.EndFrame(5.0, animating);
    EXPECT_DOUBLE_EQ(policy.BeginFrame(5.03125), 0.03125);
    policy.EndFrame(5.03125, animating);
    EXPECT_DOUBLE_EQ(policy.BeginFrame(7.0), RedrawPolicy::kMaxTimeStep);  // a stall is cut short
    policy.EndFrame(7.0, AtRevision(1));
    EXPECT_DOUBLE_EQ(policy.BeginFrame(7.5), kPeriod);  // the animation had ended
}

TEST(RedrawPolicy, ACaptureDrawsFirstWhenTheFrameDrewNothingOrTheSplashIsShown) {
    RedrawPolicy policy;
    policy.BeginFrame(0);
    policy.Drawn(1);
    EXPECT_TRUE(policy.CaptureNeedsDraw());  // the target holds the splash
    policy.EndFrame(0, AtRevision(1));
    ASSERT_TRUE(policy.FinishSplashIfDue(1.0));
    policy.BeginFrame(1.0);
    EXPECT_TRUE(policy.CaptureNeedsDraw());
    policy.Drawn(1);
    EXPECT_TRUE(policy.drewThisFrame());
    EXPECT_FALSE(policy.CaptureNeedsDraw());
    policy.EndFrame(1.0, AtRevision(1));
    policy.BeginFrame(2.0);
    EXPECT_FALSE(policy.drewThisFrame());
    EXPECT_TRUE(policy.CaptureNeedsDraw());
}

}  // namespace
