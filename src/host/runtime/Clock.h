// The frame clock that every routine and animation reads.
#pragma once

namespace kv {

class Clock {
public:
    // Seconds since the app started, as of the start of the current frame.
    static double time();
    // Length of the last frame, in seconds.
    static float deltaTime();
    // Number of the current frame, 1 for the first.
    static long frameCount();
};

}  // namespace kv
