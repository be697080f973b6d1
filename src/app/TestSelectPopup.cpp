// The test selection pop-up over the menu: one button per level, open once the player has reached it.
#include "app/TestSelectPopup.h"

#include <string>

#include "app/Placement.h"
#include "app/SampleLoadingOverlay.h"
#include "app/SceneStyle.h"
#include "core/ClosePopupButton.h"
#include "modes/TestSelectPopupManager.h"
#include "modes/TestStartButton.h"

namespace {
constexpr int kLevels = 10;           // one fixed button per level
constexpr int kColumns = 5;           // level buttons per row
constexpr float kLevelSide = 56;      // a level button's side, in points
constexpr float kLevelGap = 12;       // space between level buttons, in points
constexpr float kFirstRowTop = 284;   // top of the first row of level buttons, in points
constexpr kv::Color kShade{0, 0, 0, 0.55f};  // the dimmed menu behind the card, black at 55 %
constexpr kv::Color kCard = kv::Color::FromBytes(24, 44, 96);  // the card, deep blue

// Where each fixed element of the pop-up sits, below "TestSelectPopup"; the level buttons follow
// from their grid.
constexpr place::Placement kPopupLayout[] = {
    {"Shade", place::Fill()},
    {"Card", place::Box(place::kTopCentre, {0, 196}, {360, 280})},
    {"Title", place::TopRow(212, 48, 84)},
    {"Hint", place::TopRow(424, 40, 40)},
    {"CloseButton", place::Box(place::kTopRight, {-32, 208}, {style::kTouchTarget, style::kTouchTarget})},
};

kv::RectLayout LevelRect(int index) {
    const float rowWidth = kColumns * kLevelSide + (kColumns - 1) * kLevelGap;
    const float x = -rowWidth / 2 + static_cast<float>(index % kColumns) * (kLevelSide + kLevelGap);
    const float y = kFirstRowTop + static_cast<float>(index / kColumns) * (kLevelSide + kLevelGap);
    return place::Box(place::kTopCentre, {x + kLevelSide / 2, y}, {kLevelSide, kLevelSide});
}

void AddLevelButton(kv::Element& popup, int level, SampleLoadingGate& gate) {
    auto& button = style::AddButton(popup, "Level" + std::to_string(level) + "Button", style::kSurface,
                                    style::kButtonRadius);
    auto& label = style::AddLabel(button, "Label", style::kBodySize, true);
    label.SetText(std::to_string(level));
    label.SetLayout(place::Fill());
    button.SetLayout(LevelRect(level - 1));
    auto& start = button.AddComponent<TestStartButton>();
    start.b = &button;
    start.testLevel = level;
    StartThroughGate(button, gate, GameManager::GameState::Testing, [&start] { start.ButtonPressed(); });
}
}  // namespace

void BuildTestSelectPopup(SceneParts& parts, const ScreenRecord& screen) {
    auto& popup = style::AddScreenPanel(parts.root, screen.panel, false);
    // The shade takes every press that misses the card's controls, so the menu stays still.
    popup.AddChild<kv::Image>("Shade").SetColor(kShade);
    auto& card = popup.AddChild<kv::Image>("Card");
    card.SetColor(kCard);
    card.SetCornerRadius(style::kPanelRadius);
    style::AddLocalizedLabel(popup, "Title", "TEST_SELECT.TITLE", style::kBodySize, true);
    for (int level = 1; level <= kLevels; ++level) AddLevelButton(popup, level, parts.gate);
    style::AddLocalizedLabel(popup, "Hint", "TEST_SELECT.HINT", style::kSmallSize).SetColor(style::kSoftText);
    auto& close = style::AddIconButton(popup, "CloseButton", style::kTouchTarget, "icons/close.svg");
    auto& closer = close.AddComponent<ClosePopupButton>();
    closer.cg = &popup;
    close.onClick.AddListener([&closer] { closer.ButtonPressed(); });
    place::Apply(popup, kPopupLayout);

    popup.AddComponent<TestSelectPopupManager>().cg = &popup;
}
