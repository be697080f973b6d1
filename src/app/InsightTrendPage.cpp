// The insight overlay's trend page: a bar per day for the share named right, a line for the median time.
#include "app/InsightTrendPage.h"

#include <string>

#include "app/InsightStyle.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "host/runtime/Polyline.h"

namespace {
constexpr float kChartLeft = 64;                // left edge of both charts, room for the axis figures, in points
constexpr float kChartWidth = 312;              // width of both charts, in points
constexpr float kChartHeight = 232;             // height of each chart, in points
constexpr float kBarInset = 1.6f;               // space at each side of a day's bar within its slot, in points
constexpr float kLineWidth = 3;                 // thickness of the median time's line, in points
constexpr kv::Color kGridLine{1, 1, 1, 0.14f};  // the charts' horizontal guides, faint white

// The fixed elements, below "InsightPanel/Trend".
constexpr place::Placement kTrendLayout[] = {
    {"Heading", place::TopRow(88, 24, 24)},
    {"Empty", place::TopRow(300, 120, 48)},
    {"Charts", place::Fill()},
    {"Charts/AccuracyHeading", place::TopRow(128, 20, 16)},
    {"Charts/Accuracy", place::Box(place::kTopLeft, {kChartLeft, 156}, {kChartWidth, kChartHeight})},
    {"Charts/TimeHeading", place::TopRow(436, 20, 16)},
    {"Charts/Time", place::Box(place::kTopLeft, {kChartLeft, 464}, {kChartWidth, kChartHeight})},
};

// Inside either chart: the guides at its top, middle and bottom, their figures at the left, and the
// first and last day below it.
constexpr place::Placement kChartLayout[] = {
    {"GuideTop", place::TopRow(0, 1)},
    {"GuideMiddle", {{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 1}}},
    {"GuideBottom", place::BottomRow(0, 1)},
    {"Top", place::Box(place::kTopLeft, {-56, -8}, {50, 16})},
    {"Middle", place::Box(place::kMiddleLeft, {-56, 0}, {50, 16})},
    {"Bottom", place::Box({0, 1}, {-56, 8}, {50, 16})},
    {"Start", place::Box({0, 1}, {0, 24}, {150, 18})},
    {"End", place::Box({1, 1}, {0, 24}, {150, 18})},
};

kv::Label& AddText(kv::Element& parent, const std::string& name, const char* key, kv::Label::Align align) {
    auto& label = style::AddLocalizedLabel(parent, name, key, insight::kNameSize);
    label.SetColor(style::kSoftText);
    label.SetAlign(align);
    return label;
}

kv::Label& AddFigure(kv::Element& chart, const std::string& name, const std::string& text) {
    auto& label = style::AddLabel(chart, name, insight::kNameSize);
    label.SetColor(style::kSoftText);
    label.SetAlign(kv::Label::Align::Right);
    label.SetText(text);
    return label;
}

// A chart's box with its guides and the names of its first and last day; its figures follow.
kv::Element& AddChart(kv::Element& parent, const char* name) {
    auto& chart = parent.AddChild<kv::Element>(name);
    for (const char* guide : {"GuideTop", "GuideMiddle", "GuideBottom"}) style::AddSurface(chart, guide, kGridLine, 0);
    AddText(chart, "Start", "INSIGHT.TREND.START", kv::Label::Align::Left);
    AddText(chart, "End", "INSIGHT.TREND.END", kv::Label::Align::Right);
    return chart;
}

void AddHeading(kv::Element& parent, const char* name, const char* key, const kv::Color& color) {
    auto& heading = style::AddLocalizedLabel(parent, name, key, style::kSmallSize, true);
    heading.SetColor(color);
    heading.SetAlign(kv::Label::Align::Left);
}

void AddAccuracyChart(kv::Element& charts, TrendView& view) {
    AddHeading(charts, "AccuracyHeading", "INSIGHT.TREND.RIGHT", insight::kAccuracyFill);
    auto& chart = AddChart(charts, "Accuracy");
    AddFigure(chart, "Top", "100%");
    AddFigure(chart, "Middle", "50%");
    AddFigure(chart, "Bottom", "0%");
    place::Apply(chart, kChartLayout);
    for (int i = 0; i < DailyTrend::kDays; ++i) {
        auto& bar = style::AddSurface(chart, "Day" + std::to_string(i), insight::kAccuracyFill, 2);
        const float from = static_cast<float>(i) / DailyTrend::kDays,
                    to = static_cast<float>(i + 1) / DailyTrend::kDays;
        bar.SetLayout({{from, 0}, {to, 1}, {kBarInset, 0}, {-kBarInset, 0}});
        bar.SetFillMethod(kv::Image::FillMethod::Vertical);
        bar.SetFillAmount(0);
        view.accuracyBars[static_cast<size_t>(i)] = &bar;
    }
}

void AddTimeChart(kv::Element& charts, TrendView& view) {
    AddHeading(charts, "TimeHeading", "INSIGHT.TREND.TIME", insight::kTimeFill);
    auto& chart = AddChart(charts, "Time");
    view.timeTop = &AddFigure(chart, "Top", "");
    view.timeMiddle = &AddFigure(chart, "Middle", "");
    AddFigure(chart, "Bottom", "0 s");
    place::Apply(chart, kChartLayout);
    auto& line = chart.AddChild<kv::Polyline>("Line");
    line.SetColor(insight::kTimeFill);
    line.SetWidth(kLineWidth);
    view.timeLine = &line;
}
}  // namespace

void BuildInsightTrendPage(kv::Element& panel, InsightManager& manager) {
    auto& page = panel.AddChild<kv::Element>("Trend");
    page.SetActive(false);
    AddText(page, "Heading", "INSIGHT.TREND.HEADING", kv::Label::Align::Center).SetFontSize(style::kSmallSize);
    auto& empty = style::AddLocalizedLabel(page, "Empty", "INSIGHT.TREND.EMPTY", style::kSmallSize);
    auto& charts = page.AddChild<kv::Element>("Charts");
    AddAccuracyChart(charts, manager.trend);
    AddTimeChart(charts, manager.trend);
    place::Apply(page, kTrendLayout);
    manager.trendPage = &page;
    manager.trend.charts = &charts;
    manager.trend.empty = &empty;
}
