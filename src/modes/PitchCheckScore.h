// The figures of a pitch check: accuracy against guessing, the size of the errors, the answer time,
// per pitch class and for trained against untrained sounds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "modes/PitchCheckTrial.h"

struct PitchCheckScore {
    // A guess names the right pitch class one time in twelve.
    static constexpr double kChance = 1.0 / 12.0;

    struct Tally {
        int answered = 0;
        int correct = 0;
        double Share() const { return answered > 0 ? static_cast<double>(correct) / answered : 0.0; }
    };

    Tally all;
    // The probability that guessing scores at least all.correct of all.answered.
    double guessProbability = 1;
    // The mean distance between the note asked and the one answered, in semitones round the
    // circle of pitch classes (0 to 6).
    double meanErrorSemitones = 0;
    double medianSeconds = 0;
    int slow = 0;  // answers after PitchCheckTrial::kSlowMs
    std::map<std::string, Tally> byPitch;
    Tally trained;    // trained timbres at trained octaves
    Tally untrained;  // an untrained timbre or octave

    // The score of the answered trials.
    static PitchCheckScore Of(const std::vector<PitchCheckTrial>& trials);
    // P(X >= k) for X binomial over n trials of probability p, summed in log space so that tails far
    // below a double's smallest step (a perfect check's 1e-39) come out exactly.
    static double AtLeast(int k, int n, double p);
};
