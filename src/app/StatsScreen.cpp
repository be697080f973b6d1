// The statistics screen: the four training figures, the results of the last test with its level, the reset and share buttons.
#include "app/StatsScreen.h"

#include "app/Placement.h"
#include "app/ResultsGraph.h"
#include "app/SceneStyle.h"
#include "app/ShareButtonView.h"
#include "core/GameEvents.h"
#include "core/InputManager.h"
#include "modes/TestResultsGraph.h"
#include "screens/StatsManager.h"

namespace {
constexpr float kFigureHeight = 56;  // height of one figure's line, room for two lines of text, in points
constexpr float kButtonHeight = 56;  // height of the buttons at the foot, in points
constexpr float kNarrowButtonWidth = 120;   // width of the reset button at the foot, in points
constexpr float kInsightButtonWidth = 144;  // width of the insight button beside it, in points

// Where each element sits, below "StatsPanel"; the header covers the top 144 points. The results
// of the last test fill "Results" with their total below; the share button takes the foot's right
// half, beside the reset.
constexpr place::Placement kStatsLayout[] = {
    {"LifetimeAccuracy", place::TopRow(150, kFigureHeight, 32)},
    {"LifetimeResponseTime", place::TopRow(206, kFigureHeight, 32)},
    {"SessionAccuracy", place::TopRow(262, kFigureHeight, 32)},
    {"SessionResponseTime", place::TopRow(318, kFigureHeight, 32)},
    {"ResultsTest", place::TopRow(380, 24, 24)},
    {"Results", place::Box(place::kTopCentre, {0, 406}, kResultsGraphSize)},
    {"ResultsTotal", place::TopRow(672, 26, 24)},
    {"ResetButton", place::Box(place::kBottomCentre, {-108, -40}, {kNarrowButtonWidth, kButtonHeight})},
    {"InsightButton", place::Box(place::kBottomCentre, {28, -40}, {kInsightButtonWidth, kButtonHeight})},
    {"ShareButton", place::Box(place::kBottomCentre, {140, -40}, {kShareButtonDiameter, kShareButtonDiameter})},
};

kv::Label& AddFigure(kv::Element& panel, const char* name) {
    auto& label = style::AddLabel(panel, name, style::kBodySize);
    label.SetAlign(kv::Label::Align::Left);
    return label;
}
}  // namespace

void BuildStatsScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = style::AddScreenPanel(parts.root, screen.panel, false);
    style::ShowIn(panel, screen.states);
    auto& manager = panel.AddComponent<StatsManager>();
    manager.lifetimeAccuracyText = &AddFigure(panel, "LifetimeAccuracy");
    manager.averageResponseTime = &AddFigure(panel, "LifetimeResponseTime");
    manager.currentSessionAccuracyText = &AddFigure(panel, "SessionAccuracy");
    manager.currentSessionAverageResponseTimeText = &AddFigure(panel, "SessionResponseTime");
    BuildResultsGraph(panel, "Results", GameManager::GameState::Stats).testText =
        &style::AddLabel(panel, "ResultsTest", style::kSmallSize, true);
    // Its question, over the header too, is an overlay of its own.
    style::AddTextButton(panel, "ResetButton", style::kSurface, "STATS.RESET");
    auto& insight = style::AddTextButton(panel, "InsightButton", style::kSurface, "STATS.INSIGHT");
    insight.onClick.AddListener([] { GameEvents::insightButtonPressed.Invoke(); });
    AddShareButton(panel);
    place::Apply(panel, kStatsLayout);
}
