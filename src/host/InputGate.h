// The touch dispatcher and its input module: components that, while both are enabled, let the
// runtime deliver presses to the controls. The scene places them switched off until the splash ends.
#pragma once

#include "host/Component.h"

namespace kv {

class TouchDispatcher : public Component {
public:
    void OnEnable() override;
};

class TouchInputModule : public Component {
public:
    void OnEnable() override;
};

}  // namespace kv
