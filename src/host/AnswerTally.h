// Adds answers up into an AnswerSummary: one by one, or already grouped (as a database gives them).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "host/AnswerQuery.h"
#include "host/AnswerRecord.h"
#include "host/AnswerSummary.h"

namespace kv {

// Keeps each asked pitch's answer times as counts per millisecond, so that tallies of parts of a
// history add up to the exact medians of the whole. Answers that name no pitch are left out.
class AnswerTally {
public:
    static constexpr int kPitches = AnswerSummary::kPitches;

    void Add(const AnswerRecord& r);
    void Add(std::string_view asked, std::string_view answered, bool correct, int32_t responseMs);
    // `count` answers of the asked pitch named as `answered`, `right` of them right.
    void AddPair(std::string_view asked, std::string_view answered, int64_t count, int64_t right);
    // `count` answers of the asked pitch, each `responseMs` after the start of its note.
    void AddTimes(std::string_view asked, int32_t responseMs, int64_t count);
    AnswerSummary Summary() const;

    // The summary of the records the query takes in, `session` being this run's.
    static AnswerSummary Of(const std::vector<AnswerRecord>& records, const AnswerQuery& query, int64_t session);

private:
    using Times = std::map<int32_t, int64_t>;
    static double MedianMs(const std::vector<const Times*>& times, int64_t count);

    std::array<std::array<int64_t, kPitches>, kPitches> answers_{};
    std::array<std::array<int64_t, kPitches>, kPitches> right_{};
    std::array<Times, kPitches> times_;
};

}  // namespace kv
