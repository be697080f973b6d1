// Controls: the interactable flag, the state tints and the default press handling.
#include "host/runtime/Selectable.h"

#include "host/runtime/DumpFormat.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Runtime.h"

namespace kv {

namespace {
// SetColors drops a block that compares equal here, so a new ColorBlock field must be added or
// changes to it alone are ignored.
bool operator==(const ColorBlock& a, const ColorBlock& b) {
    return a.normalColor == b.normalColor && a.highlightedColor == b.highlightedColor &&
           a.pressedColor == b.pressedColor && a.disabledColor == b.disabledColor &&
           a.colorMultiplier == b.colorMultiplier && a.fadeDuration == b.fadeDuration;
}
}  // namespace

Selectable::Selectable(std::string name) : Image(std::move(name)) {}

Selectable::~Selectable() {
    // The input router is told while the control still has a runtime; without one there is no
    // router to tell.
    if (Runtime* r = runtime()) r->input().ForgetControl(this);
}

void Selectable::SetInteractable(bool on) { AssignVisible(interactable_, on); }

bool Selectable::IsInteractable() const { return interactable_ && GroupsInteractable(*this); }

void Selectable::SetColors(const ColorBlock& colors) {
    if (colors == colors_) return;
    colors_ = colors;
    MarkChanged();
}

// Disabled wins over a held press. pressed_ stays set meanwhile, so a control enabled again before
// the release reports Pressed.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

Color Selectable::DrawColor() const {
    Color tint = colors_.normalColor;
    switch (state()) {
        case State::Normal:
            break;
        case State::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case State::Pressed:
            tint = colors_.pressedColor;
            break;
        case State::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    // The multiplier scales alpha as well: with the default white tint and a multiplier of 0.5,
    // all four channels of the image's colour are halved. The default block in the normal state
    // leaves the colour as it is.
    const float m = colors_.colorMultiplier;
    return color() * Color{tint.r * m, tint.g * m, tint.b * m, tint.a * m};
}

void Selectable::OnPointerDown(Point /*position*/) { AssignVisible(pressed_, true); }

void Selectable::OnPointerDrag(Point /*position*/) {}

// Clears the press wherever the pointer was released, so an override that needs to know about it
// must read pressed_ before calling this.
void Selectable::OnPointerUp(Point /*position*/, bool /*inside*/) { AssignVisible(pressed_, false); }

void Selectable::Describe(std::ostream& out) const {
    Image::Describe(out);
    out << " interactable=" << DumpFlag(IsInteractable());
}

}  // namespace kv
