// Routine scheduling: the table of started routines, their waits on the frame clock, stopping.
#include "host/runtime/RoutineScheduler.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {
// Slack for comparing the frame clock with a wake time, so that sums of frame times such as
// 60 x 1/60 s reach 1 s.
constexpr double kClockEpsilon = 1e-6;
}  // namespace

// Shares the teardown loop of StopEverything, so a routine started by a frame's destructor during
// destruction is taken down too.
RoutineScheduler::~RoutineScheduler() { StopEverything(); }

// An empty routine yields the "none" handle with id 0. Otherwise the record takes over the
// coroutine frame and enters the table before the first step, because Resume ends in Destroy,
// which looks the id up there.
RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto record = std::make_unique<RoutineRecord>();
    RoutineRecord& r = *record;
    r.scheduler = this;
    r.owner = owner;
    r.id = nextId_++;
    Routine::Handle handle = routine.Release();
    handle.promise().record = &r;
    r.frames.push_back(handle);
    routines_.emplace(r.id, std::move(record));
    // Copied before Resume, since a routine that ends in its first step takes its record with it;
    // the caller then holds a non-zero id that Stop no longer finds.
    const RoutineHandle result{r.id};
    Resume(r);
    return result;
}

void RoutineScheduler::Suspend(RoutineRecord& record, RoutineRecord::Wait wait, float seconds) {
    record.wait = wait;
    const long frame = clock_.frameCount;
    switch (wait) {
        case RoutineRecord::Wait::Seconds:
            record.wakeTime = clock_.time + static_cast<double>(seconds);
            // Even a wait of 0 seconds lasts until the next frame. Begun in frame 10 at clock 2.0,
            // a wait of 0.5 needs both frame 11 and clock 2.5.
            record.wakeFrame = frame + 1;
            break;
        case RoutineRecord::Wait::NextFrame:
            record.wakeFrame = frame + 1;
            break;
        case RoutineRecord::Wait::EndOfFrame:
            // Awaited in frame 10 before drawing, this wakes in frame 10; awaited once BeginDraw
            // has run, in frame 11.
            record.wakeFrame = drawAhead_ ? frame : frame + 1;
            break;
        case RoutineRecord::Wait::None:
            break;
    }
}

void RoutineScheduler::Resume(RoutineRecord& record) {
    record.running = true;
    // Cleared before resuming, because the step itself may call Suspend and set the next wait.
    record.wait = RoutineRecord::Wait::None;
    // The last frame is the innermost routine, the one that is suspended; those before it are
    // waiting for it to end.
    record.frames.back().resume();
    record.running = false;
    if (record.finished || record.stopped) Destroy(record.id);
}

void RoutineScheduler::Destroy(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    // Out of the table first: destroying the frames runs destructors that may start or stop routines.
    std::unique_ptr<RoutineRecord> record = std::move(it->second);
    routines_.erase(it);
    while (!record->frames.empty()) {
        Routine::Handle frame = record->frames.back();
        record->frames.pop_back();
        frame.destroy();
    }
}

// The timed phase passes Seconds but serves NextFrame waits too; EndOfFrame waits match only their
// own phase.
bool RoutineScheduler::IsDue(const RoutineRecord& r, RoutineRecord::Wait phaseWait) const {
    if (r.running || r.stopped || r.finished) return false;
    const long frame = clock_.frameCount;
    if (phaseWait == RoutineRecord::Wait::EndOfFrame)
        return r.wait == RoutineRecord::Wait::EndOfFrame && frame >= r.wakeFrame;
    if (r.wait == RoutineRecord::Wait::NextFrame) return frame >= r.wakeFrame;
    if (r.wait == RoutineRecord::Wait::Seconds)
        return frame >= r.wakeFrame && clock_.time + kClockEpsilon >= r.wakeTime;
    return false;
}

void RoutineScheduler::ResumeDue(RoutineRecord::Wait phaseWait) {
    // Ids are gathered first because a resumed step may start or stop routines and so change the
    // map. Each is looked up and tested again, as an earlier step may have stopped it. Routines
    // started during the pass are not in the list.
    std::vector<uint64_t> due;
    for (const auto& [id, record] : routines_)
        if (IsDue(*record, phaseWait)) due.push_back(id);
    for (uint64_t id : due) {
        auto it = routines_.find(id);
        if (it != routines_.end() && IsDue(*it->second, phaseWait)) Resume(*it->second);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = routines_.find(handle.id);
    if (it == routines_.end()) return;
    RoutineRecord& record = *it->second;
    record.stopped = true;
    // A routine stopped from inside its own step is destroyed once that step suspends.
    if (!record.running) Destroy(record.id);
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Stop can erase from the map, so the ids are collected before the first call. A null owner
    // selects the routines started without one.
    std::vector<uint64_t> ids;
    for (const auto& [id, record] : routines_)
        if (record->owner == owner) ids.push_back(id);
    for (uint64_t id : ids) Stop(RoutineHandle{id});
}

void RoutineScheduler::StopEverything() {
    for (auto& [id, record] : routines_) record->stopped = true;
    while (!routines_.empty()) Destroy(routines_.begin()->first);
}

bool RoutineScheduler::HasPending() const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [](const auto& entry) { return !entry.second->stopped && !entry.second->finished; });
}

}  // namespace kv
