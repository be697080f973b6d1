// The player's last 30 days of practice, day by day.
#include "screens/DailyTrend.h"

#include <ctime>

namespace {
// Past the end of any day from its start (days last 23 to 25 hours), and short of the next's end.
constexpr int64_t kDayAndAHalfMs = 36LL * 60 * 60 * 1000;
}  // namespace

DailyTrend DailyTrend::Of(kv::AnswerHistory& history, int64_t nowMs, const DayStart& dayStart) {
    DailyTrend trend;
    kv::AnswerQuery query;
    query.sinceMs = dayStart(nowMs);
    query.untilMs = dayStart(query.sinceMs + kDayAndAHalfMs);
    std::vector<Day> newestFirst;
    for (int offset = 0; offset < kDays; ++offset) {
        const kv::AnswerSummary::Figures all = history.Summarize(query).all;
        if (all.answers > 0)
            newestFirst.push_back(
                {offset, all.answers, static_cast<float>(all.Accuracy()), static_cast<float>(all.medianMs / 1000)});
        query.untilMs = query.sinceMs;
        query.sinceMs = dayStart(query.sinceMs - 1);
    }
    trend.days.assign(newestFirst.rbegin(), newestFirst.rend());
    return trend;
}

int64_t DailyTrend::LocalDayStart(int64_t ms) {
    // Whole seconds rounded down, also before 1970.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // midnight may lie on the other side of a change of summer time
    return static_cast<int64_t>(std::mktime(&local)) * 1000;
}
