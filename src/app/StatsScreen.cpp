// The statistics screen: the training figures, the last speed run per note, the last test, reset and share.
#include "app/StatsScreen.h"

#include "app/Placement.h"
#include "app/ResultsGraph.h"
#include "app/SceneStyle.h"
#include "app/ShareButtonView.h"
#include "core/GameEvents.h"
#include "core/InputManager.h"
#include "modes/TestResultsGraph.h"
#include "music/NoteNames.h"
#include "screens/PitchesMasteredText.h"
#include "screens/StatsManager.h"

namespace {
constexpr float kFigureHeight = 40;    // height of one figure's line, in points
constexpr float kButtonHeight = 56;    // height of the buttons at the foot, in points
constexpr float kFootOffset = -20;     // the foot's buttons' bottom, from the canvas's bottom, in points
constexpr float kRunRowHeight = 20;    // one line of the speed runs' table, in points
constexpr float kRunHeadWidth = 100;   // the column that names the table's lines, in points
constexpr float kRunColumnWidth = 36;  // one target note's column, in points
constexpr kv::Point kRunsSize{kRunHeadWidth + 7 * kRunColumnWidth, 4 * kRunRowHeight};
constexpr float kNarrowButtonWidth = 120;   // width of the reset button at the foot, in points
constexpr float kInsightButtonWidth = 144;  // width of the insight button beside it, in points

// Where each element sits, below "StatsPanel"; the header covers the top 144 points. The speed
// runs' table lies below the figures; the results of the last test fill "Results" with their total
// below; the share button takes the foot's right half, beside the reset.
constexpr place::Placement kStatsLayout[] = {
    {"LifetimeAccuracy", place::TopRow(146, kFigureHeight, 24)},
    {"LifetimeResponseTime", place::TopRow(186, kFigureHeight, 24)},
    {"SessionAccuracy", place::TopRow(226, kFigureHeight, 24)},
    {"SessionResponseTime", place::TopRow(266, kFigureHeight, 24)},
    {"PitchesMastered", place::TopRow(306, 22, 24)},
    {"SpeedRuns", place::Box(place::kTopCentre, {0, 332}, kRunsSize)},
    {"ResultsTest", place::TopRow(414, 22, 24)},
    {"Results", place::Box(place::kTopCentre, {0, 436}, kResultsGraphSize)},
    {"ResultsTotal", place::TopRow(702, 22, 24)},
    {"ResetButton", place::Box(place::kBottomCentre, {-108, kFootOffset}, {kNarrowButtonWidth, kButtonHeight})},
    {"InsightButton", place::Box(place::kBottomCentre, {28, kFootOffset}, {kInsightButtonWidth, kButtonHeight})},
    {"ShareButton", place::Box(place::kBottomCentre, {140, kFootOffset}, {kShareButtonDiameter, kShareButtonDiameter})},
};

// The lines of a column of the speed runs' table, top down.
constexpr const char* kRunLines[] = {"Name", "Caught", "WrongTaps", "DPrime"};
constexpr const char* kRunHeadKeys[] = {"STATS.SPEED_RUNS", "STATS.SPEED_RUNS.CAUGHT", "STATS.SPEED_RUNS.WRONG_TAPS",
                                        "STATS.SPEED_RUNS.D_PRIME"};

kv::Label& AddFigure(kv::Element& panel, const char* name) {
    auto& label = style::AddLabel(panel, name, style::kBodySize);
    label.SetAlign(kv::Label::Align::Left);
    return label;
}

// One column of the table, `x` points from its left.
kv::Element& AddRunColumn(kv::Element& table, const std::string& name, float x, float width) {
    auto& column = table.AddChild<kv::Element>(name);
    column.SetLayout(place::Box(place::kTopLeft, {x, 0}, {width, kRunsSize.y}));
    return column;
}

kv::Label& PlaceRunLine(kv::Label& line, size_t index) {
    line.SetLayout(place::TopRow(static_cast<float>(index) * kRunRowHeight, kRunRowHeight));
    return line;
}

// Speed training's latest run per target: what was caught of the targets, the wrong taps and d′;
// the first line names the notes, in bold.
void AddSpeedRuns(kv::Element& panel, StatsManager& manager) {
    auto& table = panel.AddChild<kv::Element>("SpeedRuns");
    auto& heads = AddRunColumn(table, "Heads", 0, kRunHeadWidth);
    for (size_t i = 0; i < std::size(kRunLines); ++i) {
        auto& head = style::AddLocalizedLabel(heads, kRunLines[i], kRunHeadKeys[i], style::kSmallSize, i == 0);
        head.SetAlign(kv::Label::Align::Left);
        head.SetColor(style::kSoftText);
        PlaceRunLine(head, i);
    }
    float x = kRunHeadWidth;
    for (const auto& note : NaturalNames()) {
        auto& column = AddRunColumn(table, note, x, kRunColumnWidth);
        std::vector<kv::Label*> lines;
        for (size_t i = 0; i < std::size(kRunLines); ++i)
            lines.push_back(&PlaceRunLine(style::AddLabel(column, kRunLines[i], style::kSmallSize, i == 0), i));
        lines[0]->SetText(note);
        manager.speedRunCaught.push_back(lines[1]);
        manager.speedRunWrongTaps.push_back(lines[2]);
        manager.speedRunDPrime.push_back(lines[3]);
        x += kRunColumnWidth;
    }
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
    auto& mastered = style::AddLabel(panel, "PitchesMastered", style::kSmallSize, true);
    mastered.AddComponent<PitchesMasteredText>().myState = GameManager::GameState::Stats;
    AddSpeedRuns(panel, manager);
    BuildResultsGraph(panel, "Results", GameManager::GameState::Stats).testText =
        &style::AddLabel(panel, "ResultsTest", style::kSmallSize, true);
    // Its question, over the header too, is an overlay of its own.
    style::AddTextButton(panel, "ResetButton", style::kSurface, "STATS.RESET");
    auto& insight = style::AddTextButton(panel, "InsightButton", style::kSurface, "STATS.INSIGHT");
    insight.onClick.AddListener([] { GameEvents::insightButtonPressed.Invoke(); });
    AddShareButton(panel);
    place::Apply(panel, kStatsLayout);
}
