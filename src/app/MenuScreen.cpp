// The main menu: the profile box, title, the player's level, the mode buttons and the tip line.
#include "app/MenuScreen.h"

#include <string>
#include <vector>

#include "app/Placement.h"
#include "app/SampleLoadingOverlay.h"
#include "app/SceneStyle.h"
#include "core/ModeStartButton.h"
#include "modes/TestSelectButton.h"
#include "modes/TestStartButton.h"
#include "screens/DailyProgressText.h"
#include "screens/GyroWiggle.h"
#include "screens/MainMenuManager.h"
#include "screens/PlayerProfileBoxUpdater.h"
#include "screens/PitchesMasteredText.h"
#include "screens/PlayerProfileButton.h"
#include "screens/TipManager.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kMargin = 32;            // the column's distance from the canvas's sides, in points
constexpr float kModeButtonHeight = 52;  // height of a mode button, in points
constexpr float kModeButtonStep = 58;    // from one mode button's top to the next's, in points
constexpr float kDailyTop = 246;         // top of the daily training button, in points
constexpr float kDailyHeight = 68;       // its height: the mode's name and today's progress under it
constexpr float kModesTop = 324;         // top of the first of the other mode buttons, in points
constexpr float kTestRowTop = 190;       // top of the row of the test buttons, in points
constexpr float kTestButtonHeight = 44;  // height of the test start button, in points; its ends are round
constexpr float kProfileHeight = 72;     // height of the profile row, in points
constexpr float kProfileGap = 8;         // between the profile box and its button, in points

// Where each element of the menu sits, below "MenuPanel".
constexpr place::Placement kMenuLayout[] = {
    {"ProfileBox",
     {{0, 0}, {1, 0}, {kMargin, 24}, {-kMargin - style::kTouchTarget - kProfileGap, 24 + kProfileHeight}}},
    {"ProfileBox/Name", place::TopRow(3, 28, 16)},
    {"ProfileBox/Level", place::TopRow(31, 20, 16)},
    {"ProfileBox/Mastered", place::TopRow(51, 20, 16)},
    {"ProfileButton", place::Box(place::kTopRight, {-kMargin, 24 + (kProfileHeight - style::kTouchTarget) / 2},
                                 {style::kTouchTarget, style::kTouchTarget})},
    {"Title", place::TopRow(96, 56)},
    {"Subtitle", place::TopRow(150, 24)},
    // The start button runs from x 32 to 300; the select button's right edge lies at x 368.
    {"TestButton", place::Box(place::kTopLeft, {kMargin, kTestRowTop}, {268, kTestButtonHeight})},
    {"TestButton/LevelText", place::Fill()},
    {"TestSelectButton",
     place::Box(place::kTopRight, {-kMargin, kTestRowTop - 2}, {style::kTouchTarget, style::kTouchTarget})},
    {"DailyTrainingButton", place::TopRow(kDailyTop, kDailyHeight, kMargin)},
    {"DailyTrainingButton/Label", place::Fill(80, 8, 20, 32)},
    {"DailyTrainingButton/Progress", place::Fill(80, 38, 20, 8)},
    {"AccuracyTrainingButton", place::TopRow(kModesTop, kModeButtonHeight, kMargin)},
    {"SpeedTrainingButton", place::TopRow(kModesTop + kModeButtonStep, kModeButtonHeight, kMargin)},
    {"FreePlayButton", place::TopRow(kModesTop + 2 * kModeButtonStep, kModeButtonHeight, kMargin)},
    {"SettingsButton", place::TopRow(kModesTop + 3 * kModeButtonStep, kModeButtonHeight, kMargin)},
    {"StatsButton", place::TopRow(kModesTop + 4 * kModeButtonStep, kModeButtonHeight, kMargin)},
    {"TipButton", place::BottomRow(40, 140, kMargin)},
    {"TipButton/TipText", place::Fill(18, 14, 18, 14)},
};

// Inside each mode button: the icon on the left, the mode's name beside it.
constexpr place::Placement kModeButtonLayout[] = {
    {"Icon", place::Box(place::kMiddleLeft, {22, 0}, {40, 40})},
    {"Label", place::Fill(80, 0, 20, 0)},
};

// The tips of the localization table, in their order of rotation.
std::vector<std::string> TipKeys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 10; ++i) keys.push_back("TIP." + std::to_string(i));
    return keys;
}

// A wide button that starts a mode: icon on the left, the mode's name beside it.
kv::Button& AddModeButton(kv::Element& menu, const std::string& name, const std::string& icon,
                          const std::string& titleKey, GameState mode, SampleLoadingGate& gate) {
    auto& button = style::AddButton(menu, name, style::kSurface, style::kButtonRadius);
    style::AddIcon(button, "Icon", icon);
    auto& label = style::AddLocalizedLabel(button, "Label", titleKey, style::kBodySize, true);
    label.SetAlign(kv::Label::Align::Left);
    place::Apply(button, kModeButtonLayout);
    auto& start = button.AddComponent<ModeStartButton>();
    start.mode = mode;
    StartThroughGate(button, gate, mode, [&start] { start.ButtonPressed(); });
    return button;
}

