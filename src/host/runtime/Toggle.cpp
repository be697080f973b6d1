// Toggle value, its notice, and the click that flips it.
#include "host/runtime/Toggle.h"

#include "host/runtime/DumpFormat.h"

namespace kv {

Toggle::Toggle(std::string name) : Selectable(std::move(name)) {}

void Toggle::SetIsOn(bool on) {
    // Setting the current value again calls no listener.
    if (AssignVisible(isOn_, on)) onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) { AssignVisible(isOn_, on); }

void Toggle::SetCheckColor(const Color& color) { AssignVisible(checkColor_, color); }

void Toggle::OnPointerUp(Point position, bool inside) {
    // Read first because the base call clears pressed_. The flip needs a press that began here, a
    // release inside and a control still interactable, as it may have been disabled while held.
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(position, inside);
    if (wasPressed && inside && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Describe(std::ostream& out) const {
    Selectable::Describe(out);
    out << " on=" << DumpFlag(isOn_);
}

}  // namespace kv
