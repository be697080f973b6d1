// The insight overlay's chart of the pitch checks over time, at the foot of its trend page.
#include "app/InsightChecksChart.h"

#include <string>
#include <tuple>

#include "app/InsightStyle.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "modes/PitchCheck.h"
#include "screens/CheckChart.h"

namespace {
constexpr int kBars = 12;                       // the latest finished checks shown
constexpr float kBarInset = 4;                  // space at each side of a bar within its slot, in points
constexpr kv::Color kGuessLine{1, 1, 1, 0.4f};  // the share guessing gives
constexpr kv::Color kGuide{1, 1, 1, 0.14f};     // the chart's top and bottom, faint white

// Bars has the same left edge of 64 and width of 312 points as the trend page's two charts, so the
// three line up only while those numbers agree.
constexpr place::Placement kChecksLayout[] = {
    {"Summary", place::TopRow(0, 18, 16)},
    {"Bars", place::Box(place::kTopLeft, {64, 22}, {312, 30})},
};
}  // namespace

void BuildInsightChecksChart(kv::Element& trendPage) {
    auto& checks = trendPage.AddChild<kv::Element>("Checks");
    checks.SetLayout(place::TopRow(742, 54));
    auto& chart = checks.AddComponent<CheckChart>();
    chart.trialsPerCheck = PitchCheck::kTrials;
    auto& summary = style::AddLabel(checks, "Summary", insight::kNameSize, true);
    summary.SetAlign(kv::Label::Align::Left);
    summary.SetColor(style::kSoftText);
    chart.summary = &summary;
    auto& bars = checks.AddChild<kv::Element>("Bars");
    for (int i = 0; i < kBars; ++i) {
        auto& bar = style::AddSurface(bars, "Check" + std::to_string(i), insight::kAccuracyFill, 2);
        // The cast keeps the division fractional; whole numbers would give 0 for every left edge.
        // Bar 3 spans 0.25 to 0.333 of the width, a slot of 26 points that leaves 18 for the bar
        // after both insets.
        const float from = static_cast<float>(i) / kBars, to = static_cast<float>(i + 1) / kBars;
        bar.SetLayout({{from, 0}, {to, 1}, {kBarInset, 0}, {-kBarInset, 0}});
        bar.SetFillMethod(kv::Image::FillMethod::Vertical);
        bar.SetFillAmount(0);
        bar.SetActive(false);
        // Bars go in from left to right, so an index in the list is a slot on screen.
        chart.bars.push_back(&bar);
    }
    style::AddSurface(bars, "GuideTop", kGuide, 0).SetLayout(place::TopRow(0, 1));
    style::AddSurface(bars, "GuideBottom", kGuide, 0).SetLayout(place::BottomRow(0, 1));
    for (const auto& [name, text, anchor] : {std::tuple{"Top", "100%", kv::Point{0, 0}}, {"Bottom", "0%", {0, 1}}}) {
        auto& figure = style::AddLabel(bars, name, insight::kNameSize);
        figure.SetColor(style::kSoftText);
        figure.SetAlign(kv::Label::Align::Right);
        figure.SetText(text);
        // The upper figure is raised by half its height to centre on the top guide; the lower one
        // ends on the bottom guide instead, which keeps it within the 54-point row.
        figure.SetLayout(place::Box(anchor, {-56, anchor.y > 0 ? 0.0f : -8.0f}, {50, 16}));
    }
    auto& guess = style::AddSurface(bars, "Guessing", kGuessLine, 0);
    const float chance = static_cast<float>(PitchCheckScore::kChance);
    // Heights count from the top, so the share is taken from 1: a chance of 0.25 would put this
    // one-point line at 0.75 of the way down.
    guess.SetLayout({{0, 1 - chance}, {1, 1 - chance}, {0, 0}, {0, 1}});
    place::Apply(checks, kChecksLayout);
}
