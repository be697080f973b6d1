// The timed routines of one runtime: started, parked at their waits, resumed when due, stopped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "host/runtime/FrameClock.h"
#include "host/runtime/Routine.h"
#include "host/runtime/RoutineRecord.h"

namespace kv {

class Component;

// Waits are measured on the frame clock it is given; the runtime advances that clock and calls
// the phases in frame order: BeginFrame, ResumeTimed, BeginDraw, ResumeEndOfFrame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    // Destroys the routines that are left, innermost frame first.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step before returning. `owner` may be null (a routine of nobody).
    RoutineHandle Start(const Component* owner, Routine routine);
    // A stopped routine never resumes; stopping a finished or unknown one does nothing.
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    // Whether any routine waits for a later frame.
    bool HasPending() const;

    // The frame phases. Until BeginDraw, an end-of-frame wait is for this frame's end; from then
    // on (and between frames) it is for the next frame's.
    void BeginFrame() { drawAhead_ = true; }
    void ResumeTimed() { ResumeDue(RoutineRecord::Wait::Seconds); }
    void BeginDraw() { drawAhead_ = false; }
    void ResumeEndOfFrame() { ResumeDue(RoutineRecord::Wait::EndOfFrame); }

    // Parks a routine at a wait; the awaiters call it from inside the routine's step.
    void Suspend(RoutineRecord& record, RoutineRecord::Wait wait, float seconds);

private:
    void Resume(RoutineRecord& record);
    void Destroy(uint64_t id);
    void ResumeDue(RoutineRecord::Wait phaseWait);
    bool IsDue(const RoutineRecord& record, RoutineRecord::Wait phaseWait) const;

    const FrameClock& clock_;
    std::map<uint64_t, std::unique_ptr<RoutineRecord>> routines_;
    uint64_t nextId_ = 1;
    bool drawAhead_ = false;
};

}  // namespace kv
