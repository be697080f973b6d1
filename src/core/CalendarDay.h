// The player's own calendar day of a moment.
#pragma once

#include <cstdint>

class CalendarDay {
public:
    CalendarDay() = delete;

    // The local date of `ms` (milliseconds since 1970, UTC) as days since 1970-01-01.
    static int64_t Local(int64_t ms);
    // Now, in milliseconds since 1970 (UTC).
    static int64_t NowMs();
};