// Daily training's button also says, under the mode's name, how today's practice stands.
void AddDailyTrainingButton(kv::Element& menu, SampleLoadingGate& gate) {
    auto& button = AddModeButton(menu, "DailyTrainingButton", "icons/daily.svg", "UNIVERSAL.HEADER.DAILY_TRAINING",
                                 GameState::DailyTraining, gate);
    auto& progress = style::AddLabel(button, "Progress", style::kSmallSize);
    progress.SetAlign(kv::Label::Align::Left);
    progress.SetColor(style::kSoftText);
    progress.AddComponent<DailyProgressText>();
}

// The pill that starts the test of the player's own level; its label is the level line.
kv::Label& AddTestButton(kv::Element& menu, SampleLoadingGate& gate) {
    auto& button = style::AddButton(menu, "TestButton", style::kSurface, kTestButtonHeight / 2);
    auto& start = button.AddComponent<TestStartButton>();
    start.b = &button;
    start.dynamic = true;
    StartThroughGate(button, gate, GameState::Testing, [&start] { start.ButtonPressed(); });
    return style::AddLabel(button, "LevelText", style::kBodySize, true);
}

void AddTestSelectButton(kv::Element& menu) {
    auto& button = style::AddIconButton(menu, "TestSelectButton", style::kTouchTarget, "icons/levels.svg");
    auto& select = button.AddComponent<TestSelectButton>();
    button.onClick.AddListener([&select] { select.ButtonPressed(); });
}

// The player's name and level, beside the round button that opens the profile overlay. The box
// leaves the button its width and a gap at the row's right end.
void AddProfileRow(kv::Element& menu) {
    auto& box = menu.AddChild<kv::Image>("ProfileBox");
    box.SetColor(style::kSurfaceFaint);
    box.SetCornerRadius(style::kPanelRadius);
    auto& name = style::AddLabel(box, "Name", style::kBodySize, true);
    name.SetAlign(kv::Label::Align::Left);
    name.SetWrap(false);
    name.SetMarkup(false);
    auto& level = style::AddLabel(box, "Level", style::kSmallSize);
    level.SetAlign(kv::Label::Align::Left);
    level.SetColor(style::kSoftText);
    auto& mastered = style::AddLabel(box, "Mastered", style::kSmallSize);
    mastered.SetAlign(kv::Label::Align::Left);
    mastered.SetColor(style::kSoftText);
    mastered.AddComponent<PitchesMasteredText>();
    auto& updater = box.AddComponent<PlayerProfileBoxUpdater>();
    updater.playerNameText = &name;
    updater.playerLevelText = &level;

    auto& button = style::AddIconButton(menu, "ProfileButton", style::kTouchTarget, "icons/profile.svg");
    auto& opener = button.AddComponent<PlayerProfileButton>();
    button.onClick.AddListener([&opener] { opener.ButtonPressed(); });
}

void AddTipLine(kv::Element& menu) {
    auto& button = style::AddButton(menu, "TipButton", style::kSurfaceFaint, style::kPanelRadius);
    auto& text = style::AddLabel(button, "TipText", style::kSmallSize);
    text.SetColor(style::kSoftText);
    auto& tips = button.AddComponent<TipManager>();
    tips.tipText = &text;
    tips.tips = TipKeys();
    button.onClick.AddListener([&tips] { tips.TipTapped(); });
}
}  // namespace

void BuildMenuScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& menu = style::AddScreenPanel(parts.root, screen.panel, true);
    style::ShowIn(menu, screen.states);

    AddProfileRow(menu);
    auto& title = style::AddLabel(menu, "Title", style::kTitleSize, true);
    title.SetText("Keyvora");
    // The name leans a little against the turn of the phone.
    title.AddComponent<GyroWiggle>();
    auto& subtitle = style::AddLocalizedLabel(menu, "Subtitle", "MENU.SUBTITLE", style::kSmallSize);
    subtitle.SetColor(style::kSoftText);
    auto& level = AddTestButton(menu, parts.gate);
    AddTestSelectButton(menu);

    AddDailyTrainingButton(menu, parts.gate);
    AddModeButton(menu, "AccuracyTrainingButton", "icons/accuracy.svg", "UNIVERSAL.HEADER.ACCURACY_TRAINING",
                  GameState::AccuracyTraining, parts.gate);
    AddModeButton(menu, "SpeedTrainingButton", "icons/speed.svg", "UNIVERSAL.HEADER.SPEED_TRAINING",
                  GameState::SpeedTraining, parts.gate);
    AddModeButton(menu, "FreePlayButton", "icons/keyboard.svg", "UNIVERSAL.HEADER.FREE_PLAY_KEYBOARD",
                  GameState::FreeKeyboard, parts.gate);
    AddModeButton(menu, "SettingsButton", "icons/settings.svg", "MENU.ACCURACY_SETTINGS", GameState::AccuracySettings,
                  parts.gate);
    AddModeButton(menu, "StatsButton", "icons/stats.svg", "UNIVERSAL.HEADER.STATISTICS", GameState::Stats, parts.gate);

    AddTipLine(menu);
    place::Apply(menu, kMenuLayout);

    auto& manager = menu.AddComponent<MainMenuManager>();
    manager.background = &parts.background;
    manager.playerLevelText = &level;
    manager.blueBackground = style::kBlueBackground;
    manager.orangeBackground = style::kOrangeBackground;
}
