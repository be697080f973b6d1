// The app's look shared by every screen: colours, type sizes, and helpers that build common elements.
#include "app/SceneStyle.h"

#include "app/Placement.h"
#include "screens/LocalizedLabel.h"

namespace style {

// Visibility is the pair of alpha and raycast blocking, both set from `shown`; the element itself
// is not deactivated. The full-canvas rect is only a start: BuildSceneHeader later replaces it
// through the empty path in its own layout table.
kv::PanelGroup& AddScreenPanel(kv::Element& parent, const std::string& name, bool shown) {
    auto& panel = parent.AddChild<kv::PanelGroup>(name);
    panel.SetLayout(place::Fill());
    panel.SetColor(kClear);
    panel.SetAlpha(shown ? 1.0f : 0.0f);
    panel.SetBlocksRaycasts(shown);
    panel.SetRaycastTarget(false);
    return panel;
}

kv::PanelGroup& AddBlockingPanel(kv::Element& parent, const std::string& name, bool shown) {
    auto& panel = AddScreenPanel(parent, name, shown);
    // Set even when the panel starts hidden; the group's raycast blocking, off until it is shown,
    // is what then keeps it from catching presses.
    panel.SetRaycastTarget(true);
    return panel;
}

kv::Image& AddSurface(kv::Element& parent, const std::string& name, const kv::Color& color, float cornerRadius) {
    auto& surface = parent.AddChild<kv::Image>(name);
    surface.SetColor(color);
    // Half the height gives round ends: the 14-point progress bars pass 7.
    surface.SetCornerRadius(cornerRadius);
    surface.SetRaycastTarget(false);
    return surface;
}

kv::Label& AddLabel(kv::Element& parent, const std::string& name, float size, bool bold) {
    auto& label = parent.AddChild<kv::Label>(name);
    label.SetFontSize(size);
    label.SetBold(bold);
    // A default that callers may override afterwards, as AddTextButton does with TextOn.
    label.SetColor(kText);
    return label;
}

kv::Label& AddLocalizedLabel(kv::Element& parent, const std::string& name, const std::string& key, float size,
                             bool bold) {
    auto& label = AddLabel(parent, name, size, bold);
    // The key is assigned after AddComponent returns, so it is not there yet while the component
    // is being added.
    label.AddComponent<LocalizedLabel>().key = key;
    return label;
}

kv::Image& AddIcon(kv::Element& parent, const std::string& name, const std::string& sprite) {
    auto& icon = parent.AddChild<kv::Image>(name);
    icon.SetSprite(sprite);
    icon.SetRaycastTarget(false);
    return icon;
}

kv::Button& AddButton(kv::Element& parent, const std::string& name, const kv::Color& color, float cornerRadius) {
    auto& button = parent.AddChild<kv::Button>(name);
    button.SetColor(color);
    button.SetCornerRadius(cornerRadius);
    return button;
}

// Exact comparison: a face even slightly off kPrimary, in opacity too, gets white text.
kv::Color TextOn(const kv::Color& face) { return face == kPrimary ? kOnPrimary : kText; }

kv::Button& AddTextButton(kv::Element& parent, const std::string& name, const kv::Color& color,
                          const std::string& key) {
    auto& button = AddButton(parent, name, color, kButtonRadius);
    auto& label = AddLocalizedLabel(button, "Label", key, kBodySize, true);
    label.SetLayout(place::Fill(16, 0, 16, 0));
    label.SetColor(TextOn(color));
    return button;
}

kv::Button& AddIconButton(kv::Element& parent, const std::string& name, float diameter, const std::string& sprite) {
    auto& button = AddButton(parent, name, kSurface, diameter / 2);
    // For a 48-point button the margin is 48 * 0.22 = 10.56 points a side, which leaves the icon
    // about 26.9 points.
    const float inset = diameter * kIconInsetShare;
    AddIcon(button, "Icon", sprite).SetLayout(place::Fill(inset, inset, inset, inset));
    return button;
}

FadeMode& ShowIn(kv::PanelGroup& panel, std::vector<GameManager::GameState> states) {
    auto& fade = panel.AddComponent<FadeMode>();
    fade.gameStates = std::move(states);
    fade.slowFade = true;
    // A duration, despite the field's name: 0.15 seconds.
    fade.fadeSpeed = kScreenFadeSeconds;
    return fade;
}

}  // namespace style
