// A panel: a background that catches presses, with an alpha, an interactable flag and a
// blocks-input flag that apply to everything inside it.
#pragma once

#include "host/runtime/Image.h"

namespace kv {

class PanelGroup : public Image {
public:
    explicit PanelGroup(std::string name);

    Kind kind() const override { return Kind::Panel; }

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // False makes every control inside it non-interactable.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // False lets presses pass through the panel and everything inside it.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);

    void Describe(std::ostream& out) const override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// The product of the alphas of the panel groups enclosing the element (itself included).
float EffectiveAlpha(const Element& element);
// Whether a player sees the element: it is active in the hierarchy and no enclosing panel group
// has faded it out. Screens are hidden both ways; the dump, presses by path, the back key and the
// page's view of the app all ask this.
bool IsShown(const Element& element);
// False when any enclosing panel group is not interactable.
bool GroupsInteractable(const Element& element);
// False when any enclosing panel group does not block input.
bool GroupsBlockRaycasts(const Element& element);

}  // namespace kv
