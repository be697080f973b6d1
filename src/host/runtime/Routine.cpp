// Routine tasks: ownership of the frame, nested awaiting, and the waits handed to the scheduler.
#include "host/runtime/Routine.h"

#include <cstdio>
#include <exception>

#include "host/runtime/RoutineRecord.h"
#include "host/runtime/RoutineScheduler.h"

namespace kv {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("kv::Routine: an exception escaped a timed routine\n", stderr);
    std::terminate();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    // The record takes the nested frame over, so that stopping the routine destroys the whole chain.
    Handle child = Release();
    RoutineRecord* record = awaiting.promise().record;
    child.promise().record = record;
    child.promise().continuation = awaiting;
    record->frames.push_back(child);
    if (record->stopped) return std::noop_coroutine();
    return child;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    RoutineRecord* record = finished.promise().record;
    std::coroutine_handle<> continuation = finished.promise().continuation;
    if (!continuation) {
        record->finished = true;
        return std::noop_coroutine();
    }
    // A nested routine ended: free its frame now and go on with the routine that awaited it.
    record->frames.pop_back();
    finished.destroy();
    if (record->stopped) return std::noop_coroutine();
    return continuation;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord& record = *h.promise().record;
    record.scheduler->Suspend(record, RoutineRecord::Wait::Seconds, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord& record = *h.promise().record;
    record.scheduler->Suspend(record, RoutineRecord::Wait::NextFrame, 0);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord& record = *h.promise().record;
    record.scheduler->Suspend(record, RoutineRecord::Wait::EndOfFrame, 0);
}

}  // namespace kv
