// What a span of the answer history says, pitch by pitch: how often each pitch was asked, named
// right, taken for another, how far off and how fast.
#pragma once

#include <array>
#include <cstdint>

namespace kv {

// Only answers that name a pitch count, as asked and as answered (a tap in speed training names
// none). Pitches are indexed by pitch class, C to B (kPitchClassNames).
struct AnswerSummary {
    static constexpr int kPitches = 12;

    struct Figures {
        int answers = 0;
        int right = 0;
        int64_t errorSum = 0;  // the answers' error sizes added up (semitones on the circle)
        // Median milliseconds from the start of the note to the answer, right or wrong (the mean
        // of the middle two for an even count); 0 without answers.
        double medianMs = 0;

        double Accuracy() const { return answers > 0 ? static_cast<double>(right) / answers : 0; }
        double MeanError() const { return answers > 0 ? static_cast<double>(errorSum) / answers : 0; }
        bool operator==(const Figures&) const = default;
    };

    std::array<Figures, kPitches> pitches{};  // by the pitch asked
    Figures all;                              // every answer counted
    // confusion[asked][answered]: how often the asked pitch was answered with that one.
    std::array<std::array<int, kPitches>, kPitches> confusion{};

    bool operator==(const AnswerSummary&) const = default;
};

}  // namespace kv
