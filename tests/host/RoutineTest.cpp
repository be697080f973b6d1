// Timed routines: first step at once, waits on the frame clock, order within a frame, stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "host/runtime/Clock.h"
#include "host/runtime/Component.h"

namespace {

using Log = std::vector<std::string>;

// Small coroutines of different shapes are started through a component and stepped by the
// fixture's Frames. Updates, draws and routine steps write to one shared log, so comparing it
// shows the order of phases within a frame. Whether a coroutine frame was really destroyed is read
// from outside, through shared_ptr use counts or the live count kept by Alive. Starting a routine
// runs it up to its first wait at once, so log entries and counts exist before any frame has run.
class Recorder : public kv::Component {
public:
    explicit Recorder(Log* log) : log_(log) {}
    void Update() override { log_->push_back("update"); }

private:
    Log* log_;
};

// Counts live instances, to see which frames a stop destroyed.
struct Alive {
    explicit Alive(int* count) : count_(count) { ++*count_; }
    // A copy would decrement the count without having incremented it.
    Alive(const Alive&) = delete;
    ~Alive() { --*count_; }
    int* count_;
};

// The name is taken by value so that the coroutine frame owns it. A reference to the caller's
// temporary would dangle once the routine resumes in a later frame.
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

// Endless, so it goes away only when it is stopped. The by-value pointer lives in the coroutine
// frame and adds one to the use count for as long as that frame exists.
kv::Routine CountFrames(std::shared_ptr<int> held, int* steps) {
    for (;;) {
        ++*held;
        ++*steps;
        co_await kv::NextFrame{};
    }
}

kv::Routine Inner(Log* log, int* alive) {
    // As a local of the coroutine, the guard survives each suspension and is destroyed when the
    // routine ends or its frame is destroyed.
    Alive guard(alive);
    log->push_back("inner:0");
    co_await kv::NextFrame{};
    log->push_back("inner:1");
}

kv::Routine Outer(Log* log, int* alive) {
    Alive guard(alive);
    log->push_back("outer:0");
    co_await Inner(log, alive);
    log->push_back("outer:1");
    co_await Inner(log, alive);
    log->push_back("outer:2");
}

// Takes a pointer to the handle because StartRoutine returns the handle only after the first step
// has run. The wait below gives the caller time to store it before it is read.
kv::Routine StopSelf(kv::Component* owner, kv::RoutineHandle* self, Log* log) {
    co_await kv::NextFrame{};
    // Stopping the running routine does not cut it off here: the step goes on to its next wait and
    // is never resumed from there.
    owner->StopRoutine(*self);
    log->push_back("rest of the step");
    co_await kv::NextFrame{};
    log->push_back("never");
}

kv::Routine StopAllFromInside(kv::Component* owner, Log* log) {
    co_await kv::NextFrame{};
    owner->StopAllRoutines();
    log->push_back("stopped all");
    co_await kv::NextFrame{};
    log->push_back("never");
}

kv::Routine WaitEndOfFrame(Log* log) {
    co_await kv::EndOfFrame{};
    log->push_back("end of frame");
}

class RoutineTest : public RuntimeFixture {
protected:
    void SetUp() override {
        recorder = &root.AddComponent<Recorder>(&log);
        // The marker separates routines resumed after the updates from those resumed at the end of
        // the frame.
        runtime.SetDrawHook([this](const kv::Element&) { log.push_back("draw"); });
        runtime.StartScene();
    }
    long Count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    Log log;
    Recorder* recorder = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenEachWaitInItsPhase) {
    recorder->StartRoutine(Steps(&log, "r"));
    EXPECT_EQ(log, (Log{"r:0"}));
    Frames(2);
    // Frame one runs the update, the NextFrame wait, the draw and then the EndOfFrame wait. By
    // frame two the routine has ended, leaving only update and draw.
    EXPECT_EQ(log, (Log{"r:0", "update", "r:1", "draw", "r:2", "update", "draw"}));
    EXPECT_FALSE(runtime.HasPendingRoutines());
}

TEST_F(RoutineTest, SeveralRoutinesRunSideBySideInStartOrder) {
    recorder->StartRoutine(Steps(&log, "a"));
    recorder->StartRoutine(Steps(&log, "b"));
    Frames();
    EXPECT_EQ(log, (Log{"a:0", "b:0", "update", "a:1", "b:1", "draw", "a:2", "b:2"}));
}

TEST_F(RoutineTest, EndOfFrameAwaitedBetweenFramesWaitsForTheNextFramesEnd) {
    // One frame runs first so that the routine starts between two frames, after an end of frame
    // has already passed.
    Frames();
    log.clear();
    recorder->StartRoutine(WaitEndOfFrame(&log));
    Frames();
    EXPECT_EQ(log, (Log{"update", "draw", "end of frame"}));
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrPastItsDeadline) {
    // Frame times of 1/60 s summed in floating point fall a hair short of 1 s at frame 60; a wait
    // never ends in the frame it began in, so even 0 s waits for the next frame.
    struct Case {
        float seconds;
        int framesBefore;
    };
    Frames();
    // The 0.01 s wait is shorter than a frame of about 0.0167 s, so it ends on the next frame just
    // as 0 s does.
    for (const Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{0.0f, 1}, Case{0.01f, 1}}) {
        SCOPED_TRACE(c.seconds);
        double when = -1;
        const double start = runtime.time();  // the clock as of the last frame's start
        recorder->StartRoutine(WaitThenMark(&when, c.seconds));
        // Stops one frame short to show that the wait has not ended early; the single frame after
        // it must end it.
        Frames(c.framesBefore - 1);
        EXPECT_EQ(when, -1);
        Frames();
        // The tolerance covers the sum of 60 float steps, about 0.9999997 s, which still has to
        // count as one second.
        EXPECT_GE(when, start + c.seconds - 1e-6);
    }
}

