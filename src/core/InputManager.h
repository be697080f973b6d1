// The click targets of the buttons that have no component of their own.
#pragma once

#include "host/runtime/Component.h"

class InputManager : public kv::Component {
public:
    // The profile screen's close button: raises playerProfileCloseButtonPressed.
    void PlayerProfileCloseButtonPressed();
    // The statistics reset's confirm buttons: raises statsResetButtonPressed.
    void StatsResetButtonPressed();
    // The statistics reset's answer that also clears the answer history: raises answerHistoryClearButtonPressed.
    void AnswerHistoryClearButtonPressed();
    // The profile screen's reset button: raises playerProfileResetButtonPressed.
    void PlayerProfileResetButtonPressed();
};
