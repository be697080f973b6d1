// The header strip shared by the mode screens: back button, mode icon and title, level, progress bar.
#include "app/SceneHeader.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "app/ScreenTable.h"
#include "core/ModeStartButton.h"
#include "screens/TutorialAgainButton.h"
#include "screens/UniversalManager.h"

namespace {
constexpr float kHeight = 144;    // the strip's height from the canvas's top, in points
constexpr float kBarHeight = 14;  // the progress bar's height, in points; its ends are round

// Where each element of the header sits, below "HeaderPanel" (the empty path is the strip itself).
constexpr place::Placement kHeaderLayout[] = {
    {"", place::TopRow(0, kHeight)},
    {"BackButton", place::Box(place::kTopLeft, {12, 20}, {style::kTouchTarget, style::kTouchTarget})},
    {"ModeIcon", place::Box(place::kTopLeft, {72, 24}, {40, 40})},
    {"ModeName", place::Box(place::kTopLeft, {122, 20}, {206, 48})},
    {"HelpButton", place::Box(place::kTopRight, {-12, 20}, {style::kTouchTarget, style::kTouchTarget})},
    {"TestLevelText", place::Box(place::kTopRight, {-68, 20}, {56, 48})},
    {"ProgressBarTrack", place::TopRow(86, kBarHeight, 20)},
    {"ProgressBarTrack/ProgressBar", place::Fill()},
    {"ProgressText", place::TopRow(106, 30, 20)},
};

void AddBackButton(kv::Element& header) {
    auto& back = style::AddIconButton(header, "BackButton", style::kTouchTarget, "icons/back.svg");
    auto& mode = back.AddComponent<ModeStartButton>();
    mode.mode = GameManager::GameState::Menu;
    back.onClick.AddListener([&mode] { mode.ButtonPressed(); });
}

// The modes whose screens have a tutorial, from the screen table.
std::vector<GameManager::GameState> ModesWithTutorials() {
    std::vector<GameManager::GameState> modes;
    for (const ScreenRecord& screen : Screens())
        if (screen.tutorial) modes.insert(modes.end(), screen.states.begin(), screen.states.end());
    return modes;
}

// Each screen's own title and icon, from the screen table.
std::vector<HeaderTitle> Titles() {
    std::vector<HeaderTitle> titles;
    for (const ScreenRecord& screen : Screens())
        if (screen.header)
            for (const auto state : screen.states)
                titles.push_back({state, screen.header->titleKey, screen.header->icon, screen.header->showsLevel,
                                  screen.header->showsProgress});
    return titles;
}

void AddHelpButton(kv::Element& header) {
    auto& help = style::AddIconButton(header, "HelpButton", style::kTouchTarget, "icons/help.svg");
    auto& again = header.AddComponent<TutorialAgainButton>();
    again.button = &help;
    again.modes = ModesWithTutorials();
    help.onClick.AddListener([&again] { again.ButtonPressed(); });
    help.SetActive(false);
}
}  // namespace

void BuildSceneHeader(kv::Element& root) {
    auto& header = style::AddScreenPanel(root, kHeaderPanel, false);
    // The strip takes its touches itself: a tap on it is no tap of speed training's free area.
    header.SetRaycastTarget(true);
    style::ShowIn(header, HeaderStates());

    AddBackButton(header);
    AddHelpButton(header);
    auto& icon = style::AddIcon(header, "ModeIcon", "icons/accuracy.svg");
    auto& title = style::AddLabel(header, "ModeName", style::kBodySize, true);
    title.SetAlign(kv::Label::Align::Left);
    auto& level = style::AddLabel(header, "TestLevelText", style::kBodySize, true);
    level.SetAlign(kv::Label::Align::Right);

    auto& track = style::AddSurface(header, "ProgressBarTrack", style::kSurface, kBarHeight / 2);
    auto& bar = style::AddSurface(track, "ProgressBar", style::kBarFill, kBarHeight / 2);
    bar.SetFillMethod(kv::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    auto& barText = style::AddLabel(header, "ProgressText", style::kSmallSize);
    place::Apply(header, kHeaderLayout);

    auto& manager = header.AddComponent<UniversalManager>();
    manager.modeIcon = &icon;
    manager.progressBar = &bar;
    manager.progressBarTrack = &track;
    manager.modeName = &title;
    manager.testModeLevelText = &level;
    manager.progressBarText = &barText;
    manager.titles = Titles();
}
