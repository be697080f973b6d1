// The player's last 30 days of practice, day by day: how many answers named the pitch right, and how fast.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/AnswerRecord.h"

// Like the insight grid, only answers that name a pitch count. Days are calendar days of the player's
// own time zone, numbered from 1970-01-01.
struct DailyTrend {
    static constexpr int kDays = 30;

    struct Day {
        int offset = 0;           // days before today: 0 today, kDays - 1 the first day shown
        int answers = 0;          // answers that day
        float accuracy = 0;       // the share named right, 0 to 1
        float medianSeconds = 0;  // median time from the start of the note to the answer

        bool operator==(const Day&) const = default;
    };
    // Maps a time in milliseconds since 1970 (UTC) to its calendar day.
    using DayOf = std::function<int64_t(int64_t)>;

    // The days with answers among the kDays up to the day of `nowMs`, oldest first.
    std::vector<Day> days;

    static DailyTrend Of(const std::vector<kv::AnswerRecord>& rows, int64_t nowMs, const DayOf& dayOf = LocalDay);
    // The calendar day of a time in the local time zone of this machine.
    static int64_t LocalDay(int64_t ms);
    // The earliest time whose rows the trend may need, a little before its first day begins.
    static int64_t ReadStart(int64_t nowMs);
};
