// The tutorial overlay's button that steps to the next slide.
#pragma once

#include "host/runtime/Component.h"

class TutorialNextButton : public kv::Component {
public:
    // The button's click target: raises tutorialNextButtonPressed.
    void ButtonPressed();
};
