// Button clicks: a press and a release on the button while it is interactable.
#include "host/runtime/Button.h"

namespace kv {

Button::Button(std::string name) : Selectable(std::move(name)) {}

void Button::OnPointerUp(Point position, bool inside) {
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(position, inside);
    if (wasPressed && inside && IsInteractable()) onClick.Invoke();
}

}  // namespace kv
