// Button clicks: a press and a release on the button while it is interactable, or the press alone.
#include "host/runtime/Button.h"

namespace kv {

Button::Button(std::string name) : Selectable(std::move(name)) {}

void Button::OnPointerDown(Point position) {
    Selectable::OnPointerDown(position);
    if (actsOnPress_) onClick.Invoke();
}

void Button::OnPointerUp(Point position, bool inside) {
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(position, inside);
    if (!actsOnPress_ && wasPressed && inside && IsInteractable()) onClick.Invoke();
}

}  // namespace kv
