// What the answer history says about each pitch: which it is taken for, how often it is named right, how fast.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/AnswerQuery.h"
#include "host/AnswerSummary.h"

// Only answers that name a pitch count (accuracy training and level tests); a tap in speed
// training names none. Pitches are indexed up the octave, C to B (ChromaticNames()), so that
// confusions a semitone apart sit side by side.
struct AnswerInsight {
    static constexpr int kPitches = kv::AnswerSummary::kPitches;
    enum class Span { Session, Week, Month, All };

    // confusion[asked][answered]: how often the asked pitch was answered with that one.
    std::array<std::array<int, kPitches>, kPitches> confusion{};
    std::array<int, kPitches> askedCount{};
    std::array<int, kPitches> rightCount{};
    // Median seconds from the start of the note to the answer, right or wrong; 0 without answers.
    std::array<float, kPitches> medianSeconds{};
    // The whole span: its answers, the share named right (0 to 1) and the mean error size in
    // semitones on the circle (0 to 6); 0 without answers.
    int answers = 0;
    float accuracy = 0;
    float meanError = 0;

    static AnswerInsight Of(const kv::AnswerSummary& summary);
    // The answers a span takes in at `nowMs`.
    static kv::AnswerQuery SpanQuery(Span span, int64_t nowMs);
    // The earliest answer time a span takes in, in milliseconds since 1970; 0 for no bound.
    static int64_t SpanStart(Span span, int64_t nowMs);
    // A grid cell's count as it fits the cell: as it is below 1,000, else shortened ("9.9k", "60k", "1.2M").
    static std::string CountText(int count);
    // The share of the asked pitch's answers that went to `answered`, 0 to 1.
    float Share(int asked, int answered) const;
};
