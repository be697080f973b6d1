// The player's own calendar day of a moment.
#include "core/CalendarDay.h"

#include <chrono>
#include <ctime>

int64_t CalendarDay::Local(int64_t ms) {
    using namespace std::chrono;
    // Whole seconds are enough to find a date, so the milliseconds are dropped.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, hence the two offsets.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    // Counts the local date as if it were UTC, so 1970-01-02 gives 1 and neighbouring dates differ
    // by exactly one.
    return sys_days{date}.time_since_epoch().count();
}

int64_t CalendarDay::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
