// The replay button of an answering screen: asks for the question again, pressable only between playbacks.
#pragma once

#include "host/Component.h"

namespace kv {
class Button;
}

class ReplayNoteButton : public kv::Component {
public:
    // The button of the element this component is placed on (taken in Awake).
    kv::Button* button = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The button's click target.
    void ButtonPressed();
    void OnPlayTargetNotesStarted();
    void OnPlayTargetNotesEnded();
    void OnQuestionEnded();
};
