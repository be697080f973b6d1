// One answer button of the rating prompt.
#pragma once

#include "core/RatingChoice.h"
#include "host/runtime/Component.h"

class RatingButton : public kv::Component {
public:
    // The answer this button stands for; set per button in the scene.
    RatingChoice choice = RatingChoice::Later;

    // Click target: raises ratingButtonPressed with choice.
    void ButtonPressed();
};
