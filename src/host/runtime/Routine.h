// Timed routines: lazy C++20 coroutine tasks owned by a component and resumed by the runtime's scheduler.
//
//   kv::Routine Blink(kv::Image& image) {
//       image.SetActive(true);            // runs inside StartRoutine
//       co_await kv::WaitSeconds{0.5f};   // on the frame clock
//       image.SetActive(false);
//   }
//   handle = StartRoutine(Blink(image));
//
// Never make a capturing lambda a coroutine: its captures die at the first suspension. Member
// functions and free functions taking their arguments by value are safe.
#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace kv {

class RoutineRecord;

// Discarding a Routine destroys it unstarted: hand it to StartRoutine or co_await it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        // The scheduled routine this frame belongs to (set when started or awaited).
        RoutineRecord* record = nullptr;
        // The routine that awaits this one, resumed when this one ends.
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        [[noreturn]] void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // co_await on a Routine runs it as a nested step of the awaiting routine: its first step at
    // once, and the awaiting routine goes on when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Resumes in the first frame whose clock is at least the clock when the wait began plus seconds.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, in its routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn (the next frame's end when awaited after drawing).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace kv
