// What the history tells of each pitch, for choosing daily training's next trial.
#pragma once

#include <array>
#include <vector>

#include "host/AnswerRecord.h"

// Filled once from the answers of the history (FromHistory), then kept up to date with each new
// answer (Add). Any source of the same counts can fill it instead, such as a grouped query.
struct GuidedFigures {
    static constexpr int kPitchCount = 12;

    struct Pitch {
        int asked = 0;
        int right = 0;
        // The typical answer time in milliseconds: the mean of those kept here.
        double responseMs = 0;
    };

    // By chromatic index of the pitch asked (0 is C).
    std::array<Pitch, kPitchCount> pitches{};
    // How often the pitch asked (row) was answered with the pitch pressed (column); the diagonal is right.
    std::array<std::array<int, kPitchCount>, kPitchCount> confusion{};

    // The answers that name a pitch for a pitch asked; others (a speed training tap) are left out.
    static GuidedFigures FromHistory(const std::vector<kv::AnswerRecord>& answers);
    void Add(const kv::AnswerRecord& answer);
    // Keeps one answer given by chromatic index.
    void Add(int asked, int answered, int responseMs);
};
