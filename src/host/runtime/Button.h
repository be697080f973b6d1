// A button: fires its click when pressed and released on it while interactable, or, for a button
// that acts on press (a piano key), as soon as it is pressed.
#pragma once

#include "host/runtime/Selectable.h"
#include "host/runtime/Signal.h"

namespace kv {

class Button : public Selectable {
public:
    explicit Button(std::string name);

    Kind kind() const override { return Kind::Button; }

    Signal<> onClick;
    // Whether the click fires on the press rather than on the release over the button.
    bool actsOnPress() const { return actsOnPress_; }
    void SetActsOnPress(bool on) { actsOnPress_ = on; }

    void OnPointerDown(Point position) override;
    void OnPointerUp(Point position, bool inside) override;

private:
    bool actsOnPress_ = false;
};

}  // namespace kv
