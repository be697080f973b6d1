// A fresh runtime per test, stepped at a fixed frame time, with presses injected at points.
#pragma once

#include <gtest/gtest.h>

#include "host/runtime/Element.h"
#include "host/runtime/Runtime.h"
#include "support/TestWorld.h"

class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    RuntimeFixture() { world.Install(); }

    // Runs `count` frames; the clock is the sum of the frame times so far.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(clock, lastStep);
            clock += kStep;
            lastStep = kStep;
        }
    }
    void Pointer(kv::PointerEvent::Kind kind, kv::Point at, int id = 0) {
        runtime.QueuePointer(kv::PointerEvent{kind, id, id == 0, at});
    }
    // A press in one frame and its release in the next, at one point.
    void Tap(kv::Point at, int id = 0) {
        Pointer(kv::PointerEvent::Kind::Down, at, id);
        Frames();
        Pointer(kv::PointerEvent::Kind::Up, at, id);
        Frames();
    }
    void Tap(const kv::Element& element, int id = 0) { Tap(element.WorldRect().Center(), id); }

    kvtest::TestWorld world;
    kv::Runtime runtime;
    kv::Element& root = runtime.Root();
    float clock = 0;  // summed in float, as hosts that count in float do: 60 frames make 0.9999997 s
    float lastStep = 0;
};
