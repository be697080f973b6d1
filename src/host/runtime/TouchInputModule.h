// The input module that feeds the touch dispatcher; while it is switched off, no touch reaches a control.
#pragma once

#include "host/runtime/Component.h"

namespace kv {

// Placing one in the scene makes the runtime's input gate depend on it (see InputRouter::InputGateOpen).
class TouchInputModule : public Component {
public:
    TouchInputModule();
    ~TouchInputModule() override;
};

}  // namespace kv
