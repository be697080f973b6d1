// Escape on a desktop and Android's Back key: close what is on top, or leave the mode screen, as its own button would.
#pragma once

#include <vector>

#include "host/runtime/Component.h"

namespace kv {
class Button;
}
class TutorialManager;

class BackKey : public kv::Component {
public:
    // Ends a tutorial under way as its last Next would; it lies above everything else.
    TutorialManager* tutorial = nullptr;
    // The buttons that close or leave, top-most first: the key presses the first one a finger
    // could press now.
    std::vector<kv::Button*> buttons;

    void Update() override;
    // Does what the key does; false when nothing was open to close or leave.
    bool GoBack();
};
