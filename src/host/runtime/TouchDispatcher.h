// The component that delivers touches to the controls; while it is switched off, none reach them.
#pragma once

#include "host/runtime/Component.h"

namespace kv {

// Placing one in the scene makes the runtime's input gate depend on it (see InputRouter::InputGateOpen).
class TouchDispatcher : public Component {
public:
    TouchDispatcher();
    ~TouchDispatcher() override;
};

}  // namespace kv
