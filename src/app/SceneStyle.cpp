// The app's look shared by every screen: colours, type sizes, and helpers that build common elements.
#include "app/SceneStyle.h"

#include "screens/LocalizedLabel.h"

namespace style {

kv::PanelGroup& AddScreenPanel(kv::Element& parent, const std::string& name, bool shown) {
    auto& panel = parent.AddChild<kv::PanelGroup>(name);
    panel.SetLayout(kv::RectLayout::Stretch());
    panel.SetColor(kClear);
    panel.SetAlpha(shown ? 1.0f : 0.0f);
    panel.SetBlocksRaycasts(shown);
    return panel;
}

kv::Label& AddLabel(kv::Element& parent, const std::string& name, const kv::RectLayout& layout, float size, bool bold) {
    auto& label = parent.AddChild<kv::Label>(name);
    label.SetLayout(layout);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(kText);
    return label;
}

kv::Label& AddLocalizedLabel(kv::Element& parent, const std::string& name, const kv::RectLayout& layout,
                             const std::string& key, float size, bool bold) {
    auto& label = AddLabel(parent, name, layout, size, bold);
    label.AddComponent<LocalizedLabel>().key = key;
    return label;
}

kv::Image& AddIcon(kv::Element& parent, const std::string& name, const kv::RectLayout& layout, const std::string& sprite) {
    auto& icon = parent.AddChild<kv::Image>(name);
    icon.SetLayout(layout);
    icon.SetSprite(sprite);
    icon.SetRaycastTarget(false);
    return icon;
}

kv::Button& AddButton(kv::Element& parent, const std::string& name, const kv::RectLayout& layout,
                      const kv::Color& color, float cornerRadius) {
    auto& button = parent.AddChild<kv::Button>(name);
    button.SetLayout(layout);
    button.SetColor(color);
    button.SetCornerRadius(cornerRadius);
    return button;
}

kv::Button& AddIconButton(kv::Element& parent, const std::string& name, float x, float y, float diameter,
                          const std::string& sprite) {
    auto& button = AddButton(parent, name, kv::RectLayout::Absolute(x, y, diameter, diameter), kSurface, diameter / 2);
    const float inset = diameter * 0.22f;
    AddIcon(button, "Icon", kv::RectLayout::Stretch(inset, inset, inset, inset), sprite);
    return button;
}

}  // namespace style
