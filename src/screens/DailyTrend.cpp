// The player's last 30 days of practice, day by day.
#include "screens/DailyTrend.h"

#include <array>

#include "core/CalendarDay.h"
#include "screens/AnswerInsight.h"

namespace {
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr int64_t kZoneSlackDays = 2;  // more than any time zone's offset from UTC
}  // namespace

DailyTrend DailyTrend::Of(const std::vector<kv::AnswerRecord>& rows, int64_t nowMs, const DayOf& dayOf) {
    struct Tally {
        int right = 0;
        std::vector<int32_t> times;
    };
    std::array<Tally, kDays> tallies;
    const int64_t today = dayOf(nowMs);
    for (const auto& row : rows) {
        if (AnswerInsight::PitchIndex(row.askedPitch) < 0 || AnswerInsight::PitchIndex(row.answered) < 0) continue;
        const int64_t offset = today - dayOf(row.atMs);
        if (offset < 0 || offset >= kDays) continue;
        auto& tally = tallies[static_cast<size_t>(offset)];
        if (row.correct) ++tally.right;
        tally.times.push_back(row.responseMs);
    }
    DailyTrend trend;
    for (int offset = kDays - 1; offset >= 0; --offset) {
        auto& tally = tallies[static_cast<size_t>(offset)];
        if (tally.times.empty()) continue;
        const int answers = static_cast<int>(tally.times.size());
        trend.days.push_back({offset, answers, static_cast<float>(tally.right) / static_cast<float>(answers),
                              AnswerInsight::MedianSeconds(tally.times)});
    }
    return trend;
}

int64_t DailyTrend::LocalDay(int64_t ms) { return CalendarDay::Local(ms); }

int64_t DailyTrend::ReadStart(int64_t nowMs) { return nowMs - (kDays + kZoneSlackDays) * kDayMs; }
