// The daily trend of a few answers: days counted back from today, empty spans, a lone answer, local days.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/AnswerRecord.h"
#include "host/storage/MemoryAnswerHistory.h"
#include "screens/DailyTrend.h"

namespace {

// Fills an in-memory history around one fixed moment, 15:00 UTC on day 20,000, and compares the
// tallies of `DailyTrend::Of` with values worked by hand. The function that finds a day's start is
// passed in, so the table runs on UTC days, while the last test checks `LocalDayStart` under a
// time zone it sets itself.
constexpr int64_t kHour = 3'600'000;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kToday = 20'000;  // a calendar day, as days since 1970
constexpr int64_t kNow = kToday * kDay + 15 * kHour;

// Days in UTC, so that the table does not depend on this machine's time zone.
int64_t UtcDayStart(int64_t ms) { return ms / kDay * kDay; }

kv::AnswerRecord Answer(int64_t atMs, bool correct, int responseMs, const char* answered = "C") {
    return {atMs, 1, "accuracy", "C", 4, "Piano", answered, correct, responseMs};
}

using Day = DailyTrend::Day;

TEST(DailyTrendTest, TalliesEachDayWithAnswersOldestFirst) {
    struct Case {
        const char* name;
        std::vector<kv::AnswerRecord> rows;
        std::vector<Day> days;
    };
    // A day is written as days ago, answers, share correct and median seconds: 600, 800 and 2000
    // ms give 0.8, not their mean of 1.13, and 900 with 1500 gives 1.2. Day 29 still counts from
    // its first millisecond; day 30 and tomorrow do not.
    const Case cases[] = {
        {"three days",
         {Answer(kNow - 2 * kDay, true, 900), Answer(kNow - 2 * kDay + kHour, false, 1500),
          Answer(kNow - kDay, true, 600), Answer(kNow - kDay, true, 800), Answer(kNow - kDay, false, 2000),
          Answer(kToday * kDay, true, 500)},
         {{2, 2, 0.5f, 1.2f}, {1, 3, 2.0f / 3.0f, 0.8f}, {0, 1, 1.0f, 0.5f}}},
        {"nothing in the last 30 days", {Answer(kNow - 30 * kDay, true, 700), Answer(kNow + kDay, true, 700)}, {}},
        {"one answer on the first day shown", {Answer((kToday - 29) * kDay, false, 1234)}, {{29, 1, 0.0f, 1.234f}}},
        {"taps name no pitch", {Answer(kNow, true, 300, "tap")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kv::MemoryAnswerHistory history;
        for (const auto& row : c.rows) history.Append(row);
        EXPECT_EQ(DailyTrend::Of(history, kNow, UtcDayStart).days, c.days);
    }
}

TEST(DailyTrendTest, LocalDaysFollowTheTimeZone) {
    const char* was = std::getenv("TZ");
    // Copied before `setenv`, which may invalidate the pointer from `getenv`; afterwards `was`
    // serves only as a null check.
    const std::string saved = was ? was : "";
    setenv("TZ", "Asia/Tokyo", 1);  // UTC+9 all year
    tzset();
    // Tokyo's midnight is 15:00 UTC, so 14:00 UTC still belongs to the day begun at 15:00 the day
    // before.
    EXPECT_EQ(DailyTrend::LocalDayStart(kToday * kDay + 14 * kHour), kToday * kDay - 9 * kHour) << "23:00 in Tokyo";
    EXPECT_EQ(DailyTrend::LocalDayStart(kToday * kDay + 16 * kHour), kToday * kDay + 15 * kHour)
        << "01:00 the next day in Tokyo";
    if (was)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
