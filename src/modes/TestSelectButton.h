// The button that opens the test selection pop-up.
#pragma once

#include "host/runtime/Component.h"

class TestSelectButton : public kv::Component {
public:
    // Click target: raises testSelectButtonPressed.
    void ButtonPressed();
};
