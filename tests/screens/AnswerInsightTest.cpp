// The insight of a known set of answers: the confusion grid, shares of a row, accuracy and median times, the
// span's mean error, spans.
#include <gtest/gtest.h>

#include <vector>

#include "host/AnswerRecord.h"
#include "host/AnswerTally.h"
#include "screens/AnswerInsight.h"

namespace {

// Pitch indices up the octave, C C# D D# E ...: a semitone's neighbours sit side by side.
constexpr int kC = 0, kCSharp = 1, kD = 2, kE = 4;

// Builds a record whose verdict follows from the two names, so a test cannot state a verdict that
// contradicts them. They are compared as strings because comparing the bare pointers would compare
// addresses.
kv::AnswerRecord Answer(const char* asked, const char* answered, int responseMs, const char* mode = "accuracy") {
    return {0, 1, mode, asked, 4, "Piano", answered, std::string(asked) == answered, responseMs};
}

TEST(AnswerInsightTest, CountsEachAskedPitchAgainstTheOneNamed) {
    const std::vector<kv::AnswerRecord> session = {
        Answer("C", "C", 400),
        Answer("C", "C", 600),
        Answer("C", "C#", 900),
        Answer("C", "D", 1000),
        Answer("D", "D", 700),
        Answer("E", "D", 1500, "test"),
        Answer("E", "tap", 300, "speed"),  // names no pitch
        Answer("Cb", "C", 300),            // no pitch of ours
    };
    const AnswerInsight insight = AnswerInsight::Of(kv::AnswerTally::Of(session, {}, 1));
    // The first index is the pitch asked and the second the one named, so a row holds what was
    // answered when that pitch sounded.
    EXPECT_EQ(insight.confusion[kC][kC], 2);
    EXPECT_EQ(insight.confusion[kC][kCSharp], 1);
    EXPECT_EQ(insight.confusion[kC][kD], 1);
    EXPECT_EQ(insight.confusion[kE][kD], 1);
    EXPECT_EQ(insight.askedCount[kC], 4);
    EXPECT_EQ(insight.askedCount[kE], 1);
    EXPECT_EQ(insight.rightCount[kC], 2);
    EXPECT_EQ(insight.rightCount[kE], 0);
    // A share divides by how often the pitch was asked: C came four times, so two right answers
    // are 0.5 and one D is 0.25.
    EXPECT_FLOAT_EQ(insight.Share(kC, kC), 0.5f);
    EXPECT_FLOAT_EQ(insight.Share(kC, kD), 0.25f);
    EXPECT_FLOAT_EQ(insight.Share(kCSharp, kC), 0.0f) << "a pitch never asked";
    // The times for C are 400, 600, 900 and 1000 ms, wrong answers included; the middle two
    // average 750 ms.
    EXPECT_FLOAT_EQ(insight.medianSeconds[kC], 0.75f) << "an even count takes the mean of the middle two";
    EXPECT_FLOAT_EQ(insight.medianSeconds[kE], 1.5f);
    EXPECT_FLOAT_EQ(insight.medianSeconds[kCSharp], 0.0f);
    int total = 0;
    for (const auto& row : insight.confusion)
        for (int count : row) total += count;
    // Eight answers went in. The tap and the unknown name must not land in any cell, which leaves
    // six.
    EXPECT_EQ(total, 6);
    EXPECT_EQ(insight.answers, 6);
    // Three of the six are right: C twice and D once.
    EXPECT_FLOAT_EQ(insight.accuracy, 0.5f);
    EXPECT_FLOAT_EQ(insight.meanError, 5.0f / 6) << "C# 1, D 2 and D for E 2 semitones off";
}

TEST(AnswerInsightTest, ASpanWithoutAnswersShowsNoFigures) {
    // The one answer names no pitch, so every figure has nothing to divide by and has to come out
    // as zero.
    const AnswerInsight insight = AnswerInsight::Of(kv::AnswerTally::Of({Answer("E", "tap", 300, "speed")}, {}, 1));
    EXPECT_EQ(insight.answers, 0);
    EXPECT_FLOAT_EQ(insight.accuracy, 0.0f);
    EXPECT_FLOAT_EQ(insight.meanError, 0.0f);
    EXPECT_FLOAT_EQ(insight.medianSeconds[kE], 0.0f);
}

TEST(AnswerInsightTest, LargeCountsAreShortenedToFitTheirCell) {
    const struct {
        // The unit is chosen after rounding: 9950 would round to 10.0k and so loses its decimal,
        // and 999500 would round to 1000k and so becomes 1M.
        int count;
        const char* text;
    } cases[] = {
        {0, "0"},      {999, "999"},   {1000, "1k"},     {1234, "1.2k"}, {9949, "9.9k"},
        {9950, "10k"}, {59837, "60k"}, {999499, "999k"}, {999500, "1M"}, {1260000, "1.3M"},
    };
    for (const auto& c : cases) EXPECT_EQ(AnswerInsight::CountText(c.count), c.text) << c.count;
}

TEST(AnswerInsightTest, SpansReachBackFromNow) {
    // A fixed moment keeps the test independent of the clock. The values are 64-bit because 30
    // days are 2,592,000,000 ms, more than a signed 32-bit number holds.
    constexpr int64_t kNow = 1'800'000'000'000;
    constexpr int64_t kDay = 86'400'000;
    EXPECT_EQ(AnswerInsight::SpanStart(AnswerInsight::Span::Week, kNow), kNow - 7 * kDay);
    EXPECT_EQ(AnswerInsight::SpanStart(AnswerInsight::Span::Month, kNow), kNow - 30 * kDay);
    EXPECT_EQ(AnswerInsight::SpanStart(AnswerInsight::Span::All, kNow), 0);
    EXPECT_EQ(AnswerInsight::SpanStart(AnswerInsight::Span::Session, kNow), 0) << "the session is chosen by its id";
    EXPECT_TRUE(AnswerInsight::SpanQuery(AnswerInsight::Span::Session, kNow).sessionOnly);
    EXPECT_FALSE(AnswerInsight::SpanQuery(AnswerInsight::Span::Week, kNow).sessionOnly);
    EXPECT_EQ(AnswerInsight::SpanQuery(AnswerInsight::Span::Week, kNow).sinceMs, kNow - 7 * kDay);
}

}  // namespace
