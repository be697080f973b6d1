// The trend page of the insight overlay.
#include "screens/TrendView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/text/NumberFormat.h"

namespace {
// The horizontal centre of a day's slot, as a share of the chart's width, oldest day at the left.
float SlotCentre(int offset) {
    return (static_cast<float>(DailyTrend::kDays - 1 - offset) + 0.5f) / static_cast<float>(DailyTrend::kDays);
}

std::string Seconds(float seconds) { return kv::NumberFormat::Format(seconds, "0.#") + " s"; }
}  // namespace

void TrendView::Show(const DailyTrend& trend) {
    for (auto* bar : accuracyBars) bar->SetFillAmount(0);
    const float scale = TimeScale(trend);
    std::vector<kv::Point> points;
    for (const auto& day : trend.days) {
        accuracyBars[static_cast<size_t>(DailyTrend::kDays - 1 - day.offset)]->SetFillAmount(day.accuracy);
        points.push_back({SlotCentre(day.offset), 1 - std::min(day.medianSeconds / scale, 1.0f)});
    }
    timeLine->SetPoints(std::move(points));
    timeTop->SetText(Seconds(scale));
    timeMiddle->SetText(Seconds(scale / 2));
    charts->SetActive(!trend.days.empty());
    empty->SetActive(trend.days.empty());
}

float TrendView::TimeScale(const DailyTrend& trend) {
    float slowest = 0;
    for (const auto& day : trend.days) slowest = std::max(slowest, day.medianSeconds);
    return std::max(1.0f, std::ceil(slowest));
}
