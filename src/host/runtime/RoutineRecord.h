// The scheduler's bookkeeping for one started routine: its chain of nested coroutine frames and its wait.
#pragma once

#include <cstdint>
#include <vector>

#include "host/runtime/Routine.h"

namespace kv {

class Component;
class RoutineScheduler;

class RoutineRecord {
public:
    enum class Wait { None, Seconds, NextFrame, EndOfFrame };

    RoutineScheduler* scheduler = nullptr;
    const Component* owner = nullptr;
    uint64_t id = 0;
    // The started routine first, then each routine it awaits; the last one is the one suspended.
    // The record owns every frame and destroys them innermost first.
    std::vector<Routine::Handle> frames;
    Wait wait = Wait::None;
    double wakeTime = 0;
    long wakeFrame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

}  // namespace kv
