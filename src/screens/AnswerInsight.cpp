// What the answer history says about each pitch.
#include "screens/AnswerInsight.h"

#include "host/text/NumberFormat.h"

namespace {
// A day is 86,400,000 ms. The 64-bit type is needed for the month: 30 days are 2,592,000,000 ms,
// more than a signed 32-bit integer holds.
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

}  // namespace

AnswerInsight AnswerInsight::Of(const kv::AnswerSummary& summary) {
    AnswerInsight insight;
    insight.confusion = summary.confusion;
    for (int i = 0; i < kPitches; ++i) {
        const auto& pitch = summary.pitches[i];
        insight.askedCount[i] = pitch.answers;
        insight.rightCount[i] = pitch.right;
        insight.medianSeconds[i] = static_cast<float>(pitch.medianMs / 1000);
    }
    insight.answers = summary.all.answers;
    insight.accuracy = static_cast<float>(summary.all.Accuracy());
    insight.meanError = static_cast<float>(summary.all.MeanError());
    return insight;
}

kv::AnswerQuery AnswerInsight::SpanQuery(Span span, int64_t nowMs) {
    kv::AnswerQuery query;
    query.sinceMs = SpanStart(span, nowMs);
    // Session and All both start at 0, so this flag alone tells them apart.
    query.sessionOnly = span == Span::Session;
    return query;
}

int64_t AnswerInsight::SpanStart(Span span, int64_t nowMs) {
    switch (span) {
        case Span::Week:
            // Counts back from the moment of asking, not from a midnight: a week is the last 168
            // hours.
            return nowMs - 7 * kDayMs;
        case Span::Month:
            return nowMs - 30 * kDayMs;
        default:
            return 0;
    }
}

std::string AnswerInsight::CountText(int count) {
    // The bounds are where the rounded figure would reach the next form ("10.0k", "1000k").
    if (count < 1000) return std::to_string(count);
    // 9,949 gives "9.9k", while 9,950 falls to the next line and gives "10k". Likewise 999,499
    // gives "999k" and 999,500 gives "1M".
    if (count < 9950) return kv::NumberFormat::Format(count / 1000.0, "0.#") + "k";
    if (count < 999500) return kv::NumberFormat::Format(count / 1000.0, "0") + "k";
    return kv::NumberFormat::Format(count / 1e6, "0.#") + "M";
}

float AnswerInsight::Share(int asked, int answered) const {
    const int total = askedCount[asked];
    // A pitch never asked has a total of 0 and gets share 0 instead of a division by zero.
    return total > 0 ? static_cast<float>(confusion[asked][answered]) / static_cast<float>(total) : 0.0f;
}
