// The per-note results graph of the latest test, built for any screen that shows it.
#include "app/ResultsGraph.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "modes/TestResultsGraph.h"
#include "music/NoteNames.h"

namespace {
constexpr float kRowHeight = 22;   // one pitch name's row, in points
constexpr float kBarHeight = 12;   // the bar's thickness, in points; its ends are round
constexpr float kNameWidth = 40;   // the pitch name at the row's left, in points
constexpr float kShareWidth = 52;  // the percentage at the row's right, in points

// Bars from red (nothing right) through amber (half) to green (all right).
const kv::Gradient kShareGradient{{{kv::Color::FromBytes(230, 70, 60), 0},
                                   {kv::Color::FromBytes(245, 180, 40), 0.5f},
                                   {kv::Color::FromBytes(70, 200, 110), 1}},
                                  {{1, 0}, {1, 1}}};

// Inside one row, below its pitch-name label.
constexpr place::Placement kRowLayout[] = {
    {"Bar",
     place::Box(place::kMiddleLeft, {kNameWidth, 0}, {kResultsGraphSize.x - kNameWidth - kShareWidth, kBarHeight})},
    {"Bar/Fill", place::Fill()},
    {"Bar/Share",
     place::Box(place::kMiddleLeft, {kResultsGraphSize.x - kNameWidth - kShareWidth, 0}, {kShareWidth, kRowHeight})},
};

void AddRow(kv::Element& graph, const std::string& pitch, int index) {
    auto& row = style::AddLabel(graph, pitch, style::kSmallSize, true);
    row.SetText(pitch);
    row.SetAlign(kv::Label::Align::Left);
    auto& track = row.AddChild<kv::Image>("Bar");
    track.SetColor(style::kSurfaceFaint);
    track.SetCornerRadius(kBarHeight / 2);
    auto& fill = track.AddChild<kv::Image>("Fill");
    fill.SetCornerRadius(kBarHeight / 2);
    fill.SetFillMethod(kv::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    auto& share = style::AddLabel(track, "Share", style::kSmallSize);
    share.SetAlign(kv::Label::Align::Right);
    place::Apply(row, kRowLayout);
    row.SetLayout(place::TopRow(static_cast<float>(index) * kRowHeight, kRowHeight));
}
}  // namespace

TestResultsGraph& BuildResultsGraph(kv::Element& parent, const std::string& name, GameManager::GameState myState) {
    auto& graph = parent.AddChild<kv::Element>(name);
    int index = 0;
    for (const auto& pitch : NoteNames()) AddRow(graph, pitch, index++);
    auto& total = style::AddLabel(parent, name + "Total", style::kSmallSize);

    auto& results = graph.AddComponent<TestResultsGraph>();
    results.graph = &graph;
    results.totalAccuracyText = &total;
    results.myState = myState;
    results.percentageBarGradient = kShareGradient;
    return results;
}
