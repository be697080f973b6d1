// What the history tells of each pitch, for choosing daily training's next trial.
#pragma once

#include <array>

#include "host/AnswerSummary.h"

// Filled once from a summary of the answer history (FromSummary), then kept up to date with each
// new answer (Add).
struct GuidedFigures {
    static constexpr int kPitchCount = 12;

    struct Pitch {
        int asked = 0;
        int right = 0;
        // The typical answer time in milliseconds: the summary's median, moved as a mean by each answer added.
        double responseMs = 0;
    };

    // By chromatic index of the pitch asked (0 is C).
    std::array<Pitch, kPitchCount> pitches{};
    // How often the pitch asked (row) was answered with the pitch pressed (column); the diagonal is right.
    std::array<std::array<int, kPitchCount>, kPitchCount> confusion{};

    // The summary's counts and medians; it counts only answers that name a pitch (a speed training tap names none).
    static GuidedFigures FromSummary(const kv::AnswerSummary& summary);
    // Keeps one answer given by chromatic index.
    void Add(int asked, int answered, int responseMs);
};
