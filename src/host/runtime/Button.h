// A button: fires its click when pressed and released on it while interactable.
#pragma once

#include "host/runtime/Selectable.h"
#include "host/runtime/Signal.h"

namespace kv {

class Button : public Selectable {
public:
    explicit Button(std::string name);

    Kind kind() const override { return Kind::Button; }

    Signal<> onClick;
    void OnPointerUp(Point position, bool inside) override;
};

}  // namespace kv
