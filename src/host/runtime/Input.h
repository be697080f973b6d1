// Touch, pointer and key queries of the current frame, answered from the events the host delivered.
#pragma once

#include "host/runtime/PointerEvent.h"

namespace kv {

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int fingerId = 0;
    Point position;
    Phase phase = Phase::Began;
};

class Input {
public:
    static int touchCount();
    // The i-th touch on the screen in this frame; i < touchCount().
    static Touch GetTouch(int index);
    // Whether the given mouse button (0 = primary) went down in this frame.
    static bool GetMouseButtonDown(int button);
    // Whether the pointer (mouse, or the given touch finger) is over a user-interface element.
    static bool IsPointerOverUI(int pointerId = 0);
    // Whether the key is held, went down or came up in this frame (never while a field is being
    // edited, nor while input is blocked).
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
};

}  // namespace kv
