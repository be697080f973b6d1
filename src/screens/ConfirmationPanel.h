// A question over a screen that must be answered before anything beneath it takes a press again.
#pragma once

#include "host/runtime/Component.h"

namespace kv {
class PanelGroup;
}  // namespace kv

class ConfirmationPanel : public kv::Component {
public:
    kv::PanelGroup* panel = nullptr;

    // Shows the question; it takes every press until it is answered.
    void Ask();
    // Hides it again (either answer).
    void Dismiss();
};
