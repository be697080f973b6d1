// The header strip shared by the mode screens: back button, mode icon and title, level, progress bar.
#include "app/SceneHeader.h"

#include "app/SceneStyle.h"
#include "core/ModeStartButton.h"
#include "host/Runtime.h"
#include "screens/FadeMode.h"
#include "screens/UniversalManager.h"

namespace {
constexpr float kHeight = 144;
constexpr float kBarTop = 86;
constexpr float kBarHeight = 14;

void AddBackButton(kv::Element& header) {
    auto& back = style::AddIconButton(header, "BackButton", 12, 20, style::kTouchTarget, "icons/back.svg");
    auto& mode = back.AddComponent<ModeStartButton>();
    mode.mode = GameManager::GameState::Menu;
    back.onClick.AddListener([&mode] { mode.ButtonPressed(); });
}
}  // namespace

void BuildSceneHeader(kv::Element& root, std::vector<GameManager::GameState> shownIn) {
    auto& header = style::AddScreenPanel(root, "HeaderPanel", false);
    header.SetLayout(kv::RectLayout::Absolute(0, 0, kv::Runtime::kCanvasWidth, kHeight));
    header.AddComponent<FadeMode>().gameStates = std::move(shownIn);

    AddBackButton(header);
    auto& icon = style::AddIcon(header, "ModeIcon", kv::RectLayout::Absolute(72, 24, 40, 40), "icons/accuracy.svg");
    auto& title = style::AddLabel(header, "ModeName", kv::RectLayout::Absolute(122, 20, 206, 48), style::kBodySize, true);
    title.SetAlign(kv::Label::Align::Left);
    auto& level = style::AddLabel(header, "TestLevelText", kv::RectLayout::Absolute(332, 20, 56, 48), style::kBodySize, true);
    level.SetAlign(kv::Label::Align::Right);

    auto& track = header.AddChild<kv::Image>("ProgressBarTrack");
    track.SetLayout(kv::RectLayout::Absolute(20, kBarTop, 360, kBarHeight));
    track.SetColor(style::kSurface);
    track.SetCornerRadius(kBarHeight / 2);
    auto& bar = track.AddChild<kv::Image>("ProgressBar");
    bar.SetLayout(kv::RectLayout::Stretch());
    bar.SetColor(style::kBarFill);
    bar.SetCornerRadius(kBarHeight / 2);
    bar.SetFillMethod(kv::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    auto& barText = style::AddLabel(header, "ProgressText", kv::RectLayout::Absolute(20, kBarTop + kBarHeight + 6, 360, 30),
                                    style::kSmallSize);

    auto& manager = header.AddComponent<UniversalManager>();
    manager.modeIcon = &icon;
    manager.progressBar = &bar;
    manager.modeName = &title;
    manager.testModeLevelText = &level;
    manager.progressBarText = &barText;
    manager.accuracyTrainingSprite = "icons/accuracy.svg";
    manager.speedTrainingSprite = "icons/speed.svg";
    manager.statsSprite = "icons/stats.svg";
    manager.pianoSprite = "icons/keyboard.svg";
}
