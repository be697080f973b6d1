// The routine scheduler on its own: no runtime, no scene, no owner; only a frame clock it is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/runtime/FrameClock.h"
#include "host/runtime/Routine.h"
#include "host/runtime/RoutineScheduler.h"
#include "host/runtime/Runtime.h"

namespace {

using Log = std::vector<std::string>;

kv::Routine Waits(Log* log) {
    log->push_back("start");
    co_await kv::WaitSeconds{0.5f};
    log->push_back("half a second");
    co_await kv::NextFrame{};
    log->push_back("next frame");
    co_await kv::EndOfFrame{};
    log->push_back("end of frame");
}

kv::Routine Holds(std::shared_ptr<int> held) {
    co_await kv::NextFrame{};
    ++*held;
}

kv::Routine HoldsNested(std::shared_ptr<int> held) {
    co_await Holds(held);
    co_await Holds(held);
}

class RoutineSchedulerTest : public ::testing::Test {
protected:
    // One frame of `step` seconds, in the runtime's order of the scheduler's phases; the log
    // marks the draw in between.
    void Frame(double step) {
        clock = {clock.time + step, static_cast<float>(step), clock.frameCount + 1};
        scheduler->BeginFrame();
        scheduler->ResumeTimed();
        scheduler->BeginDraw();
        log.push_back("draw");
        scheduler->ResumeEndOfFrame();
    }
    kv::FrameClock clock;
    std::unique_ptr<kv::RoutineScheduler> scheduler = std::make_unique<kv::RoutineScheduler>(clock);
    Log log;
};

TEST_F(RoutineSchedulerTest, WaitsRunOnTheGivenClockWithoutARuntime) {
    ASSERT_FALSE(kv::Runtime::HasCurrent());
    EXPECT_TRUE(scheduler->Start(nullptr, Waits(&log)));
    Frame(0.25);
    Frame(0.25);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(log, (Log{"start", "draw", "half a second", "draw", "next frame", "draw", "end of frame", "draw"}));
    EXPECT_FALSE(scheduler->HasPending());
}

TEST_F(RoutineSchedulerTest, GoingAwayDestroysTheRoutinesLeftAndWhatTheyHeld) {
    auto held = std::make_shared<int>(0);
    scheduler->Start(nullptr, Holds(held));
    scheduler->Start(nullptr, HoldsNested(held));
    EXPECT_EQ(held.use_count(), 4);  // the test, the single routine, the outer and the inner frame
    scheduler.reset();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*held, 0);
}

}  // namespace
