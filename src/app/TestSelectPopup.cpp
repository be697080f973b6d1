// The test selection pop-up over the menu: a row per level with its notes, its test and a practice of its notes.
#include "app/TestSelectPopup.h"

#include <string>
#include <vector>

#include "app/Placement.h"
#include "app/SampleLoadingOverlay.h"
#include "app/SceneStyle.h"
#include "app/TestingScreen.h"
#include "core/ClosePopupButton.h"
#include "modes/LevelPractiseButton.h"
#include "modes/TestSelectPopupManager.h"
#include "modes/TestStartButton.h"
#include "music/NoteNames.h"
#include "screens/SampleLoadingGate.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kCardTop = 48;         // the card's top, in points
constexpr float kCardWidth = 376;      // in points
constexpr float kRowsTop = 116;        // the top of the first level's row, in points
constexpr float kRowHeight = 50;       // a level's row: its test button and its practise button
constexpr float kRowGap = 6;           // between two rows, in points
constexpr float kRowMargin = 24;       // the rows' distance from the canvas's sides, in points
constexpr float kPractiseWidth = 112;  // the practise button's width, in points
constexpr float kButtonGap = 8;        // between a level's test button and its practise button
constexpr float kHintHeight = 44;      // the line under the rows: two lines of small text
constexpr float kRowsBottom = kRowsTop + 10 * kRowHeight + 9 * kRowGap;
constexpr float kCardHeight = kRowsBottom + 8 + kHintHeight + 12 - kCardTop;
constexpr kv::Color kShade{0, 0, 0, 0.55f};                    // the dimmed menu behind the card, black at 55 %
constexpr kv::Color kCard = kv::Color::FromBytes(24, 44, 96);  // the card, deep blue

// Where each fixed element of the pop-up sits, below "TestSelectPopup"; the rows follow from
// their level.
constexpr place::Placement kPopupLayout[] = {
    {"Shade", place::Fill()},
    {"Card", place::Box(place::kTopCentre, {0, kCardTop}, {kCardWidth, kCardHeight})},
    {"Title", place::TopRow(kCardTop + 10, 48, 84)},
    {"Hint", place::TopRow(kRowsBottom + 8, kHintHeight, 28)},
    {"CloseButton", place::Box(place::kTopRight, {-24, kCardTop + 10}, {style::kTouchTarget, style::kTouchTarget})},
};

// Inside a level's test button: its number, its notes (white keys on the first line, black keys
// on the second) and, while it is locked, a lock.
constexpr place::Placement kLevelButtonLayout[] = {
    {"Label", place::Box(place::kMiddleLeft, {4, 0}, {40, 40})},
    {"Notes", place::Fill(48, 4, 40, 4)},
    {"Lock", place::Box(place::kMiddleRight, {-10, 0}, {22, 22})},
};

float RowTop(int level) { return kRowsTop + static_cast<float>(level - 1) * (kRowHeight + kRowGap); }

// The row's left part, up to the practise button.
kv::RectLayout LevelRect(int level) {
    const float top = RowTop(level);
    return {{0, 0}, {1, 0}, {kRowMargin, top}, {-(kRowMargin + kPractiseWidth + kButtonGap), top + kRowHeight}};
}

kv::RectLayout PractiseRect(int level) {
    return place::Box(place::kTopRight, {-kRowMargin, RowTop(level)}, {kPractiseWidth, kRowHeight});
}

// "C D E F G A B\nC# D#": the naturals, then the sharps on a line of their own.
std::string NotesText(const std::vector<std::string>& names) {
    std::string naturals;
    std::string sharps;
    for (const auto& name : names) {
        std::string& line = name.ends_with('#') ? sharps : naturals;
        line += (line.empty() ? "" : " ") + name;
    }
    return sharps.empty() ? naturals : naturals + "\n" + sharps;
}

void AddTestButton(kv::Element& popup, int level, const std::vector<std::string>& names, SampleLoadingGate& gate) {
    auto& button =
        style::AddButton(popup, "Level" + std::to_string(level) + "Button", style::kSurface, style::kButtonRadius);
    style::AddLabel(button, "Label", style::kBodySize, true).SetText(std::to_string(level));
    auto& notes = style::AddLabel(button, "Notes", style::kSmallSize);
    notes.SetText(NotesText(names));
    notes.SetAlign(kv::Label::Align::Left);
    notes.SetWrap(true);
    auto& lock = style::AddIcon(button, "Lock", "icons/lock.svg");
    place::Apply(button, kLevelButtonLayout);
    button.SetLayout(LevelRect(level));
    auto& start = button.AddComponent<TestStartButton>();
    start.b = &button;
    start.testLevel = level;
    start.lockMark = &lock;
    // A locked level only says what opens it: there is nothing to load for that.
    button.onClick.AddListener([&start, &gate] {
        if (start.Locked())
            start.ButtonPressed();
        else
            gate.Request(SampleLoadingGate::InstrumentsOf(GameState::Testing), [&start] { start.ButtonPressed(); });
    });
}

void AddPractiseButton(kv::Element& popup, int level, const std::vector<std::string>& names, SampleLoadingGate& gate) {
    auto& button = style::AddButton(popup, "Level" + std::to_string(level) + "Practise", style::kSurfaceFaint,
                                    style::kButtonRadius);
    auto& label = style::AddLocalizedLabel(button, "Label", "TEST_SELECT.PRACTISE", style::kSmallSize);
    label.SetWrap(true);
    label.SetLayout(place::Fill(8, 0, 8, 0));
    button.SetLayout(PractiseRect(level));
    auto& practise = button.AddComponent<LevelPractiseButton>();
    practise.b = &button;
    practise.testLevel = level;
    practise.notes = names;
    StartThroughGate(button, gate, GameState::AccuracyTraining, [&practise] { practise.ButtonPressed(); });
}

void AddLevelRow(kv::Element& popup, int level, int uniqueNotes, SampleLoadingGate& gate) {
    const auto& order = NoteNames();
    const std::vector<std::string> names(order.begin(), order.begin() + uniqueNotes);
    AddTestButton(popup, level, names, gate);
    AddPractiseButton(popup, level, names, gate);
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
    const std::vector<TestArgs> levels = TestLevels();
    for (size_t i = 0; i < levels.size(); ++i)
        AddLevelRow(popup, static_cast<int>(i) + 1, levels[i].uniqueNotes, parts.gate);
    auto& hint = style::AddLabel(popup, "Hint", style::kSmallSize);
    hint.SetColor(style::kSoftText);
    hint.SetWrap(true);
    auto& close = style::AddIconButton(popup, "CloseButton", style::kTouchTarget, "icons/close.svg");
    auto& closer = close.AddComponent<ClosePopupButton>();
    closer.cg = &popup;
    close.onClick.AddListener([&closer] { closer.ButtonPressed(); });
    place::Apply(popup, kPopupLayout);

    auto& manager = popup.AddComponent<TestSelectPopupManager>();
    manager.cg = &popup;
    manager.hint = &hint;
}
