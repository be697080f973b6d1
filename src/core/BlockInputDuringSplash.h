// Keeps touch input off until the host's start-up splash screen has finished.
#pragma once

#include "host/runtime/Component.h"

namespace kv {
class TouchDispatcher;
class TouchInputModule;
}  // namespace kv

class BlockInputDuringSplash : public kv::Component {
public:
    // The touch dispatcher and its input module, placed switched off in the scene.
    kv::TouchDispatcher* es = nullptr;
    kv::TouchInputModule* sim = nullptr;

    // Once the splash has finished: switches both on and this component off.
    void Update() override;
};
