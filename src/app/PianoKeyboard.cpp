// One piano octave of twelve answer keys (C to B), black keys raised between the white ones.
#include "app/PianoKeyboard.h"

#include <array>

#include "app/SceneStyle.h"
#include "keyboard/NoteKeyboard.h"

namespace {
// The key art (assets/keys) is drawn for these sizes: a white key of 52 x 300 points with a 3-point
// gap to its neighbours, and notches that clear a black key of 40 x 180 centred on the line between
// two white keys.
constexpr float kWidth = 384;
constexpr float kHeight = 300;
constexpr float kWhiteGap = 3;
constexpr float kBlackWidth = 40;
constexpr float kBlackHeightShare = 0.6f;
// A black key takes touches across the whole notch, up to the white keys' edges: 44 points, the
// smallest width a fingertip hits reliably.
constexpr float kBlackTouchWidth = 44;

struct WhiteKey {
    const char* name;
    const char* sprite;
};
constexpr std::array<WhiteKey, 7> kWhiteKeys{{
    {"C", "keys/white_left.svg"},
    {"D", "keys/white_middle.svg"},
    {"E", "keys/white_right.svg"},
    {"F", "keys/white_left.svg"},
    {"G", "keys/white_middle.svg"},
    {"A", "keys/white_middle.svg"},
    {"B", "keys/white_right.svg"},
}};

struct BlackKey {
    const char* name;
    int afterWhite;  // the black key sits on the line after this white key
};
constexpr std::array<BlackKey, 5> kBlackKeys{{{"C#", 1}, {"D#", 2}, {"F#", 4}, {"G#", 5}, {"A#", 6}}};

kv::Button& AddKey(kv::Element& keyboard, NoteKeyboard& component, const std::string& name, const kv::RectLayout& layout) {
    auto& key = keyboard.AddChild<kv::Button>(name);
    key.SetLayout(layout);
    // The key's colour alone shows its state; pressing dims it a little.
    kv::ColorBlock tints;
    tints.highlightedColor = {1, 1, 1, 1};
    key.SetColors(tints);
    auto& caption = style::AddLabel(key, "Name", kv::RectLayout::Stretch(0, 0, 0, 8), style::kSmallSize, true);
    caption.SetVerticalAlign(kv::Label::VerticalAlign::Bottom);
    caption.SetColor(style::kSoftText);
    caption.SetText(name);
    component.keyImages.push_back(&key);
    key.onClick.AddListener([&component, name] { component.NotePressed(name); });
    return key;
}

// An invisible strip on each side of a black key, so that a touch in the notch beside it reaches it.
// It comes after the key's name, which stays the key's first child.
void AddTouchMargins(kv::Button& key) {
    const float margin = (kBlackTouchWidth - kBlackWidth) / 2;
    auto& area = key.AddChild<kv::Element>("TouchArea");
    area.SetLayout(kv::RectLayout::Stretch(-margin, 0, -margin, 0));
    area.SetRaycastTarget(true);
}
}  // namespace

NoteKeyboard& BuildPianoKeyboard(kv::Element& parent, const std::string& name, kv::Point topLeft,
                                 GameManager::GameState myState) {
    auto& keyboard = parent.AddChild<kv::Element>(name);
    keyboard.SetLayout(kv::RectLayout::Absolute(topLeft.x, topLeft.y, kWidth, kHeight));
    auto& component = keyboard.AddComponent<NoteKeyboard>();
    component.myState = myState;

    // White keys first so that the black keys lie on top and take the presses where they overlap.
    for (int i = 0; i < static_cast<int>(kWhiteKeys.size()); ++i) {
        const auto& white = kWhiteKeys[i];
        auto& key = AddKey(keyboard, component, white.name,
                           {{i / 7.0f, 0}, {(i + 1) / 7.0f, 1}, {kWhiteGap / 2, 0}, {-kWhiteGap / 2, 0}});
        key.SetSprite(white.sprite);
        key.SetPreserveAspect(false);
        key.SetColor(component.defaultWhiteColor);
    }
    for (const auto& black : kBlackKeys) {
        const float line = black.afterWhite / 7.0f;
        auto& key = AddKey(keyboard, component, black.name,
                           {{line, 0}, {line, kBlackHeightShare}, {-kBlackWidth / 2, 0}, {kBlackWidth / 2, 0}});
        key.SetCornerRadius(6);
        key.SetColor(component.defaultBlackColor);
        AddTouchMargins(key);
    }
    return component;
}
