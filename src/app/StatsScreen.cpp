// The statistics screen: the four training figures, the results of the last test, the reset button.
#include "app/StatsScreen.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "core/InputManager.h"
#include "screens/FadeMode.h"
#include "screens/StatsManager.h"

namespace {
constexpr float kFigureHeight = 60;  // height of one figure's line, room for two lines of text, in points
constexpr float kButtonHeight = 56;  // height of the buttons at the foot, in points
constexpr float kButtonWidth = 164;  // width of each of the two buttons at the foot, in points

// Where each element sits, below "StatsPanel"; the header covers the top 144 points. The results
// of the last test fill "Results"; the share button takes the foot's right half, beside the reset.
constexpr place::Placement kStatsLayout[] = {
    {"LifetimeAccuracy", place::TopRow(160, kFigureHeight, 32)},
    {"LifetimeResponseTime", place::TopRow(220, kFigureHeight, 32)},
    {"SessionAccuracy", place::TopRow(288, kFigureHeight, 32)},
    {"SessionResponseTime", place::TopRow(348, kFigureHeight, 32)},
    {"Results", place::TopRow(424, 264, 24)},
    {"ResetButton", place::Box(place::kBottomCentre, {-86, -40}, {kButtonWidth, kButtonHeight})},
};

kv::Label& AddFigure(kv::Element& panel, const char* name) {
    auto& label = style::AddLabel(panel, name, style::kBodySize);
    label.SetAlign(kv::Label::Align::Left);
    return label;
}
}  // namespace

void BuildStatsScreen(kv::Element& root, InputManager& input) {
    auto& panel = style::AddScreenPanel(root, "StatsPanel", false);
    panel.AddComponent<FadeMode>().gameStates = {GameManager::GameState::Stats};
    auto& manager = panel.AddComponent<StatsManager>();
    manager.lifetimeAccuracyText = &AddFigure(panel, "LifetimeAccuracy");
    manager.averageResponseTime = &AddFigure(panel, "LifetimeResponseTime");
    manager.currentSessionAccuracyText = &AddFigure(panel, "SessionAccuracy");
    manager.currentSessionAverageResponseTimeText = &AddFigure(panel, "SessionResponseTime");
    panel.AddChild<kv::Element>("Results");
    auto& reset = style::AddTextButton(panel, "ResetButton", style::kSurface, "STATS.RESET");
    reset.onClick.AddListener([&input] { input.StatsResetButtonPressed(); });
    place::Apply(panel, kStatsLayout);
}
