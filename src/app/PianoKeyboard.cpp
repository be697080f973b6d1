// One piano octave of twelve answer keys (C to B), black keys raised between the white ones.
#include "app/PianoKeyboard.h"

#include <array>

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "keyboard/NoteKeyboard.h"

namespace {
// The key art (assets/keys) is drawn for these sizes: a white key of 52 x 300 points with a 3-point
// gap to its neighbours, and notches that clear a black key of 40 x 180 centred on the line between
// two white keys. The keyboard itself is kPianoKeyboardSize.
constexpr float kWhiteGap = 3;             // the gap between two white keys, in points
constexpr float kBlackWidth = 40;          // a black key's width, in points
constexpr float kBlackHeightShare = 0.6f;  // a black key's height, as a share of the keyboard's
constexpr float kNameBottomMargin = 8;     // the key's name above the key's bottom edge, in points
constexpr float kBlackKeyRadius = 6;       // corner radius of a black key, in points
// A black key takes touches across the whole notch, up to the white keys' edges: 44 points, the
// smallest width a fingertip hits reliably.
constexpr float kBlackTouchWidth = 44;  // in points
constexpr float kTouchMargin = (kBlackTouchWidth - kBlackWidth) / 2;  // the touch strip at each side, in points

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

// Where each key sits on the keyboard: a white key takes its seventh of the width, less half the
// gap at each side; a black key is centred on the line after its white key, from the top down.
constexpr std::array<place::Placement, kWhiteKeys.size() + kBlackKeys.size()> KeyboardLayout() {
    std::array<place::Placement, kWhiteKeys.size() + kBlackKeys.size()> rows{};
    size_t row = 0;
    for (int i = 0; i < static_cast<int>(kWhiteKeys.size()); ++i)
        rows[row++] = {kWhiteKeys[i].name,
                       {{i / 7.0f, 0}, {(i + 1) / 7.0f, 1}, {kWhiteGap / 2, 0}, {-kWhiteGap / 2, 0}}};
    for (const auto& black : kBlackKeys) {
        const float line = black.afterWhite / 7.0f;
        rows[row++] = {black.name, {{line, 0}, {line, kBlackHeightShare}, {-kBlackWidth / 2, 0}, {kBlackWidth / 2, 0}}};
    }
    return rows;
}
constexpr auto kKeyboardLayout = KeyboardLayout();

// Inside each key; a black key also has an invisible strip at each side, so that a touch in the
// notch beside it reaches it.
constexpr place::Placement kWhiteKeyLayout[] = {
    {"Name", place::Fill(0, 0, 0, kNameBottomMargin)},
};
constexpr place::Placement kBlackKeyLayout[] = {
    {"Name", place::Fill(0, 0, 0, kNameBottomMargin)},
    {"TouchArea", place::Fill(-kTouchMargin, 0, -kTouchMargin, 0)},
};

kv::Button& AddKey(kv::Element& keyboard, NoteKeyboard& component, const std::string& name) {
    auto& key = keyboard.AddChild<kv::Button>(name);
    // The key's colour alone shows its state; pressing dims it a little.
    kv::ColorBlock tints;
    tints.highlightedColor = {1, 1, 1, 1};
    key.SetColors(tints);
    auto& caption = style::AddLabel(key, "Name", style::kSmallSize, true);
    caption.SetVerticalAlign(kv::Label::VerticalAlign::Bottom);
    caption.SetColor(style::kSoftText);
    caption.SetText(name);
    component.keyImages.push_back(&key);
    key.onClick.AddListener([&component, name] { component.NotePressed(name); });
    return key;
}
}  // namespace

NoteKeyboard& BuildPianoKeyboard(kv::Element& parent, const std::string& name, GameManager::GameState myState) {
    auto& keyboard = parent.AddChild<kv::Element>(name);
    auto& component = keyboard.AddComponent<NoteKeyboard>();
    component.myState = myState;

    // White keys first so that the black keys lie on top and take the presses where they overlap.
    for (const auto& white : kWhiteKeys) {
        auto& key = AddKey(keyboard, component, white.name);
        key.SetSprite(white.sprite);
        key.SetPreserveAspect(false);
        key.SetColor(component.defaultWhiteColor);
        place::Apply(key, kWhiteKeyLayout);
    }
    for (const auto& black : kBlackKeys) {
        auto& key = AddKey(keyboard, component, black.name);
        key.SetCornerRadius(kBlackKeyRadius);
        key.SetColor(component.defaultBlackColor);
        // After the key's name, which stays the key's first child.
        key.AddChild<kv::Element>("TouchArea").SetRaycastTarget(true);
        place::Apply(key, kBlackKeyLayout);
    }
    place::Apply(keyboard, kKeyboardLayout);
    return component;
}
