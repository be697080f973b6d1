// The timed value change behind every fade and bar: moves a value from a start to an end.
#pragma once

#include <functional>

#include "host/runtime/Color.h"
#include "host/runtime/Routine.h"

namespace kv {

// Each step adds the frame time / duration to a progress t (from 0), applies the value at t clamped
// to 0..1, and waits one frame. The first step runs at once; the step that brings t to 1 or more
// sets exactly `to`, and the routine ends. A duration of 0 or less applies `to` at once.
Routine ChangeValueOverTime(float from, float to, float duration, std::function<void(float)> apply);
Routine ChangeColorOverTime(Color from, Color to, float duration, std::function<void(Color)> apply);

}  // namespace kv
