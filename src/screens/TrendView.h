// The trend page of the insight overlay: a bar per day for the share named right, a line for the median time.
#pragma once

#include <array>

#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/runtime/Polyline.h"
#include "screens/DailyTrend.h"

struct TrendView {
    // Set in the scene: one bar per day, oldest first (each filled from the bottom); the line of
    // median times across the same days; the time axis's top and middle figures; the note shown
    // instead of the charts when there are no answers.
    std::array<kv::Image*, DailyTrend::kDays> accuracyBars{};
    kv::Polyline* timeLine = nullptr;
    kv::Label* timeTop = nullptr;
    kv::Label* timeMiddle = nullptr;
    kv::Element* charts = nullptr;
    kv::Label* empty = nullptr;

    void Show(const DailyTrend& trend);
    // The top of the time axis for the slowest median: whole seconds, at least one.
    static float TimeScale(const DailyTrend& trend);
};
