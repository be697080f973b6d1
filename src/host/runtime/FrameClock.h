// The frame clock of one runtime: the time since start as of the frame's start, the last frame's length.
#pragma once

namespace kv {

struct FrameClock {
    double time = 0;      // seconds since start, as of this frame's start
    float deltaTime = 0;  // seconds the last frame took
    long frameCount = 0;  // frames run so far, this one included
};

}  // namespace kv
