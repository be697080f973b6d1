// A toggle: on or off, flipped by a click.
#pragma once

#include "host/runtime/Selectable.h"
#include "host/runtime/Signal.h"

namespace kv {

class Toggle : public Selectable {
public:
    explicit Toggle(std::string name);

    Kind kind() const override { return Kind::Toggle; }

    bool isOn() const { return isOn_; }
    // Sets the value and calls onValueChanged when it changes.
    void SetIsOn(bool on);
    // Sets the value without calling the handlers.
    void SetIsOnWithoutNotify(bool on);
    Signal<bool> onValueChanged;

    // Colour of the knob/check drawn when on.
    const Color& checkColor() const { return checkColor_; }
    void SetCheckColor(const Color& color);

    void OnPointerUp(Point position, bool inside) override;
    void Describe(std::ostream& out) const override;

private:
    bool isOn_ = false;
    Color checkColor_ = Color::FromBytes(255, 196, 0);
};

}  // namespace kv
