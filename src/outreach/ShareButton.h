// The button that shares the most recent test's result.
#pragma once

#include "host/runtime/Component.h"

class ShareButton : public kv::Component {
public:
    // Click target: raises shareButtonPressed.
    void ButtonPressed();
};
