// The button that opens the profile overlay.
#pragma once

#include "host/runtime/Component.h"

class PlayerProfileButton : public kv::Component {
public:
    // Click target: raises playerProfileButtonPressed.
    void ButtonPressed();
};
