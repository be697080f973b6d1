// What the answer history says about each pitch.
#include "screens/AnswerInsight.h"

#include <algorithm>
#include <string>

#include "music/NoteNames.h"

namespace {
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

}  // namespace

int AnswerInsight::PitchIndex(const std::string& pitch) {
    const auto& names = ChromaticNames();
    const auto it = std::find(names.begin(), names.end(), pitch);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

float AnswerInsight::MedianSeconds(std::vector<int32_t>& values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    float median = static_cast<float>(*middle);
    if (values.size() % 2 == 0) median = (median + static_cast<float>(*std::max_element(values.begin(), middle))) / 2;
    return median / 1000.0f;
}

AnswerInsight AnswerInsight::Of(const std::vector<kv::AnswerRecord>& rows) {
    AnswerInsight insight;
    std::array<std::vector<int32_t>, kPitches> times;
    for (const auto& row : rows) {
        const int asked = PitchIndex(row.askedPitch);
        const int answered = PitchIndex(row.answered);
        if (asked < 0 || answered < 0) continue;
        ++insight.confusion[asked][answered];
        ++insight.askedCount[asked];
        if (row.correct) ++insight.rightCount[asked];
        times[asked].push_back(row.responseMs);
    }
    for (int i = 0; i < kPitches; ++i) insight.medianSeconds[i] = MedianSeconds(times[i]);
    return insight;
}

int64_t AnswerInsight::SpanStart(Span span, int64_t nowMs) {
    switch (span) {
        case Span::Week:
            return nowMs - 7 * kDayMs;
        case Span::Month:
            return nowMs - 30 * kDayMs;
        default:
            return 0;
    }
}

float AnswerInsight::Share(int asked, int answered) const {
    const int total = askedCount[asked];
    return total > 0 ? static_cast<float>(confusion[asked][answered]) / static_cast<float>(total) : 0.0f;
}
