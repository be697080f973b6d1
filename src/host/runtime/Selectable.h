// The common part of the controls a press acts on: interactable flag and per-state tints.
#pragma once

#include "host/runtime/Image.h"

namespace kv {

// Tints multiplied with the image's own colour, one per state of the control.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    // Kept with the tints for the scene's sake; the tints switch at once when the state changes.
    float fadeDuration = 0.1f;
};

class Selectable : public Image {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    explicit Selectable(std::string name);
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and the interactable flags of all enclosing panel groups.
    bool IsInteractable() const;
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    State state() const;

    Color DrawColor() const override;

    // Pointer handling, called by the runtime's input phase for the control the press hit (only
    // if it is interactable then); the drags and the release follow the press.
    virtual void OnPointerDown(Point position);
    virtual void OnPointerDrag(Point position);
    // `inside`: the pointer was released over this control.
    virtual void OnPointerUp(Point position, bool inside);

    void Describe(std::ostream& out) const override;

protected:
    bool pressed_ = false;

private:
    bool interactable_ = true;
    ColorBlock colors_;
};

}  // namespace kv
