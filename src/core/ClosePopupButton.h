// A button that hides one pop-up panel.
#pragma once

#include "host/runtime/Component.h"

namespace kv {
class PanelGroup;
}

class ClosePopupButton : public kv::Component {
public:
    // The pop-up panel this button closes; set in the scene.
    kv::PanelGroup* cg = nullptr;

    // Click target: makes the panel invisible and lets presses through it; its interactable
    // flag keeps its value.
    void ButtonPressed();
};