TEST_F(RoutineTest, StopByHandleDestroysTheFrameAndKeepsWhatItDid) {
    auto held = std::make_shared<int>(0);
    int steps = 0;
    const kv::RoutineHandle handle = recorder->StartRoutine(CountFrames(held, &steps));
    // One reference belongs to the test and one to the suspended coroutine frame.
    EXPECT_EQ(held.use_count(), 2);
    Frames(3);
    recorder->StopRoutine(handle);
    EXPECT_EQ(held.use_count(), 1);
    // One step ran inside StartRoutine and one in each of three frames, which makes 4.
    EXPECT_EQ(*held, 4);
    Frames(3);
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(runtime.HasPendingRoutines());
    recorder->StopRoutine(handle);  // already gone: nothing happens
}

TEST_F(RoutineTest, StopAllStopsOnlyTheComponentsOwnRoutines) {
    auto& other = root.AddComponent<Recorder>(&log);
    auto mine = std::make_shared<int>(0);
    auto theirs = std::make_shared<int>(0);
    int steps = 0;
    recorder->StartRoutine(CountFrames(mine, &steps));
    recorder->StartRoutine(CountFrames(mine, &steps));
    other.StartRoutine(CountFrames(theirs, &steps));
    recorder->StopAllRoutines();
    EXPECT_EQ(mine.use_count(), 1);
    EXPECT_EQ(theirs.use_count(), 2);
    Frames();
    // The other component's routine made one step at its start and one in this frame, untouched by
    // the stop.
    EXPECT_EQ(*theirs, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsInPlaceAndItsAwaiterGoesOnWhenItEnds) {
    int alive = 0;
    recorder->StartRoutine(Outer(&log, &alive));
    EXPECT_EQ(log, (Log{"outer:0", "inner:0"}));
    EXPECT_EQ(alive, 2);
    log.clear();
    Frames();
    // When the first inner routine ends, the outer one continues in the same phase and starts the
    // second at once, so no frame is lost between them.
    EXPECT_EQ(log, (Log{"update", "inner:1", "outer:1", "inner:0", "draw"}));
    EXPECT_EQ(alive, 2);  // the first inner frame is gone, the second one lives
    Frames();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Count("outer:2"), 1);
}

TEST_F(RoutineTest, StoppingAnOuterRoutineDestroysTheNestedOneToo) {
    int alive = 0;
    const auto handle = recorder->StartRoutine(Outer(&log, &alive));
    recorder->StopRoutine(handle);
    // Both guards are gone, so destroying the outer frame also destroyed the inner one it was
    // waiting for.
    EXPECT_EQ(alive, 0);
    Frames(3);
    EXPECT_EQ(Count("inner:1"), 0);
}

TEST_F(RoutineTest, RoutineStoppingItselfFinishesOnlyTheCurrentStep) {
    // Declared before the start because the routine keeps its address and reads it in the first
    // frame.
    kv::RoutineHandle handle;
    handle = recorder->StartRoutine(StopSelf(recorder, &handle, &log));
    Frames(3);
    EXPECT_EQ(Count("rest of the step"), 1);
    EXPECT_EQ(Count("never"), 0);
    EXPECT_FALSE(runtime.HasPendingRoutines());
}

TEST_F(RoutineTest, StopAllFromInsideOneOfTheRoutines) {
    auto held = std::make_shared<int>(0);
    int steps = 0;
    recorder->StartRoutine(CountFrames(held, &steps));
    recorder->StartRoutine(StopAllFromInside(recorder, &log));
    // The stop comes while the scheduler is resuming routines, so it has to cope with both the
    // running one and another of the same component.
    Frames(3);
    EXPECT_EQ(Count("stopped all"), 1);
    EXPECT_EQ(Count("never"), 0);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(RoutineTest, DestroyedComponentTakesItsRoutinesWithIt) {
    auto held = std::make_shared<int>(0);
    int steps = 0;
    // Owned by the test and not by an element, so that it can be destroyed while its routine is
    // still waiting.
    auto owner = std::make_unique<Recorder>(&log);
    owner->StartRoutine(CountFrames(held, &steps));
    owner.reset();
    EXPECT_EQ(held.use_count(), 1);
    Frames(2);
    // Only the step inside StartRoutine ran; the later frames must not resume a routine whose
    // owner is gone.
    EXPECT_EQ(steps, 1);
}

}  // namespace
