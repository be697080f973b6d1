// Timed routines: first step at once, waits on the frame clock, order within a frame, stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/Clock.h"
#include "host/Component.h"
#include "host/Runtime.h"

namespace {

using Log = std::vector<std::string>;

// Records its Update and drives the routines under test.
class Recorder : public kv::Component {
public:
    explicit Recorder(Log* log) : log_(log) {}
    void Update() override { log_->push_back("update"); }

private:
    Log* log_;
};

kv::Routine Steps(Log* log, std::string name) {
    log->push_back(name + ":0");
    co_await kv::NextFrame{};
    log->push_back(name + ":1");
    co_await kv::EndOfFrame{};
    log->push_back(name + ":2");
}

kv::Routine WaitThenMark(double* when, float seconds) {
    co_await kv::WaitSeconds{seconds};
    *when = kv::Clock::time();
}

kv::Routine HoldForever(std::shared_ptr<int> /*held*/, int* steps) {
    for (;;) {
        ++*steps;
        co_await kv::NextFrame{};
    }
}

kv::Routine Inner(Log* log) {
    log->push_back("inner:0");
    co_await kv::NextFrame{};
    log->push_back("inner:1");
}

kv::Routine Outer(Log* log) {
    log->push_back("outer:0");
    co_await Inner(log);
    log->push_back("outer:1");
}

kv::Routine StopSelf(kv::Component* owner, kv::RoutineHandle* self, Log* log) {
    log->push_back("before");
    co_await kv::NextFrame{};
    owner->StopRoutine(*self);
    log->push_back("same step");
    co_await kv::NextFrame{};
    log->push_back("never");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = &runtime.Root().AddComponent<Recorder>(&log);
        runtime.SetDrawHook([this](const kv::Element&) { log.push_back("draw"); });
        runtime.StartScene();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(frame * kStep, kStep);
            ++frame;
        }
    }
    static constexpr double kStep = 1.0 / 60.0;
    kv::Runtime runtime;
    Log log;
    Recorder* recorder = nullptr;
    int frame = 0;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenFollowsFramePhases) {
    recorder->StartRoutine(Steps(&log, "r"));
    EXPECT_EQ(log, (Log{"r:0"}));
    Frames(2);
    EXPECT_EQ(log, (Log{"r:0", "update", "r:1", "draw", "r:2", "update", "draw"}));
}

TEST_F(RoutineTest, WaitSecondsResumesOnFirstFrameAtOrPastDeadline) {
    double when = -1;
    Frames(1);  // clock 0
    recorder->StartRoutine(WaitThenMark(&when, 1.0f));
    Frames(59);
    EXPECT_EQ(when, -1);
    Frames(1);  // clock 60/60 s
    EXPECT_NEAR(when, 1.0, 1e-9);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndFreesItsFrame) {
    auto held = std::make_shared<int>(7);
    int steps = 0;
    const kv::RoutineHandle handle = recorder->StartRoutine(HoldForever(held, &steps));
    EXPECT_EQ(held.use_count(), 2);
    Frames(3);
    EXPECT_EQ(steps, 4);
    recorder->StopRoutine(handle);
    EXPECT_EQ(held.use_count(), 1);
    Frames(3);
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(runtime.HasPendingRoutines());
}

TEST_F(RoutineTest, NestedRoutineRunsInPlaceAndResumesItsAwaiter) {
    recorder->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (Log{"outer:0", "inner:0"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"update", "inner:1", "outer:1", "draw"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfFinishesItsStepOnly) {
    kv::RoutineHandle handle;
    handle = recorder->StartRoutine(StopSelf(recorder, &handle, &log));
    Frames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "same step"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
}

}  // namespace
