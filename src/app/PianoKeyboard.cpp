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
constexpr float kBlackTouchWidth = 44;                                // in points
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

// A white key takes its seventh of the width, less half the gap at each side; a black key is
// centred on the line after its white key, from the row's top down. `top` and `bottom` are the
// row's band of the keyboard's height, as fractions.
kv::RectLayout WhiteKeyRect(int index, float top, float bottom) {
    return {{index / 7.0f, top}, {(index + 1) / 7.0f, bottom}, {kWhiteGap / 2, 0}, {-kWhiteGap / 2, 0}};
}

kv::RectLayout BlackKeyRect(int afterWhite, float top, float bottom) {
    const float line = afterWhite / 7.0f;
    return {{line, top}, {line, top + (bottom - top) * kBlackHeightShare}, {-kBlackWidth / 2, 0}, {kBlackWidth / 2, 0}};
}

// Inside each key; a black key also has an invisible strip at each side, so that a touch in the
// notch beside it reaches it.
constexpr float kMarkSize = 28;     // an answered key's check or cross, in points
constexpr float kMarkBottom = -36;  // the mark's foot above the key's bottom edge, clear of the name, in points
// An answer key's mark, hidden until the key is answered, and a settings key's check while its
// note is in play: above the name, on white and black keys alike.
constexpr kv::RectLayout kMarkLayout = place::Box(place::kBottomCentre, {0, kMarkBottom}, {kMarkSize, kMarkSize});
constexpr place::Placement kWhiteKeyLayout[] = {
    {"Name", place::Fill(0, 0, 0, kNameBottomMargin)},
};
constexpr place::Placement kBlackKeyLayout[] = {
    {"Name", place::Fill(0, 0, 0, kNameBottomMargin)},
    {"TouchArea", place::Fill(-kTouchMargin, 0, -kTouchMargin, 0)},
};

void AddMark(kv::Button& key) {
    auto& mark = style::AddIcon(key, "Mark", "");
    mark.SetLayout(kMarkLayout);
    mark.SetActive(false);
}

kv::Button& AddKey(kv::Element& keyboard, const std::string& name, const kv::Color& nameColor, bool checkInPlay) {
    auto& key = keyboard.AddChild<kv::Button>(name);
    // The key's colour alone shows its state; pressing dims it a little.
    kv::ColorBlock tints;
    tints.highlightedColor = {1, 1, 1, 1};
    key.SetColors(tints);
    if (checkInPlay) style::AddIcon(key, "InPlay", style::kRightMark).SetLayout(kMarkLayout);
    auto& caption = style::AddLabel(key, "Name", style::kSmallSize, true);
    caption.SetVerticalAlign(kv::Label::VerticalAlign::Bottom);
    caption.SetColor(nameColor);
    caption.SetText(name);
    return key;
}
}  // namespace

void AddPianoOctave(kv::Element& keyboard, const PianoOctave& octave, const PianoKeyAdded& added) {
    // White keys first so that the black keys lie on top and take the presses where they overlap.
    for (int i = 0; i < static_cast<int>(kWhiteKeys.size()); ++i) {
        auto& key = AddKey(keyboard, std::string(kWhiteKeys[i].name) + octave.suffix, octave.whiteNameColor,
                           octave.checksInPlay);
        key.SetSprite(kWhiteKeys[i].sprite);
        key.SetPreserveAspect(false);
        key.SetColor(octave.whiteColor);
        place::Apply(key, kWhiteKeyLayout);
        key.SetLayout(WhiteKeyRect(i, octave.top, octave.bottom));
        added(key, kWhiteKeys[i].name);
    }
    for (const auto& black : kBlackKeys) {
        auto& key = AddKey(keyboard, std::string(black.name) + octave.suffix, style::kSoftText, octave.checksInPlay);
        key.SetCornerRadius(kBlackKeyRadius);
        key.SetColor(octave.blackColor);
        // After the key's name, which stays the key's first child.
        key.AddChild<kv::Element>("TouchArea").SetRaycastTarget(true);
        place::Apply(key, kBlackKeyLayout);
        key.SetLayout(BlackKeyRect(black.afterWhite, octave.top, octave.bottom));
        added(key, black.name);
    }
}

NoteKeyboard& BuildPianoKeyboard(kv::Element& parent, const std::string& name, GameManager::GameState myState) {
    auto& keyboard = parent.AddChild<kv::Element>(name);
    auto& component = keyboard.AddComponent<NoteKeyboard>();
    component.myState = myState;
    // The settings keep translucent keys, whose opacity shows whether a note is on; the keyboards
    // that answer look like a piano, and training's answers light up with a mark.
    const bool answers = myState != GameManager::GameState::AccuracySettings;
    if (answers) {
        component.defaultWhiteColor = style::kWhiteKey;
        component.defaultBlackColor = style::kBlackKey;
    }
    const bool marked =
        myState == GameManager::GameState::AccuracyTraining || myState == GameManager::GameState::DailyTraining;
    if (marked) {
        component.correctColor = style::kRightKey;
        component.incorrectColor = style::kWrongKey;
        component.correctMark = style::kRightMark;
        component.incorrectMark = style::kWrongMark;
        component.correctMarkColor = style::kMarkOnRight;
        component.incorrectMarkColor = style::kMarkOnWrong;
    }
    const PianoOctave octave{"",
                             0,
                             1,
                             component.defaultWhiteColor,
                             component.defaultBlackColor,
                             answers ? style::kWhiteKeyName : style::kSoftText,
                             !answers};
    AddPianoOctave(keyboard, octave, [&component, answers, marked](kv::Button& key, const std::string& pitch) {
        component.keyImages.push_back(&key);
        // An answer is given the moment the finger lands, as on a piano; a note in or out of play
        // is switched on release, so that a touch can still slide off.
        key.SetActsOnPress(answers);
        key.onClick.AddListener([&component, pitch] { component.NotePressed(pitch); });
        if (marked) AddMark(key);
    });
    return component;
}
