// Plays the free-play keys from a computer keyboard, laid out as music software does.
#pragma once

#include <vector>

#include "host/runtime/Component.h"
#include "host/runtime/Key.h"

namespace kv {
class Button;
}

// Each frame of the free-play screen, every bound key that went down clicks its piano key, so the
// note sounds and the key flashes as if touched; keys held together each sound.
class FreeplayComputerKeys : public kv::Component {
public:
    struct Binding {
        kv::Key key;
        kv::Button* pianoKey;
    };
    std::vector<Binding> bindings;

    void Update() override;
};
