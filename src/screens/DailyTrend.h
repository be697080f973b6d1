// The player's last 30 days of practice, day by day: how many answers named the pitch right, and how fast.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/AnswerHistory.h"

// Like the insight grid, only answers that name a pitch count. Days are calendar days of the player's
// own time zone.
struct DailyTrend {
    static constexpr int kDays = 30;

    struct Day {
        int offset = 0;           // days before today: 0 today, kDays - 1 the first day shown
        int answers = 0;          // answers that day
        float accuracy = 0;       // the share named right, 0 to 1
        float medianSeconds = 0;  // median time from the start of the note to the answer

        bool operator==(const Day&) const = default;
    };
    // The first millisecond (since 1970, UTC) of the calendar day that holds a time.
    using DayStart = std::function<int64_t(int64_t)>;

    // The days with answers among the kDays up to the day of `nowMs`, oldest first.
    std::vector<Day> days;

    // Each day summarized by the history on its own.
    static DailyTrend Of(kv::AnswerHistory& history, int64_t nowMs, const DayStart& dayStart = LocalDayStart);
    // The start of a time's calendar day in the local time zone of this machine.
    static int64_t LocalDayStart(int64_t ms);
};
