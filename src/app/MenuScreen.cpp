// The main menu: title, the player's level, the mode buttons and the tip line.
#include "app/MenuScreen.h"

#include <string>
#include <vector>

#include "app/SceneStyle.h"
#include "core/ModeStartButton.h"
#include "screens/FadeMode.h"
#include "screens/GyroWiggle.h"
#include "screens/MainMenuManager.h"
#include "screens/TipManager.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kMargin = 32;
constexpr float kColumnWidth = 400 - 2 * kMargin;
constexpr float kModeButtonHeight = 80;

// The tips of the localization table, in their order of rotation.
std::vector<std::string> TipKeys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 10; ++i) keys.push_back("TIP." + std::to_string(i));
    return keys;
}

// A wide button that starts a mode: icon on the left, the mode's name beside it.
void AddModeButton(kv::Element& menu, const std::string& name, float y, const std::string& icon,
                   const std::string& titleKey, GameState mode) {
    auto& button = style::AddButton(menu, name, kv::RectLayout::Absolute(kMargin, y, kColumnWidth, kModeButtonHeight),
                                    style::kSurface, 24);
    style::AddIcon(button, "Icon", kv::RectLayout::Absolute(22, 20, 40, 40), icon);
    auto& label = style::AddLocalizedLabel(button, "Label", kv::RectLayout::Absolute(80, 0, kColumnWidth - 100, kModeButtonHeight),
                                           titleKey, style::kBodySize, true);
    label.SetAlign(kv::Label::Align::Left);
    auto& start = button.AddComponent<ModeStartButton>();
    start.mode = mode;
    button.onClick.AddListener([&start] { start.ButtonPressed(); });
}

kv::Label& AddLevelBadge(kv::Element& menu) {
    auto& badge = menu.AddChild<kv::Image>("LevelBadge");
    badge.SetLayout(kv::RectLayout::Absolute(90, 214, 220, 44));
    badge.SetColor(style::kSurfaceFaint);
    badge.SetCornerRadius(22);
    auto& level = style::AddLabel(badge, "LevelText", kv::RectLayout::Stretch(), style::kBodySize, true);
    return level;
}

void AddTipLine(kv::Element& menu) {
    auto& button = style::AddButton(menu, "TipButton", kv::RectLayout::Absolute(kMargin, 600, kColumnWidth, 140),
                                    style::kSurfaceFaint, 20);
    auto& text = style::AddLabel(button, "TipText", kv::RectLayout::Stretch(18, 14, 18, 14), style::kSmallSize);
    text.SetColor(style::kSoftText);
    auto& tips = button.AddComponent<TipManager>();
    tips.tipText = &text;
    tips.tips = TipKeys();
    button.onClick.AddListener([&tips] { tips.TipTapped(); });
}
}  // namespace

void BuildMenuScreen(kv::Element& root, kv::Image& background) {
    auto& menu = style::AddScreenPanel(root, "MenuPanel", true);
    menu.AddComponent<FadeMode>().gameStates = {GameState::Menu};

    auto& title = style::AddLabel(menu, "Title", kv::RectLayout::Absolute(0, 120, 400, 64), style::kTitleSize, true);
    title.SetText("Keyvora");
    // The name leans a little against the turn of the phone.
    title.AddComponent<GyroWiggle>();
    auto& subtitle = style::AddLocalizedLabel(menu, "Subtitle", kv::RectLayout::Absolute(0, 176, 400, 28), "MENU.SUBTITLE",
                                              style::kSmallSize);
    subtitle.SetColor(style::kSoftText);
    auto& level = AddLevelBadge(menu);

    AddModeButton(menu, "AccuracyTrainingButton", 330, "icons/accuracy.svg", "UNIVERSAL.HEADER.ACCURACY_TRAINING",
                  GameState::AccuracyTraining);

    AddTipLine(menu);

    auto& manager = menu.AddComponent<MainMenuManager>();
    manager.background = &background;
    manager.playerLevelText = &level;
    manager.blueBackground = style::kBlueBackground;
    manager.orangeBackground = style::kOrangeBackground;
}
