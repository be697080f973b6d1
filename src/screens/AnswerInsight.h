// What the answer history says about each pitch: which it is taken for, how often it is named right, how fast.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/AnswerRecord.h"

// Only answers that name a pitch count (accuracy training and level tests); a tap in speed
// training names none. Pitches are indexed up the octave, C to B (ChromaticNames()), so that
// confusions a semitone apart sit side by side.
struct AnswerInsight {
    static constexpr int kPitches = 12;
    enum class Span { Session, Week, Month, All };

    // confusion[asked][answered]: how often the asked pitch was answered with that one.
    std::array<std::array<int, kPitches>, kPitches> confusion{};
    std::array<int, kPitches> askedCount{};
    std::array<int, kPitches> rightCount{};
    // Median seconds from the start of the note to the answer, right or wrong; 0 without answers.
    std::array<float, kPitches> medianSeconds{};

    static AnswerInsight Of(const std::vector<kv::AnswerRecord>& rows);
    // The earliest answer time a span takes in, in milliseconds since 1970; 0 for no bound.
    static int64_t SpanStart(Span span, int64_t nowMs);
    // The index of a pitch name, or -1 for a name that is none of ours (as a speed training tap).
    static int PitchIndex(const std::string& pitch);
    // The median of answer times in milliseconds, in seconds; 0 for none. Reorders the values.
    static float MedianSeconds(std::vector<int32_t>& values);
    // The share of the asked pitch's answers that went to `answered`, 0 to 1.
    float Share(int asked, int answered) const;
};
