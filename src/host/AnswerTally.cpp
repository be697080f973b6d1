// Answers added up into a summary.
#include "host/AnswerTally.h"

#include "host/PitchClass.h"

namespace kv {

void AnswerTally::Add(const AnswerRecord& r) { Add(r.askedPitch, r.answered, r.correct, r.responseMs); }

void AnswerTally::Add(std::string_view asked, std::string_view answered, bool correct, int32_t responseMs) {
    const int from = PitchClassOf(asked);
    const int to = PitchClassOf(answered);
    // Both names are checked before any counter changes, so a skipped answer adds neither a pair
    // nor a time.
    if (from < 0 || to < 0) return;
    ++answers_[from][to];
    if (correct) ++right_[from][to];
    ++times_[from][responseMs];
}

// Grouped input needs AddTimes for the same answers: Summary takes the count from the pairs but
// the median from the times, and the middle places are right only if both cover the same answers.
void AnswerTally::AddPair(std::string_view asked, std::string_view answered, int64_t count, int64_t right) {
    const int from = PitchClassOf(asked);
    const int to = PitchClassOf(answered);
    if (from < 0 || to < 0) return;
    answers_[from][to] += count;
    right_[from][to] += right;
}

// The answered name is not seen here, so the caller must leave out answers whose answered name is
// no pitch, as AddPair does.
void AnswerTally::AddTimes(std::string_view asked, int32_t responseMs, int64_t count) {
    if (const int from = PitchClassOf(asked); from >= 0) times_[from][responseMs] += count;
}

AnswerSummary AnswerTally::Summary() const {
    AnswerSummary summary;
    std::vector<const Times*> every;
    for (int asked = 0; asked < kPitches; ++asked) {
        auto& figures = summary.pitches[asked];
        for (int answered = 0; answered < kPitches; ++answered) {
            const auto count = answers_[asked][answered];
            summary.confusion[asked][answered] = static_cast<int>(count);
            figures.answers += static_cast<int>(count);
            figures.right += static_cast<int>(right_[asked][answered]);
            // Weighted by the pair's count: three answers two semitones off add 6.
            figures.errorSum += count * CircleDistance(asked, answered);
        }
        figures.medianMs = MedianMs({&times_[asked]}, figures.answers);
        every.push_back(&times_[asked]);
        summary.all.answers += figures.answers;
        summary.all.right += figures.right;
        summary.all.errorSum += figures.errorSum;
    }
    // The overall median comes from all the times merged, since it can't be derived from the
    // twelve medians.
    summary.all.medianMs = MedianMs(every, summary.all.answers);
    return summary;
}

double AnswerTally::MedianMs(const std::vector<const Times*>& times, int64_t count) {
    if (count <= 0) return 0;
    Times merged;
    for (const Times* part : times)
        for (const auto& [ms, n] : *part) merged[ms] += n;
    // The values at the two middle places (the same place for an odd count), counted from 0.
    const int64_t low = (count - 1) / 2;
    const int64_t high = count / 2;
    double sum = 0;
    int64_t seen = 0;
    // The map runs in ascending milliseconds, and each entry fills places seen to seen + n - 1.
    // With 300 twice and 500 twice, low is 1 and high is 2: 300 is added first, then (300 + 500) /
    // 2 gives 400. For an odd count both places fall in one entry, whose value is added twice and
    // halved.
    for (const auto& [ms, n] : merged) {
        if (low >= seen && low < seen + n) sum += ms;
        if (high >= seen && high < seen + n) return (sum + ms) / 2;
        seen += n;
    }
    // Reached only when the times hold fewer answers than `count`; gives the lower middle value if
    // it was found, else 0.
    return sum;
}

AnswerSummary AnswerTally::Of(const std::vector<AnswerRecord>& records, const AnswerQuery& query, int64_t session) {
    AnswerTally tally;
    for (const auto& r : records)
        if (query.Takes(r, session)) tally.Add(r);
    return tally.Summary();
}

}  // namespace kv
