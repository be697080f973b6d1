// Input as the hosts deliver it to the runtime: pointers in logical canvas points, text, and keys.
#pragma once

#include <string>

#include "host/runtime/Key.h"

namespace kv {

struct Point {
    float x = 0;
    float y = 0;
};

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    // 0 for the mouse; touch fingers are numbered from 1.
    int pointerId = 0;
    bool isMouse = true;
    Point position;
};

struct TextEvent {
    enum class Kind { Text, Backspace, Enter, FocusLost };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, for Kind::Text
};

// A key going down or coming up; the host drops its own repeats of a held key.
struct KeyEvent {
    enum class Kind { Down, Up };
    Kind kind = Kind::Down;
    Key key = Key::Space;
};

}  // namespace kv
