// The end-of-test screen: the verdict, the per-note results, a retry or the next level, and the way back.
#include "app/EndOfTestScreen.h"

#include <string>

#include "app/Placement.h"
#include "app/ResultsGraph.h"
#include "app/SampleLoadingOverlay.h"
#include "app/SceneStyle.h"
#include "app/ShareButtonView.h"
#include "app/TestingScreen.h"
#include "core/ModeStartButton.h"
#include "modes/EndOfTestManager.h"
#include "modes/TestStartButton.h"
#include "screens/LocalizedLabel.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kMargin = 32;        // the buttons' distance from the canvas's sides, in points
constexpr float kButtonHeight = 56;  // height of a wide button, in points

// Where each element of the screen sits, below "EndOfTestPanel"; the share button sits between the
// retry (or the next level, which takes its place after a pass) and the menu buttons.
constexpr place::Placement kEndOfTestLayout[] = {
    {"Heading", place::TopRow(156, 72, 24)},
    {"Results", place::Box(place::kTopCentre, {0, 236}, kResultsGraphSize)},
    {"ResultsTotal", place::TopRow(506, 26, 24)},
    {"RetryButton", place::TopRow(548, kButtonHeight, kMargin)},
    {"NextLevelButton", place::TopRow(548, kButtonHeight, kMargin)},
    {"ShareButton", place::Box(place::kTopCentre, {0, 616}, {kShareButtonDiameter, kShareButtonDiameter})},
    {"MenuButton", place::TopRow(684, kButtonHeight, kMargin)},
};

// Inside each wide button: the icon on the left, its label beside it.
constexpr place::Placement kWideButtonLayout[] = {
    {"Icon", place::Box(place::kMiddleLeft, {22, 0}, {36, 36})},
    {"Label", place::Fill(72, 0, 20, 0)},
};

// A wide button with its icon; its label, beside the icon, is for the caller to fill.
kv::Label& AddWideButtonFace(kv::Button& button, const std::string& icon) {
    style::AddIcon(button, "Icon", icon);
    auto& label = style::AddLabel(button, "Label", style::kBodySize, true);
    label.SetAlign(kv::Label::Align::Left);
    place::Apply(button, kWideButtonLayout);
    return label;
}

kv::Button& AddWideButton(kv::Element& panel, const std::string& name, const std::string& icon,
                          const std::string& textKey) {
    auto& button = style::AddButton(panel, name, style::kSurface, style::kButtonRadius);
    AddWideButtonFace(button, icon).AddComponent<LocalizedLabel>().key = textKey;
    return button;
}

TestStartButton& AddStartButton(kv::Button& button, SampleLoadingGate& gate) {
    auto& start = button.AddComponent<TestStartButton>();
    start.b = &button;
    StartThroughGate(button, gate, GameState::Testing, [&start] { start.ButtonPressed(); });
    return start;
}

void AddMenuButton(kv::Element& panel) {
    auto& button = AddWideButton(panel, "MenuButton", "icons/home.svg", "END_OF_TEST.MENU");
    auto& mode = button.AddComponent<ModeStartButton>();
    mode.mode = GameState::Menu;
    button.onClick.AddListener([&mode] { mode.ButtonPressed(); });
}
}  // namespace

void BuildEndOfTestScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = style::AddScreenPanel(parts.root, screen.panel, false);
    style::ShowIn(panel, screen.states);
    auto& heading = style::AddLabel(panel, "Heading", style::kBodySize, true);
    heading.SetWrap(true);
    BuildResultsGraph(panel, "Results", GameState::EndOfTest);
    // Starts the failed level again, or after a pass the next one; the manager sets their levels
    // and shows the one that fits.
    auto& retryButton = AddWideButton(panel, "RetryButton", "icons/retry.svg", "END_OF_TEST.RETRY");
    auto& retry = AddStartButton(retryButton, parts.gate);
    auto& nextButton = style::AddButton(panel, "NextLevelButton", style::kSurface, style::kButtonRadius);
    auto& nextText = AddWideButtonFace(nextButton, "icons/next.svg");
    auto& next = AddStartButton(nextButton, parts.gate);
    nextButton.SetActive(false);
    AddShareButton(panel);
    AddMenuButton(panel);
    place::Apply(panel, kEndOfTestLayout);

    auto& manager = panel.AddComponent<EndOfTestManager>();
    manager.endOfTestHeading = &heading;
    manager.retryButton = &retry;
    manager.nextLevelButton = &next;
    manager.nextLevelText = &nextText;
    manager.topLevel = static_cast<int>(TestLevels().size());
}
