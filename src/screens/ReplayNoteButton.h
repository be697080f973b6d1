// The replay button of an answering screen: asks for the question again, pressable only between playbacks.
#pragma once

#include "core/ListeningComponent.h"

namespace kv {
class Button;
}

class ReplayNoteButton : public ListeningComponent {
public:
    // The button of the element this component is placed on (taken in Awake).
    kv::Button* button = nullptr;

    ReplayNoteButton();

    void Awake() override;

    // The button's click target.
    void ButtonPressed();
    void OnPlayTargetNotesStarted();
    void OnPlayTargetNotesEnded();
    void OnQuestionEnded();
};
